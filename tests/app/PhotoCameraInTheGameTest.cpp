// The photo camera in the whole game, headless: the desktop controller puts it under the main camera,
// and a photo taken through that camera comes back at the viewfinder's scale with the camera drawing to
// the screen again.

#include "GameFixture.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "interaction/ar/ARControllerDesktop.h"

namespace {

using namespace Quillmere;

class PhotoCameraInTheGameTest : public AppTests::GameFixture {};

TEST_F(PhotoCameraInTheGameTest, ThePhotoCameraSitsUnderTheMainCameraAndTakesPhotosThroughIt) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); })) << "the game never reached the main scene";
    PhotoCameraBehaviour* photoCamera = MainSceneContainer()->Resolve<ARControllerDesktop>().PhotoCamera();
    ASSERT_NE(photoCamera, nullptr);
    Engine::Camera* mainCamera = Engine::Camera::GetMain();
    ASSERT_NE(mainCamera, nullptr);
    EXPECT_EQ(photoCamera->GetSceneObject().GetName(), "Photo Camera");
    EXPECT_EQ(photoCamera->GetSceneObject().GetParent(), &mainCamera->GetSceneObject());
    EXPECT_EQ(photoCamera->GetCamera(), mainCamera);

    const int width = Engine::Screen::GetWidth(), height = Engine::Screen::GetHeight();
    std::shared_ptr<Engine::Texture> photo = photoCamera->CapturePhoto(
        {0.0f, 0.0f, static_cast<float>(width) / 2, static_cast<float>(height) / 2}, 4.0f);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetWidth(), width / 8);
    EXPECT_EQ(photo->GetHeight(), height / 8);
    EXPECT_EQ(mainCamera->GetTargetTexture(), nullptr) << "the main camera draws to the screen again";
}

} // namespace
