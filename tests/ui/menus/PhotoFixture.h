/*
 * Prepares data, cameras and the photo store, binds them into a container, starts it and keeps
 * pointers to the four panels it resolves. Tests then place guests with AddGuestAt, press buttons
 * through Tap, and call Settle when they need a photo's file, because the writing and its
 * completion run apart from the frames. Sound, sharing and downloads go to scripted devices, so
 * tests can read back what was asked for without any real output. The teardown drops completions
 * still queued before the scene goes.
 */
#pragma once
// Photo mode, the gallery and the photo view as the main scene builds them from the game's templates,
// over a real photo store in a temporary folder, a camera at the origin looking along +z with the photo
// camera under it, and the guests of the guests fixture placed by the test. Guests of "_B001" are named
// "ROBIN_NAME", its VIPs "VIP1_NAME" and so on.

#include <memory>
#include <string>
#include <vector>

#include "core/ports/IARController.h"
#include "core/startup/LocalSaveManager.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/device/ScriptedShareSheet.h"
#include "engine/di/Container.h"
#include "engine/io/AppFolders.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRegistration.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "interaction/radial/RadialMenuManagerCollaborators.h"
#include "shared/ScriptedHttpClient.h"
#include "shared/bundles/AssetBundleManager.h"
#include "support/TempDir.h"
#include "ui/UIBindings.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/BackButtonManager.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/GenericPopup.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/UIManager.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/BorderedPhoto.h"
#include "ui/menus/CashShopMenu.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/GalleryButton.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/menus/TaskMenu.h"
#include "ui/screens/PhotoGalleryPanel.h"
#include "ui/screens/PhotoInspection.h"
#include "world/GuestsFixture.h"
#include "world/entities/PhotoCameraBehaviour.h"

namespace PhotoTests {

// Passes the given camera back unchanged, so no separate AR camera is made. In that method the
// parameter hides the field of the same name, which holds the photo camera and is set before the
// container starts the menus.
class PhotoCameraController : public Quillmere::IARController {
public:
    Engine::Camera* GenerateARController(Engine::Camera* camera) override { return camera; }
    Quillmere::PhotoCameraBehaviour* PhotoCamera() const override { return camera; }
    std::string ControllerTypeName() const override { return "PhotoCamera"; }
    Quillmere::PhotoCameraBehaviour* camera = nullptr;
};

// Reports full volume, 1.0, for all four groups despite the name. The sounds go to the scripted
// audio engine, where tests read which ones were started.
class SilentVolumes : public Quillmere::IVolumeSettings {
public:
    float GetMusicVolume() const override { return 1.0f; }
    float GetSFXVolume() const override { return 1.0f; }
    float GetBirdVolume() const override { return 1.0f; }
    float GetAmbienceVolume() const override { return 1.0f; }
};

class PhotoFixture : public WorldTests::GuestsFixture {
protected:
    void SetUp() override {
        GuestsFixture::SetUp();
        // Set before the photo store is initialised, so that its files land in the temporary
        // folder.
        Engine::AppFolders::SetPersistentDataPath(folder.Path());
        Engine::Screen::Reset();
        const char* names[] = {"ROBIN_NAME", "JAY_NAME", "CROW_NAME", "KEA_NAME"};
        // Takes the names by species index, so the master data may hold at most four species; a
        // fifth needs a name added above.
        for (std::size_t i = 0; i < master.birdData.size(); ++i)
            master.birdData[i].name = names[i];
        for (std::size_t i = 0; i < master.VIPData.size(); ++i)
            master.VIPData[i].name = "VIP" + std::to_string(i + 1) + "_NAME";
        data.SetMasterData(master);

        Engine::SceneObject* eye = Engine::SceneObject::Create("Main Camera");
        photoCamera.camera =
            Engine::SceneObject::Create("Photo Camera")->AddComponent<Quillmere::PhotoCameraBehaviour>();
        photoCamera.camera->Initialize(birds);
        photoCamera.camera->SetParent(eye->AddComponent<Engine::Camera>()->GetTransform());
        audio = Engine::SceneObject::Create("Audio")->AddComponent<Quillmere::AudioManager>();
        audio->Initialise(audioEngine, volumes);
        photos.Initialise(world, localSave, start);
        http.holding = true; // sprites are asked for and never arrive
        bundles.Initialize(http);
        assets.InitialiseCatalogue(bundles);

        // Component types are registered before the container starts, since the templates create
        // their components through this registry.
        Engine::UIRegistration::RegisterTypes(registry);
        Quillmere::UIBindings::RegisterComponents(registry);
        container.SetTemplateLoader(templates);
        container.BindFromTemplate<Quillmere::BlockerManager>("BlockerManager")
            .WithObjectName("BlockerManager");
        container.BindFromTemplate<Quillmere::PopUpManager>("PopUpManager").WithObjectName("PopUpManager");
        container.BindFactory<Quillmere::GenericPopup::Factory>("GenericPopup");
        container.BindInstance(*audio);
        container.BindInstance(*Engine::SceneObject::Create("UI")->AddComponent<Quillmere::UIManager>());
        container.BindInstance(
            *Engine::SceneObject::Create("Effects")->AddComponent<Quillmere::EffectsManager>());
        container.BindInstance(photos);
        container.BindInstance(localisation);
        container.BindInstance(assets);
        container.BindInstance(data);
        container.BindInstance(player); // the bird card's star progress
        container.BindInstance(radialMenus);
        // Bound under its interface, because consumers ask for IARController and not for this test
        // class. The share sheet below is bound the same way.
        container.BindInstance<Quillmere::IARController>(photoCamera);
        container.BindInstance(settings);
        container.BindInstance(backButtons);
        container.BindInstance(mainMenu);
        container.BindInstance<Engine::IShareSheet>(shareSheet);
        container.BindFactory<Quillmere::BorderedPhoto::Factory>("UI/BorderedPhotoTemplate");
        container.BindFactory<Quillmere::GalleryButton::Factory>("UI/GalleryButtonTemplate");
        container.BindFromTemplate<Quillmere::PhotoInspection>("UI/PhotoInspection");
        container.BindFromTemplate<Quillmere::PhotoGalleryPanel>("UI/PhotoGalleryPanel");
        container.BindFromTemplate<Quillmere::VIPInfoPanel>("UI/VIPInfoPanel");
        container.BindFromTemplate<Quillmere::PhotoCameraMenu>("UI/PhotoCameraMenu");
        // Comes after the last binding, so that each dependency is known when the panels are
        // built.
        container.Start();
        menu = &container.Resolve<Quillmere::PhotoCameraMenu>();
        gallery = &container.Resolve<Quillmere::PhotoGalleryPanel>();
        inspection = &container.Resolve<Quillmere::PhotoInspection>();
        card = &container.Resolve<Quillmere::VIPInfoPanel>();
        RunFrames(4); // the viewfinder is measured and framed three frames after the start
    }
    void TearDown() override {
        // Completions still queued are dropped, not run: they would reach into a store or menu
        // that is being torn down.
        Engine::MainThreadQueue::Main().Discard();
        Engine::Screen::Reset();
        GuestsFixture::TearDown();
    }

