/*
 * Puts together the managers an attention marker depends on, so that a test can ask for a marker
 * on a target and read it back. SetUp works in dependency order: the bundle is published and
 * registered before the asset catalogue is initialised, component types are registered before the
 * container starts, and the started container supplies the marker factory handed to the creation
 * manager. The marker manager comes last, because it takes the creation manager, the assets, the
 * camera manager and the delivery effect prepared before it. A test then places a target along the
 * camera's line of sight and goes through the marker manager to get its marker.
 */
#pragma once
// The attention markers on a canvas of their own over targets in front of a main camera, made through
// the object-creation manager from the game's marker template, with their icons from a served bundle.

#include <memory>
#include <string>

#include "core/content/AssetManager.h"
#include "core/data/DataManager.h"
#include "core/ports/IARController.h"
#include "core/services/AudioManager.h"
#include "economy/deliveries/DeliveryEffect.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "interaction/ar/ARManager.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "shared/bundles/BundleFixture.h"
#include "ui/UIBindings.h"
#include "ui/effects/AttentionMarker.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/UIManager.h"
#include "world/entities/IInteractable.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/TreeSlotManager.h"

namespace EffectsTests {

// A world object that counts its taps.
class Tappable : public Engine::Component, public Quillmere::IInteractable {
public:
    // The result is true on each call, so only the counter tells one tap from two.
    bool Interact() override {
        ++taps;
        return true;
    }
    int taps = 0;
};

class MarkerFixture : public TestSupport::BundleFixture {
protected:
    struct NoAR : Quillmere::IARController {
        Engine::Camera* GenerateARController(Engine::Camera* camera) override { return camera; }
        Quillmere::PhotoCameraBehaviour* PhotoCamera() const override { return nullptr; }
        std::string ControllerTypeName() const override { return "NoAR"; }
    };

    void SetUp() override {
        // Has to run first, since the manager passed to the catalogue below is inherited rather
        // than made here.
        BundleFixture::SetUp();
        Publish({{Quillmere::AssetManager::UISprites, {{"_I_attention_nest.png", Png(4, 4)}}}});
        // A fatal assertion leaves SetUp at once and GoogleTest then skips the test body, so no
        // test runs with the component pointers below still null.
        ASSERT_TRUE(RegisterManifest());
        assets.InitialiseCatalogue(*manager);
        // The template loader was constructed with this registry while it was still empty; the
        // types only need to be in it before the first template is instantiated.
        Engine::UIRegistration::RegisterTypes(registry);
        Quillmere::UIBindings::RegisterComponents(registry);
        main.SetTemplateLoader(templates);
        // Ties the factory to its template before the container starts. The Resolve further down
        // depends on this binding.
        main.BindFactory<Quillmere::AttentionMarker::Factory>("UI/AttentionMarker");
        main.Start();
        // Only the marker factory comes from the container. The other factories are
        // default-constructed and bound to no template here, so this creation manager is prepared
        // for markers and not for birds, furniture or menus.
        creation.InitialiseMain(ar, slots, data, tree, loveFactory, kingfisherFactory,
                                kingfisherLongTailFactory, perchingFactory, furnitureFactory, plantFactory,
                                routineFactory, amenityFactory, adFactory,
                                main.Resolve<Quillmere::AttentionMarker::Factory>(), radialMenuFactory);
        MakeCamera();
        Engine::SceneObject* cameraManagerObject = Engine::SceneObject::Create("NonARCameraManager");
        cameraManager = cameraManagerObject->AddComponent<Quillmere::NonARCameraManager>();
        // Never started: what the rig asks of them works without.
        Engine::SceneObject* idle = Engine::SceneObject::Create("Idle");
        // Deactivated before the managers are added below; the other way round they would join an
        // active object.
        idle->SetActive(false);
        cameraManager->Initialise(*idle->AddComponent<Quillmere::UIManager>(), data,
                                  *idle->AddComponent<Quillmere::AudioManager>(), settings, mainMenu, radial,
                                  arManager);
        // Never shown here, so its object stays inactive and its parts unbuilt.
        Engine::SceneObject* deliveryObject = Engine::SceneObject::Create("DeliveryEffect");
        deliveryObject->SetActive(false);
        delivery = deliveryObject->AddComponent<Quillmere::DeliveryEffect>();
        Engine::SceneObject* canvas = Engine::SceneObject::Create("MarkerCanvas");
        // A fixed portrait size, so that layout does not depend on the window the tests run in.
        Engine::RectTransform::Ensure(*canvas).SetSizeDelta({1080.0f, 1920.0f});
        canvas->AddComponent<Engine::Canvas>();
        // No reference to this child is kept, so its name and its parent are the only ways to
        // reach it. It is in place before the marker manager is added and initialised.
        Engine::RectTransform::Ensure(*Engine::SceneObject::Create("Markers", canvas));
        markers = canvas->AddComponent<Quillmere::AttentionMarkerManager>();
        // Each optional is filled, so the tests run with all six collaborators present. The
        // component ones must already exist, as their pointers are read here.
        markers->Initialise(Engine::Optional<Quillmere::ObjectCreationManager>(&creation),
                            Engine::Optional<Quillmere::AssetManager>(&assets),
                            Engine::Optional<Quillmere::RadialMenuManager>(&radial),
                            Engine::Optional<Quillmere::NonARCameraManager>(cameraManager),
                            Engine::Optional<Quillmere::MainMenu>(&mainMenu),
                            Engine::Optional<Quillmere::DeliveryEffect>(delivery));
    }

