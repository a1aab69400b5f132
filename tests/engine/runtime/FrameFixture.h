#pragma once
// A test fixture for code that runs in frames: every test starts from an empty scene registry, a
// fresh frame clock and no routines or delayed calls, and ends the same way. Frames are driven by hand.

#include <gtest/gtest.h>

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/SceneRegistry.h"

namespace TestSupport {

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    // Runs `count` frames of `seconds` each.
    static void RunFrames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i)
            Engine::FrameLoop::RunFrame(seconds);
    }

private:
    static void ResetEngine() {
        Engine::SceneRegistry::Instance().Reset();
        Engine::FrameLoop::Reset();
        Engine::UtcClock::UseSystemClock();
    }
};

} // namespace TestSupport
