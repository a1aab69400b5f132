/*
 * Feeds hand-filled SDL events to the mapper and checks what arrives in Input, in the UI's event
 * system and in Application. Pointer, key and wheel events go through the queue of the Input
 * singleton, so those tests run a frame before they look at the result. Focus, pause and quit are
 * checked straight after the event is handled, with no frame run. Window points count y from the
 * top and the screen from the bottom, at two pixels a point, which every expected position takes
 * into account.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/SdlEventMapper.h"

using namespace Engine;

namespace {

// A window of 120 x 200 points on a drawable twice as dense: the screen is 240 x 400 pixels.
class SdlEventMapperTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Application::Reset();
        Screen::SetSize(240, 400);
        // 240 / 120 and 400 / 200 both give a scale of 2. The pixel size must be the one given to
        // Screen above, or mapped positions would miss what is laid out on the screen.
        mapper.SetWindowSize(120, 200, 240, 400);
    }
    // Screen and Application are process-wide, so their state would otherwise carry over into the
    // next test.
    void TearDown() override {
        FrameFixture::TearDown();
        Application::Reset();
        Screen::Reset();
    }

    void Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        mapper.Handle(event);
    }
    void Motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        mapper.Handle(event);
    }
    void Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        mapper.Handle(event);
    }
    void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        mapper.Handle(event);
    }
    // Left press and release at a window point, a frame each.
    void Click(int x, int y) {
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
        RunFrames(1);
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
        RunFrames(1);
    }

    // Built with the fixture, before SetUp runs, so the window size can only be handed over there.
    // It writes to the same Input instance that the tests read.
    SdlEventMapper mapper{Input::Instance().GetQueue()};
};

TEST_F(SdlEventMapperTest, ClickingAtAButtonsScreenPositionClicksItOnce) {
    auto* canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->GetSceneObject().AddComponent<GraphicRaycaster>();
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    // 100 x 60 pixels with its lower-left corner at pixel (40, 300): window points (20, 20) to (70, 50).
    auto& rect = RectTransform::Ensure(*SceneObject::Create("Play", &canvas->GetSceneObject()));
    // With anchors and pivot all at the lower-left corner, the anchored position is that corner in
    // pixels and the size delta is the plain size.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({100, 60});
    rect.SetAnchoredPosition({40, 300});
    rect.GetSceneObject().AddComponent<Image>();
    // Qualified because the fixture's Button method hides the class name inside these tests.
    auto* button = rect.GetSceneObject().AddComponent<Engine::Button>();
    int clicks = 0;
    button->OnClick.Subscribe([&] { ++clicks; });

    // Point (45, 35) is pixel (2 * 45 + 1, 400 - (2 * 35 + 1)) = (91, 329), inside the button's 40
    // to 140 by 300 to 360.
    Click(45, 35);
    EXPECT_EQ(clicks, 1); // finger 0 clicks; the default pointer over it only hovers
    // x becomes 161, past the right edge at 140; in the next click y becomes 379, over the top
    // edge at 360. The count must stay at 1.
    Click(80, 35);        // right of it
    Click(45, 10);        // above it
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlEventMapperTest, TheLeftButtonIsTouchZeroAndTheCursorTheDefaultPointer) {
    const Input& input = Input::Instance();
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    RunFrames(1);
    // An assertion rather than an expectation, since the lines below index touch 0.
    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{21, 359})); // pixel centres, y from the bottom
    EXPECT_EQ(input.GetMousePosition(), (Vec2{21, 359}));
    EXPECT_FALSE(input.GetMouseButton(0)); // one contact is one pointer

    // With the left button held, one motion moves both the touch and the cursor: 2 * 30 + 1 = 61.
    Motion(30, 20);
    RunFrames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetMousePosition(), (Vec2{61, 359}));

    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 20);
    RunFrames(1);
    // The ended touch can still be read in the frame of its release and is gone by the next, where
    // the count is 0.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    // Moving with no button held is the mouse alone; the right button is not a finger.
    Motion(40, 40);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 40, 40);
    RunFrames(1);
    EXPECT_EQ(input.GetTouchCount(), 0);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
}

TEST_F(SdlEventMapperTest, LosingFocusMidPressCancelsTheTouch) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    RunFrames(1);
    // No button release is sent: the loss of focus alone has to finish the touch, and as Canceled,
    // not Ended.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    RunFrames(1);
    ASSERT_EQ(Input::Instance().GetTouchCount(), 1);
    EXPECT_EQ(Input::Instance().GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(SdlEventMapperTest, KeysAndTheWheel) {
    const Input& input = Input::Instance();
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    for (Case c :
         {Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_SPACE, KeyCode::Space}, Case{SDLK_q, KeyCode::Q},
          Case{SDLK_7, KeyCode::Alpha7}, Case{SDLK_F2, KeyCode::F2}, Case{SDLK_LEFT, KeyCode::LeftArrow}}) {
        // Press and release get a frame each, so that each edge is seen on its own.
        Key(SDL_KEYDOWN, c.sdl);
        RunFrames(1);
        EXPECT_TRUE(input.GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
        Key(SDL_KEYUP, c.sdl);
        RunFrames(1);
        EXPECT_TRUE(input.GetKeyUp(c.key)) << SDL_GetKeyName(c.sdl);
    }
    // The loop released Escape, so this is a fresh press; the same key must also answer as the
    // back key.
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    RunFrames(1);
    EXPECT_TRUE(input.GetBackKeyDown());

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Two events of 1.5 in one frame must add up to 3. Whole steps would show as 2 if cut off or 4
    // if rounded up.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    mapper.Handle(wheel);
    mapper.Handle(wheel);
    RunFrames(1);
    EXPECT_EQ(input.GetMouseScrollDelta(), (Vec2{0, 3}));
    // The delta belongs to one frame: with no new wheel event it falls back to zero.
    RunFrames(1);
    EXPECT_EQ(input.GetMouseScrollDelta(), (Vec2{0, 0}));
}

TEST_F(SdlEventMapperTest, FocusMinimiseAndCloseReachTheApplication) {
    std::vector<bool> focus, pause;
    // Declared after the vectors that the handlers write to, so the subscriptions are destroyed
    // first.
    Subscription a = Application::OnFocusChanged.SubscribeScoped([&](bool f) { focus.push_back(f); });
    Subscription b = Application::OnPauseChanged.SubscribeScoped([&](bool p) { pause.push_back(p); });

    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_LOST); // no change, no event
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(pause, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Application::IsQuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    mapper.Handle(quit);
    EXPECT_TRUE(Application::IsQuitRequested());
}

} // namespace
