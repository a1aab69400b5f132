// One frame with 40 reward flights under way, each released by CreateItemEffects from a point in the
// world and flying to the crafting button, built from the game's own item-effect template (goal: under
// 1 ms on one core).

#include <benchmark/benchmark.h>

#include "core/content/AssetManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/io/IHttpClient.h"
#include "engine/render/Camera.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "shared/bundles/AssetBundleManager.h"
#include "ui/UIBindings.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/ProgressTimerManager.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/ReservationManager.h"

namespace {

using namespace Quillmere;
using Engine::SceneObject;

// A floor kept at the start of each measured frame, not a total: flights that land are replaced
// before the next one.
constexpr int Flights = 40;
constexpr float FrameSeconds = 1.0f / 60.0f;

// The content server never answers: the icons stay blank, as on a slow line.
class SilentHttp : public Engine::IHttpClient {
public:
    // Drops the request without calling the completion, so whoever asked stays waiting and no
    // reply's work enters the figures.
    void Send(Engine::HttpRequest, Completion) override {}
};

// The constructor wires the scene, TopUp refills it between measured frames, and the destructor
// clears the engine's shared state for whatever runs next.
class RewardScene {
public:
    // The order matters: component types are registered before templates are used, factories are
    // bound before the container starts and resolved after it, and both HUD parts are initialised
    // before the effects manager receives them.
    RewardScene() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::UIRegistration::RegisterTypes(registry);
        UIBindings::RegisterComponents(registry);
        bundles.Initialize(http);
        assets.InitialiseCatalogue(bundles);
        container.SetTemplateLoader(templates);
        container.BindInstance(assets);
        container.BindFactory<QuantityTupleEffect::Factory>("Effects/ItemEffect");
        container.BindFactory<StarRatingEffect::Factory>("Effects/StarRatingEffect");
        container.Start();
        // The camera stands at the reward point's height, four units from it along z (-4 against
        // 0).
        SceneObject* eye = SceneObject::Create("Main Camera");
        eye->SetTag(Engine::Camera::MainCameraTag);
        eye->GetTransform().SetPosition({0.0f, 1.0f, -4.0f});
        eye->AddComponent<Engine::Camera>();
        SceneObject* hud = Canvas("MainCanvas");
        SceneObject* bar = SceneObject::Create("MainMenuButtonsHUD", hud);
        Engine::RectTransform::Ensure(*bar).SetAnchoredPosition({0.0f, -880.0f});
        for (const char* name : {"InventoryCraftingButton", "ShopButton", "CashShopButton", "TaskMenuButton",
                                 "NewSpeciesButton", "SettingsButton"})
            Engine::RectTransform::Ensure(*SceneObject::Create(name, bar));
        auto* buttons = bar->AddComponent<MainMenuButtonsHUD>();
        auto* ui = SceneObject::Create("UI")->AddComponent<UIManager>();
        buttons->Initialize(*ui, radialMenus, mainMenu, start);
        SceneObject* strip = SceneObject::Create("CurrencyHUD", hud);
        Engine::RectTransform::Ensure(*strip);
        auto* currencies = strip->AddComponent<CurrencyHUD>();
        currencies->Initialise(*ui);
        effects = Canvas("EffectsCanvas")->AddComponent<EffectsManager>();
        effects->Initialize(*buttons, *currencies, container.Resolve<QuantityTupleEffect::Factory>(), timers,
                            container.Resolve<StarRatingEffect::Factory>());
        spawn = SceneObject::Create("RewardPoint");
        spawn->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        // One untimed frame lets the new components start, so that work stays out of the
        // measurement.
        Engine::FrameLoop::RunFrame(FrameSeconds);
    }
    // This body runs before any member is destroyed, so the scene is reset while the container,
    // timers and managers handed to its components still exist.
    ~RewardScene() {
        Engine::SceneRegistry::Instance().Reset();
        Engine::FrameLoop::Reset();
    }

    // Releases flights until 40 are under way.
    void TopUp() {
        // With 37 under way, it keeps releasing until the count reads at least 40. The loop relies
        // on the calls raising that count.
        while (effects->LiveEffectCount() < static_cast<std::size_t>(Flights))
            effects->CreateItemEffects(*spawn, {{"_F001", 3}});
    }
    std::size_t Live() const { return effects->LiveEffectCount(); }

private:
    static SceneObject* Canvas(const char* name) {
        SceneObject* object = SceneObject::Create(name);
        Engine::RectTransform::Ensure(*object);
        object->AddComponent<Engine::Canvas>();
        return object;
    }

    // Members are destroyed in reverse order, so this client outlives the bundles that were given
    // it, and the registry and templates below outlive the container.
    SilentHttp http;
    Tarnwick::Extensions::Managers::AssetBundleManager bundles;
    AssetManager assets;
    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container container{"Effects"};
    RadialMenuManager radialMenus;
    MainMenu mainMenu;
    ProgressTimerManager timers; // no timers in this scene
    PrioritizedStartManager start;
    // Plain pointers into the scene, set by the constructor and not deleted here; they are of no
    // use once the registry is reset.
    EffectsManager* effects = nullptr;
    SceneObject* spawn = nullptr;
};

// Each iteration times a single frame that begins with at least 40 flights, however many landed in
// the one before.
void BM_FrameWithFortyRewardFlights(benchmark::State& state) {
    RewardScene scene;
    for (auto _ : state) {
        // Creating the replacement flights is kept off the clock; only moving the flights is
        // measured.
        state.PauseTiming();
        scene.TopUp();
        state.ResumeTiming();
        Engine::FrameLoop::RunFrame(FrameSeconds);
    }
    // Read after the last frame without a refill, so it can be below 40 if flights landed in that
    // frame.
    state.counters["flights"] = static_cast<double>(scene.Live());
}
// In this unit the 1 ms goal reads as 1000.
BENCHMARK(BM_FrameWithFortyRewardFlights)->Unit(benchmark::kMicrosecond);

} // namespace
