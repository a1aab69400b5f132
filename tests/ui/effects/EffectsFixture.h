#pragma once
// The effects over the game's own templates: an item-sprite bundle served through the real asset
// manager, the effect factories bound in a container, an overlay canvas for the effects, a second
// overlay canvas for spawns and targets, and a main camera looking along +z from 10 units back.

#include <string>

#include "core/content/AssetManager.h"
#include "core/services/AudioManager.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "shared/bundles/BundleFixture.h"
#include "ui/UIBindings.h"
#include "ui/effects/PinnableText.h"
#include "ui/effects/PinnableTimer.h"
#include "ui/effects/QuantityTupleEffect.h"
#include "ui/effects/QuantityTupleUI.h"
#include "ui/effects/StarRatingEffect.h"
#include "ui/hud/RevealableText.h"

namespace EffectsTests {

class EffectsFixture : public TestSupport::BundleFixture {
public:
    using BundleFixture::RunFrames;

    void SetUp() override {
        BundleFixture::SetUp();
        Publish(
            {{"itemsprites", {{"_HC.png", Png(4, 4)}, {"_XP.png", Png(4, 4)}, {"_F001.png", Png(4, 4)}}}});
        ASSERT_TRUE(RegisterManifest());
        assets.InitialiseCatalogue(*manager);
        Engine::UIRegistration::RegisterTypes(registry);
        Quillmere::UIBindings::RegisterComponents(registry);
        container.SetTemplateLoader(templates);
        container.BindInstance(assets);
        container.BindFactory<Quillmere::QuantityTupleUI::Factory>("Effects/QuantityTuple");
        container.BindFactory<Quillmere::QuantityTupleEffect::Factory>("Effects/ItemEffect");
        container.BindFactory<Quillmere::PinnableText::Factory>("Effects/Timer");
        container.BindFactory<Quillmere::PinnableTimer::Factory>("Effects/ImageTimer");
        container.BindFactory<Quillmere::StarRatingEffect::Factory>("Effects/StarRatingEffect");
        container.BindFactory<Quillmere::RevealableText::Factory>("Chat/SpeechBubble")
            .WithObjectName("SpeechBubble");
        container.BindInstance(
            *Engine::SceneObject::Create("Audio")->AddComponent<Quillmere::AudioManager>());
        container.Start();
        Engine::SceneObject* eye = Engine::SceneObject::Create("Main Camera");
        eye->SetTag(Engine::Camera::MainCameraTag);
        eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = eye->AddComponent<Engine::Camera>();
        overlay = &MakeCanvas("EffectsCanvas", 10);
        hud = &MakeCanvas("HUDCanvas", 5);
        Engine::Canvas::UpdateAll();
        RunFrames(1, 0.05f); // so that what starts now takes its first step at the tests' frame rate
    }

    static Engine::Canvas& MakeCanvas(const std::string& name, int order) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        Engine::RectTransform::Ensure(*object);
        auto* canvas = object->AddComponent<Engine::Canvas>();
        canvas->SetSortingOrder(order);
        return *canvas;
    }
    // A rectangle on the HUD canvas at that anchored position.
    Engine::RectTransform& MakeRect(const std::string& name, Engine::Vec2 at) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name, &hud->GetSceneObject());
        Engine::RectTransform& rect = Engine::RectTransform::Ensure(*object);
        rect.SetAnchoredPosition(at);
        return rect;
    }
    // Runs frames of `step` seconds until `seconds` have passed.
    static void RunFor(float seconds, float step = 0.05f) {
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += step)
            RunFrames(1, step);
    }

    template <class F> F& Factory() { return container.Resolve<F>(); }

    Quillmere::AssetManager assets;
    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container container{"Effects"};
    Engine::Camera* camera = nullptr;
    Engine::Canvas* overlay = nullptr;
    Engine::Canvas* hud = nullptr;
};

} // namespace EffectsTests
