#pragma once
// The code-built widgets and the carousel over the game's own templates: their factories bound in a
// container with a scene manager and an asset manager serving a few item icons, and a canvas to build
// them on.

#include "core/content/AssetManager.h"
#include "engine/di/Container.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "shared/bundles/BundleFixture.h"
#include "support/LogCapture.h"
#include "ui/UIBindings.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIScroller.h"

namespace WidgetsTests {

class WidgetsFixture : public TestSupport::BundleFixture {
public:
    using BundleFixture::RunFrames;
    void SetUp() override {
        BundleFixture::SetUp();
        Publish({{"itemsprites", {{"_F001.png", Png(4, 4)}, {"_F002.png", Png(4, 4)}}}});
        ASSERT_TRUE(RegisterManifest());
        assets.InitialiseCatalogue(*manager);
        Engine::UIRegistration::RegisterTypes(registry);
        Quillmere::UIBindings::RegisterComponents(registry);
        container.SetTemplateLoader(templates);
        container.BindFactory<Quillmere::UIButton::Factory>("UI/UIButton");
        container.BindFactory<Quillmere::UIPanel::Factory>("UI/UIPanel");
        container.BindFactory<Quillmere::UIScroller::Factory>("UI/UIScroller");
        container.BindInstance(scenes);
        container.BindInstance(assets);
        container.Start();
        Engine::SceneObject* root = Engine::SceneObject::Create("Canvas");
        Engine::RectTransform::Ensure(*root).SetSizeDelta({1000.0f, 800.0f});
        canvas = root->AddComponent<Engine::Canvas>();
    }

    Quillmere::UIButton& Button(const std::string& id, Quillmere::Vec2Int size = {100, 80}) {
        return *container.Resolve<Quillmere::UIButton::Factory>().Create(id, id, nullptr, nullptr, size);
    }
    Engine::Transform& Root() { return canvas->GetTransform(); }

    TestSupport::LogCapture log; // first, so that it hears everything below
    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container container{"Widgets"};
    Engine::SceneManager scenes{templates, container};
    Quillmere::AssetManager assets;
    Engine::Canvas* canvas = nullptr;
};

} // namespace WidgetsTests