    // The camera keeps its default transform, which is what lets Target use a plain z value as the
    // distance. The tag marks it as the main camera.
    static Engine::Camera& MakeCamera() {
        Engine::SceneObject* object = Engine::SceneObject::Create("Main Camera");
        object->SetTag(Engine::Camera::MainCameraTag);
        return *object->AddComponent<Engine::Camera>();
    }
    // A tappable target this far in front of the camera.
    static Engine::SceneObject& Target(const std::string& name, float distance) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        // Only z varies: a distance of 5 gives (0, 0, 5). Several targets therefore line up behind
        // one another on the view axis.
        object->GetTransform().SetPosition({0.0f, 0.0f, distance});
        object->AddComponent<Tappable>();
        return *object;
    }
    // Creates and looks up in one step. The call must leave a marker for this target, as the
    // pointer found is dereferenced directly.
    Quillmere::AttentionMarker&
    MarkerOn(Engine::SceneObject& target,
             Quillmere::AttentionMarkerType type = Quillmere::AttentionMarkerType::PlaceNest) {
        markers->CreateAttentionMarker(target, type);
        return *markers->GetAttentionMarkerForTarget(target);
    }
    // Reads the alpha of the icon's own colour, so a fade applied to a parent group would not show
    // in this number.
    static float IconAlpha(const Quillmere::AttentionMarker& marker) {
        return marker.AttentionIcon()->GetColour().a;
    }

    Engine::ComponentRegistry registry;
    // Initialised from the registry, so it has to stay declared after it. Destruction runs in
    // reverse: the container goes first, then the loader, then the registry.
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container main{"Main"};
    Quillmere::AssetManager assets;
    NoAR ar;
    Quillmere::SettingsManager settings;
    Quillmere::ARManager arManager;
    Quillmere::RadialMenu::Factory radialMenuFactory;
    Quillmere::TreeSlotManager slots;
    Quillmere::DataManager data;
    Quillmere::GameTreeManager tree;
    Quillmere::FurnitureEntity::Factory furnitureFactory;
    Quillmere::LoveBirdEntity::Factory loveFactory; // unused: no guests come
    Quillmere::KingfisherBirdEntity::Factory kingfisherFactory;
    Quillmere::KingfisherLongTailBirdEntity::Factory kingfisherLongTailFactory;
    Quillmere::PerchingBirdEntity::Factory perchingFactory;
    Quillmere::PlantEntity::Factory plantFactory;
    Quillmere::RoutineEntity::Factory routineFactory;
    Quillmere::AmenityEntity::Factory amenityFactory;
    Quillmere::AdEntity::Factory adFactory;
    // Declared after the managers and factories it is given in SetUp, so it is destroyed before
    // them.
    Quillmere::ObjectCreationManager creation;
    Quillmere::RadialMenuManager radial;
    Quillmere::MainMenu mainMenu;
    // This pointer and the two after it refer to components that live on scene objects; the
    // fixture does not delete them, and they are null until SetUp has run.
    Quillmere::NonARCameraManager* cameraManager = nullptr;
    Quillmere::DeliveryEffect* delivery = nullptr;
    Quillmere::AttentionMarkerManager* markers = nullptr;
};

} // namespace EffectsTests
