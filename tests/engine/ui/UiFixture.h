#pragma once
// A frame fixture for UI tests: a fixed 1000 x 800 screen, no input, the built-in font, and helpers
// that build overlay canvases and rectangles.

#include <string>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace UiTests {

class UiFixture : public TestSupport::FrameFixture {
protected:
    static constexpr float kWidth = 1000.0f;
    static constexpr float kHeight = 800.0f;

    void SetUp() override {
        FrameFixture::SetUp();
        Engine::Screen::SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
        Engine::FontAsset::SetDefault(nullptr);
    }
    void TearDown() override {
        FrameFixture::TearDown();
        Engine::Screen::Reset();
        Engine::Screen::ClearSafeArea();
    }

    static Engine::InputQueue& Queue() { return Engine::Input::Instance().GetQueue(); }

    // An overlay canvas that catches pointers.
    static Engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* object = Engine::SceneObject::Create(name);
        auto* canvas = object->AddComponent<Engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        object->AddComponent<Engine::GraphicRaycaster>();
        return *canvas;
    }

    // A rectangle under `parent` with centre anchors, placed by its anchored position.
    static Engine::RectTransform& MakeRect(const std::string& name, Engine::SceneObject& parent,
                                           Engine::Vec2 size, Engine::Vec2 anchored = {}) {
        auto* object = Engine::SceneObject::Create(name, &parent);
        auto& rect = Engine::RectTransform::Ensure(*object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(anchored);
        return rect;
    }

    // A rectangle with an image that catches pointers.
    static Engine::Image& MakeImage(const std::string& name, Engine::SceneObject& parent, Engine::Vec2 size,
                                    Engine::Vec2 anchored = {}) {
        auto& rect = MakeRect(name, parent, size, anchored);
        return *rect.GetSceneObject().AddComponent<Engine::Image>();
    }

    static Engine::EventSystem& MakeEventSystem() {
        return *Engine::SceneObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    }
};

} // namespace UiTests
