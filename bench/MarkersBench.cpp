// 300 attention markers over targets around the main camera, near and far, made from the game's marker
// template: one frame of the marker manager (goal: under 0.5 ms on one core).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/data/DataManager.h"
#include "core/ports/IARController.h"
#include "core/services/AudioManager.h"
#include "economy/deliveries/DeliveryEffect.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "interaction/ar/ARManager.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/UIBindings.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/UIManager.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"

namespace {

using namespace Quillmere;

// One scene is wired by hand before timing starts: component types are registered, the marker
// factory is resolved from the container and handed to the creation manager, and the marker
// manager is given that creation manager. The constructor then places the targets and runs a
// single frame, so the benchmark measures repeated OnFrame calls on a populated manager. NoAR
// fills the AR slot by handing back the camera it receives and offering no photo camera. The scene
// registry and frame loop are process-wide, so two scenes must not be alive at once.
struct NoAR : IARController {
    Engine::Camera* GenerateARController(Engine::Camera* camera) override { return camera; }
    Quillmere::PhotoCameraBehaviour* PhotoCamera() const override { return nullptr; }
    std::string ControllerTypeName() const override { return "NoAR"; }
};

class MarkerScene {
public:
    static constexpr int Markers = 300;

    MarkerScene() {
        Engine::Log::SetConsoleEnabled(false); // the markers' creation lines would drown the figures
        // Reset before the first object is created; done any later, it would hit this scene's own
        // objects.
        Engine::SceneRegistry::Instance().Reset();
        Engine::FrameLoop::Reset();
        // Both registrations come before any template is loaded, because the loader was built on
        // this registry.
        Engine::UIRegistration::RegisterTypes(registry);
        UIBindings::RegisterComponents(registry);
        main.SetTemplateLoader(templates);
        // The loader is set before this binding names a template, and the factory is resolved
        // below only once the container has started.
        main.BindFactory<AttentionMarker::Factory>("UI/AttentionMarker");
        main.Start();
        // Only the marker factory comes from the container. The other factories are plain
        // default-constructed members, enough here because the scene creates nothing but markers
        // through them.
        creation.InitialiseMain(ar, slots, data, tree, loveFactory, kingfisherFactory,
                                kingfisherLongTailFactory, perchingFactory, furnitureFactory, plantFactory,
                                routineFactory, amenityFactory, adFactory,
                                main.Resolve<AttentionMarker::Factory>(), radialMenuFactory);
        Engine::SceneObject* camera = Engine::SceneObject::Create("Main Camera");
        camera->SetTag(Engine::Camera::MainCameraTag);
        camera->AddComponent<Engine::Camera>();
        auto* cameraManager =
            Engine::SceneObject::Create("NonARCameraManager")->AddComponent<NonARCameraManager>();
        // Never started: what the rig asks of them works without.
        Engine::SceneObject* idle = Engine::SceneObject::Create("Idle");
        // Switched off before the components are added, so that they never sit on an active
        // object.
        idle->SetActive(false);
        cameraManager->Initialise(*idle->AddComponent<UIManager>(), data, *idle->AddComponent<AudioManager>(),
                                  settings, mainMenu, radial, arManager);
        // Never shown here, so its object stays inactive and its parts unbuilt.
        Engine::SceneObject* deliveryObject = Engine::SceneObject::Create("DeliveryEffect");
        deliveryObject->SetActive(false);
        auto* delivery = deliveryObject->AddComponent<DeliveryEffect>();
        Engine::SceneObject* canvas = Engine::SceneObject::Create("MarkerCanvas");
        Engine::RectTransform::Ensure(*canvas).SetSizeDelta({1080.0f, 1920.0f});
        canvas->AddComponent<Engine::Canvas>();
        Engine::RectTransform::Ensure(*Engine::SceneObject::Create("Markers", canvas));
        manager = canvas->AddComponent<AttentionMarkerManager>();
        manager->Initialise(
            Engine::Optional<ObjectCreationManager>(&creation), {},
            Engine::Optional<RadialMenuManager>(&radial), Engine::Optional<NonARCameraManager>(cameraManager),
            Engine::Optional<MainMenu>(&mainMenu), Engine::Optional<DeliveryEffect>(delivery));
        // A ring of targets from 1 to 5 units away, so that some markers show and some fade.
        for (int i = 0; i < Markers; ++i) {
            // Steps of 0.37 radians pass a full turn after 17 targets (6.29), so later turns land
            // slightly beside earlier ones.
            const float angle = static_cast<float>(i) * 0.37f;
            // For i = 13 the remainder is 4, giving distance 3.0; the height below is 0.2 * 3 =
            // 0.6.
            const float distance = 1.0f + static_cast<float>(i % 9) * 0.5f;
            Engine::SceneObject* target = Engine::SceneObject::Create("Target" + std::to_string(i));
            target->GetTransform().SetPosition(
                {distance * std::sin(angle), 0.2f * static_cast<float>(i % 5), distance * std::cos(angle)});
            // Types cycle through the values 0 to 12, which must all stay valid in the enum. With
            // 300 markers, type 0 occurs 24 times and the others 23.
            manager->CreateAttentionMarker(*target, static_cast<AttentionMarkerType>(i % 13));
        }
        // Work that belongs to the first frame happens here, outside the measurement.
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // The body runs before the members are destroyed, so the scene is reset while the managers and
    // factories its components were given still exist.
    ~MarkerScene() {
        Engine::SceneRegistry::Instance().Reset();
        Engine::FrameLoop::Reset();
        Engine::Log::SetConsoleEnabled(true);
    }

    // Declaration order matters: the registry is constructed before the loader that takes it, and
    // destroyed after it.
    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container main{"Main"};
    NoAR ar;
    TreeSlotManager slots;
    DataManager data;
    GameTreeManager tree;
    FurnitureEntity::Factory furnitureFactory;
    LoveBirdEntity::Factory loveFactory; // unused: no guests come
    KingfisherBirdEntity::Factory kingfisherFactory;
    KingfisherLongTailBirdEntity::Factory kingfisherLongTailFactory;
    PerchingBirdEntity::Factory perchingFactory;
    PlantEntity::Factory plantFactory;
    RoutineEntity::Factory routineFactory;
    AmenityEntity::Factory amenityFactory;
    AdEntity::Factory adFactory;
    ObjectCreationManager creation;
    RadialMenuManager radial;
    MainMenu mainMenu;
    SettingsManager settings;
    ARManager arManager;
    RadialMenu::Factory radialMenuFactory;
    // Not owned here: the component belongs to the canvas object and must not be used after the
    // registry is reset.
    AttentionMarkerManager* manager = nullptr;
};

void MarkerManagerFrame(benchmark::State& state) {
    MarkerScene scene;
    // Without this check, a failed template load could pass for a very fast frame.
    if (scene.manager->MarkerCount() != MarkerScene::Markers) {
        state.SkipWithError("the markers were not made");
        return;
    }
    // The manager is called directly instead of through the frame loop, which keeps other
    // components' updates out of the figure.
    for (auto _ : state)
        scene.manager->OnFrame();
}
BENCHMARK(MarkerManagerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