    // The guest carries only its position, a collider of radius 0.5 and its ids. The instance is
    // filled in before the guest joins the list, so nothing finds it there without one.
    Quillmere::BirdEntity* AddGuestAt(Engine::Vec3 position, const std::string& species = "_B001",
                                      const std::string& vip = "") {
        Engine::SceneObject* object = Engine::SceneObject::Create("Guest");
        object->GetTransform().SetPosition(position);
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        auto* guest = object->AddComponent<Quillmere::BirdEntity>();
        guest->Instance = std::make_shared<Quillmere::BirdInstance>();
        guest->Instance->DataID = species;
        guest->Instance->VIPID = vip;
        birds.AddBird(*guest);
        return guest;
    }
    // Lets every queued photo file land and runs its completion, as the next frames would.
    void Settle() {
        // The order matters: a completion is queued once its file is done, and draining first
        // would miss those of files still being written.
        photos.WaitForWriterForTesting();
        Engine::MainThreadQueue::Main().Drain();
    }
    // A stored photo with these subject ids, its sprite made as photo mode makes it.
    Quillmere::PhotoSaveManager::Photo StorePhoto(const std::vector<std::string>& subjects) {
        std::vector<const Quillmere::BirdEntity*> guests;
        // These guests never join the list of birds; they only supply ids. A VIP id gets the
        // species "_B001": "_V002" becomes DataID "_B001" with VIPID "_V002", while "_B003"
        // becomes a plain guest of that species.
        for (const std::string& id : subjects) {
            auto* guest = Engine::SceneObject::Create("Subject")->AddComponent<Quillmere::BirdEntity>();
            guest->Instance = std::make_shared<Quillmere::BirdInstance>();
            guest->Instance->DataID = id.starts_with("_V") ? "_B001" : id;
            guest->Instance->VIPID = id.starts_with("_V") ? id : "";
            guests.push_back(guest);
        }
        auto texture = std::make_shared<Engine::Texture>(8, 8);
        auto photo = photos.SaveNewPhoto("", *texture, guests);
        // Comes second, because the sprite is filed under the id that saving has just given the
        // photo.
        photos.CreatePhotoSprite(texture, photo->FullID);
        return photo;
    }
    void Tap(const char* path) {
        Engine::SceneObject* found = menu->GetSceneObject().FindChild(path);
        if (!found) found = inspection->GetSceneObject().FindChild(path);
        ASSERT_NE(found, nullptr) << path;
        // Raises the click directly, without a hit test or a check that the button is visible. A
        // hidden shutter can still be tapped this way, so its lock has to be the menu's own.
        found->GetComponent<Engine::Button>()->OnClick.Raise();
    }
    std::string Name(const char* key) const { return localisation.GetStringByID(key); }

    // Members are destroyed in reverse order, so the folder outlives the photo store, and the
    // container goes before the instances bound into it.
    TestSupport::TempDir folder;
    Engine::ScriptedAudioEngine audioEngine;
    SilentVolumes volumes;
    Quillmere::AudioManager* audio = nullptr;
    Quillmere::LocalSaveManager localSave;
    Quillmere::PhotoSaveManager photos;
    Quillmere::LocalisationManager localisation;
    TestSupport::ScriptedHttpClient http;
    Tarnwick::Extensions::Managers::AssetBundleManager bundles;
    Quillmere::AssetManager assets;
    Quillmere::RadialMenuManager radialMenus;
    PhotoCameraController photoCamera;
    Quillmere::SettingsManager settings;
    Quillmere::BackButtonManager backButtons;
    Quillmere::MainMenu mainMenu;
    Engine::ScriptedShareSheet shareSheet;
    Engine::ComponentRegistry registry;
    // Loads the templates and scenes of the source tree itself, so renaming an object in them
    // breaks the paths the tests tap and look up.
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container container{"Photos"};
    Quillmere::PhotoCameraMenu* menu = nullptr;
    Quillmere::VIPInfoPanel* card = nullptr;
    Quillmere::PhotoGalleryPanel* gallery = nullptr;
    Quillmere::PhotoInspection* inspection = nullptr;
};

} // namespace PhotoTests
