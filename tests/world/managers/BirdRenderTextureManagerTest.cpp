// The portrait stage: no texture before its start, then one square texture that its camera renders
// into, the same ever after; choosing a bird changes nothing.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "world/managers/BirdRenderTextureManager.h"

namespace {

using Quillmere::BirdRenderTextureManager;

// Builds a stage by hand, with a camera child and an origin child at the paths the manager names,
// and follows its texture across frames. The children are created before the manager, and a frame
// has to run before the texture exists.
class BirdRenderTextureManagerTest : public TestSupport::FrameFixture {};

TEST_F(BirdRenderTextureManagerTest, TheStageMakesOneTextureAtItsStartForItsCameraAndKeepsIt) {
    Engine::SceneObject* stage = Engine::SceneObject::Create("BirdRenderTextureManager");
    auto* camera = Engine::SceneObject::Create(BirdRenderTextureManager::CameraPath, stage)
                       ->AddComponent<Engine::Camera>();
    Engine::SceneObject* origin = Engine::SceneObject::Create(BirdRenderTextureManager::OriginPath, stage);
    auto* manager = stage->AddComponent<BirdRenderTextureManager>();
    EXPECT_EQ(manager->GetBirdRenderTexture(), nullptr) << "before its start";
    EXPECT_EQ(camera->GetTargetTexture(), nullptr);

    // The null checks above have to come before this frame, since the manager's start runs in it.
    RunFrames(1);
    const auto texture = manager->GetBirdRenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 512);
    EXPECT_EQ(texture->GetHeight(), 512);
    EXPECT_EQ(texture->GetDepthBits(), 16);
    EXPECT_EQ(camera->GetTargetTexture(), texture);
    // A main camera drawing into the portrait texture would leave the screen without its picture.
    EXPECT_NE(Engine::Camera::GetMain(), camera) << "the stage's camera is never the main one";

    manager->SetBird("_B001");
    RunFrames(3);
    EXPECT_EQ(manager->GetBirdRenderTexture(), texture);
    EXPECT_EQ(camera->GetTargetTexture(), texture);
    // Three frames after the choice, still nothing has been placed under the origin.
    EXPECT_EQ(origin->GetChildCount(), 0u);
}

} // namespace
