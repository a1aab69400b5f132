#pragma once
// What the status panels on the game's bird and plant templates ask of a fixture that builds those
// entities: the effects manager with its image timers from the game's templates on an overlay canvas
// (no HUD to fly to), the chat column and the quips, bound into the fixture's container beside its own
// markers, radial menus, data and tree slots. Sprites are asked of a content server that never answers.

#include "core/content/AssetManager.h"
#include "core/content/FontManager.h"
#include "core/content/LocalisationManager.h"
#include "engine/di/Container.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "shared/ScriptedHttpClient.h"
#include "shared/bundles/AssetBundleManager.h"
#include "ui/UIBindings.h"
#include "ui/effects/EffectsManager.h"
#include "ui/effects/PinnableText.h"
#include "ui/effects/PinnableTimer.h"
#include "ui/effects/QuantityTupleEffect.h"
#include "ui/effects/StarRatingEffect.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/framework/ProgressTimerManager.h"
#include "ui/framework/QuipManager.h"
#include "ui/hud/ChatWindow.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/ReviewBookPanel.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"

namespace HudTests {

class StatusPanelsRig {
public:
    // The interface's component types, which the panels' templates name.
    static void RegisterComponents(Engine::ComponentRegistry& registry) {
        Engine::UIRegistration::RegisterTypes(registry);
        Quillmere::UIBindings::RegisterComponents(registry);
    }

    // Before the container starts (it holds the template loader); the scene must exist.
    void Bind(Engine::Container& container) {
        http.holding = true;
        bundles.Initialize(http);
        assets.InitialiseCatalogue(bundles);
        Engine::SceneObject* canvas = Engine::SceneObject::Create("EffectsCanvas");
        Engine::RectTransform::Ensure(*canvas);
        canvas->AddComponent<Engine::Canvas>();
        Engine::SceneObject* timerRoot = Engine::SceneObject::Create("ProgressTimers", canvas);
        Engine::RectTransform::Ensure(*timerRoot);
        timers = timerRoot->AddComponent<Quillmere::ProgressTimerManager>();
        effects = canvas->AddComponent<Quillmere::EffectsManager>();
        chat = Engine::SceneObject::Create("Chat")->AddComponent<Quillmere::ChatWindow>();
        container.BindInstance(assets);
        container.BindInstance(*effects);
        container.BindInstance(*chat);
        container.BindInstance(quips);
        container.BindFactory<Quillmere::PinnableText::Factory>("Effects/Timer");
        container.BindFactory<Quillmere::PinnableTimer::Factory>("Effects/ImageTimer");
        container.BindFactory<Quillmere::QuantityTupleEffect::Factory>("Effects/ItemEffect");
        container.BindFactory<Quillmere::StarRatingEffect::Factory>("Effects/StarRatingEffect");
    }
    // Once the container has started.
    void Start(Engine::Container& container) {
        timers->Initialize(container.Resolve<Quillmere::PinnableText::Factory>(),
                           container.Resolve<Quillmere::PinnableTimer::Factory>());
        auto* buttons = Engine::SceneObject::Create("Buttons")->AddComponent<Quillmere::MainMenuButtonsHUD>();
        auto* currencies = Engine::SceneObject::Create("Currencies")->AddComponent<Quillmere::CurrencyHUD>();
        effects->Initialize(*buttons, *currencies,
                            container.Resolve<Quillmere::QuantityTupleEffect::Factory>(), *timers,
                            container.Resolve<Quillmere::StarRatingEffect::Factory>());
    }

    TestSupport::ScriptedHttpClient http;
    Tarnwick::Extensions::Managers::AssetBundleManager bundles;
    Quillmere::AssetManager assets;
    Quillmere::QuipManager quips;
    Quillmere::ProgressTimerManager* timers = nullptr;
    Quillmere::EffectsManager* effects = nullptr;
    Quillmere::ChatWindow* chat = nullptr;
};

} // namespace HudTests
