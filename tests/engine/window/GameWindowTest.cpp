/*
 * Times a frame of a window opened on SDL's dummy video driver, and checks that a posted piece of
 * work cuts the wait short. The fixture opens the SDL session and then the window for each test,
 * and a helper measures one Present after a PumpEvents. The application state and the main thread
 * queue are shared by the whole process, so both are cleared before and after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/runtime/Application.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/window/GameWindow.h"
#include "engine/window/SdlSession.h"
#include "engine/window/TtfFont.h"
#include "support/LogCapture.h"

namespace {

using Clock = std::chrono::steady_clock;
// One frame at 60 per second: 1,000,000 / 60 is about 16,667 microseconds.
constexpr auto kFrame = std::chrono::microseconds(16'667);

// A real window on SDL's display-less driver, which draws in software: no vertical sync to wait for.
class GameWindowTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::Application::Reset();
        Engine::MainThreadQueue::Main().Discard();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        session = std::make_unique<Engine::SdlSession>(Engine::SdlSession::Mode::Window);
        ASSERT_TRUE(session->IsReady()) << session->GetError();
        window = std::make_unique<Engine::GameWindow>("test", std::make_shared<Engine::TtfFont>());
        ASSERT_TRUE(window->IsOpen());
    }
    void TearDown() override {
        // The window goes before the session it was opened under, the reverse of SetUp.
        window.reset();
        session.reset();
        unsetenv("SDL_VIDEODRIVER");
        Engine::MainThreadQueue::Main().Discard();
        Engine::Application::Reset();
        FrameFixture::TearDown();
    }

    // How long Present keeps the loop after the frame began.
    Clock::duration PresentAfterFrameStart() {
        window->PumpEvents();
        const auto start = Clock::now();
        window->Present();
        return Clock::now() - start;
    }

    TestSupport::LogCapture log; // the renderer falls back to software, with a warning
    std::unique_ptr<Engine::SdlSession> session;
    std::unique_ptr<Engine::GameWindow> window;
};

TEST_F(GameWindowTest, WithoutVerticalSyncAFrameLastsItsTimeUnlessWorkIsPosted) {
    EXPECT_GE(PresentAfterFrameStart(), kFrame - std::chrono::milliseconds(2)) << "the loop would spin";

    // The empty task stays queued through Present, so Pending still gives 1 afterwards; TearDown
    // discards it.
    Engine::MainThreadQueue::Main().Post([] {});
    EXPECT_LT(PresentAfterFrameStart(), kFrame / 2) << "a posted reply waited out the frame";
    EXPECT_EQ(Engine::MainThreadQueue::Main().Pending(), 1u) << "the frame loop runs the work, not Present";
}

} // namespace
