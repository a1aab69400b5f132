// The loading overlay built from its template: its size and drift on the tile grid, the endless
// drift, and the fade-out that tells when it has finished.

#include <gtest/gtest.h>

#include <memory>

#include "core/composition/CoreBindings.h"
#include "core/startup/SplashScreenLoader.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"

namespace {

using Quillmere::SplashScreenLoader;

// Each test gets its overlay from Build, moves time on with RunFrames in frames of a chosen
// length, and reads the result back from the child objects "Background01" and "Foreground", so
// those names must match the template.
class SplashScreenLoaderTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The expected sizes and end points below all follow from this portrait screen, so
        // changing it means working them out again.
        Engine::Screen::SetSize(1080, 1920);
        Quillmere::CoreBindings::RegisterComponents(registry);
        registry.RegisterTransform<Engine::RectTransform>("RectTransform");
        Engine::UIRegistration::RegisterTypes(
            registry); // the overlay's template uses the UI types' properties
    }

    // The overlay with a background tile of `tile` pixels (none: no sprite).
    SplashScreenLoader& Build(float tile) {
        // InstantiateHeld hands the root over before it is activated and reports through `active`
        // the state to give it later. That leaves room to put the sprite on first.
        bool active = true;
        Engine::SceneObject* root =
            templates.InstantiateHeld("BackgroundCanvas", nullptr, nullptr, {}, active);
        EXPECT_NE(root, nullptr);
        // A size of 0 skips this block and leaves the image without a sprite. The size is cast to
        // int for the texture, so use whole pixels.
        if (tile > 0.0f) {
            auto texture = std::make_shared<Engine::Texture>(static_cast<int>(tile), static_cast<int>(tile));
            root->FindChild("Background01")
                ->GetComponent<Engine::Image>()
                ->SetSprite(Engine::Sprite::Create(texture, {.name = "Tile", .rect = {0, 0, tile, tile}}));
        }
        // Activation comes after the sprite is set, so whatever the overlay does on becoming
        // active already finds the tile it has to align to.
        root->SetActive(active);
        return *root->GetComponent<SplashScreenLoader>();
    }
    static Engine::Vec3 BackgroundPosition(SplashScreenLoader& overlay) {
        return overlay.GetSceneObject().FindChild("Background01")->GetTransform().GetLocalPosition();
    }
    static Engine::Colour ForegroundColour(SplashScreenLoader& overlay) {
        return overlay.GetSceneObject().FindChild("Foreground")->GetComponent<Engine::Image>()->GetColour();
    }

    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
};

TEST_F(SplashScreenLoaderTest, CoversFourScreensAndDriftsAlongTheDiagonal) {
    SplashScreenLoader& overlay = Build(0.0f);
    auto& background = static_cast<Engine::RectTransform&>(
        overlay.GetSceneObject().FindChild("Background01")->GetTransform());
    // Four times the screen in each direction: 4 * 1080 = 4320 and 4 * 1920 = 7680.
    EXPECT_EQ(background.GetSizeDelta(), (Engine::Vec2{4320.0f, 7680.0f}));
    // Without a tile the sheet shows nothing its tint does not cover, and is not drawn.
    EXPECT_FALSE(background.GetSceneObject().GetComponent<Engine::Image>()->IsEnabled());
    // The screen's diagonal is sqrt(1080² + 1920²), about 2202.9, and dividing it by the square
    // root of 2 gives 1557.7 on each axis. With no tile there is no grid to align to, so the value
    // stays unrounded.
    EXPECT_NEAR(overlay.GetStartPoint().x, -1557.7f, 0.1f);
    EXPECT_NEAR(overlay.GetStartPoint().y, 1557.7f, 0.1f);
    EXPECT_NEAR(overlay.GetEndPoint().x, 1557.7f, 0.1f);
    EXPECT_NEAR(overlay.GetEndPoint().y, -1557.7f, 0.1f);
}

TEST_F(SplashScreenLoaderTest, TheDriftEndsLieOnTheTileGridAndThePassStartsOverEndlessly) {
    SplashScreenLoader& overlay = Build(256.0f);
    EXPECT_TRUE(
        overlay.GetSceneObject().FindChild("Background01")->GetComponent<Engine::Image>()->IsEnabled());
    // The unrounded 1557.7 is about 6.08 tiles of 256 pixels, so the ends lie at six whole tiles,
    // 6 * 256 = 1536.
    EXPECT_EQ(overlay.GetStartPoint(), (Engine::Vec2{-1536.0f, 1536.0f}));
    EXPECT_EQ(overlay.GetEndPoint(), (Engine::Vec2{1536.0f, -1536.0f}));

    overlay.StartAnimation();
    EXPECT_EQ(BackgroundPosition(overlay), (Engine::Vec3{-1536.0f, 1536.0f, 0.0f}));
    // One pass takes 90 seconds, so 45 frames of one second bring the sheet to the middle of its
    // path, which is the origin.
    RunFrames(45, 1.0f);
    EXPECT_NEAR(BackgroundPosition(overlay).x, 0.0f, 0.01f);
    EXPECT_NEAR(BackgroundPosition(overlay).y, 0.0f, 0.01f);
    RunFrames(45, 1.0f);
    // The comparison is exact because the pass ends by putting the sheet back on its start point,
    // not near the far end.
    EXPECT_EQ(BackgroundPosition(overlay), (Engine::Vec3{-1536.0f, 1536.0f, 0.0f})) << "back at the start";
    RunFrames(1, 1.0f);
    EXPECT_GT(BackgroundPosition(overlay).x, -1536.0f) << "and drifting again";
}

TEST_F(SplashScreenLoaderTest, TheFadeRaisesFinishedOnceAFrameBeforeTheOverlayHides) {
    SplashScreenLoader& overlay = Build(256.0f);
    int finished = 0;
    auto subscription = overlay.OnFinishedLoading.SubscribeScoped([&] { ++finished; });
    overlay.StartAnimation();
    // A frame of drift leaves the foreground white: only HandleOnGameLoaded starts the fade.
    RunFrames(1, 0.25f);
    EXPECT_EQ(ForegroundColour(overlay), Engine::Colour::White());

    overlay.HandleOnGameLoaded();
    // Finishing and hiding are separate steps: three quarter-second frames raise the event, and
    // the fourth deactivates the object.
    RunFrames(3, 0.25f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(overlay.GetSceneObject().IsActiveSelf()) << "still shown in the frame the fade ends";
    RunFrames(1, 0.25f);
    EXPECT_FALSE(overlay.GetSceneObject().IsActiveSelf());
    // The last colour is the blend at the last step below 1, never the end colour itself.
    const Engine::Colour last = ForegroundColour(overlay);
    EXPECT_FLOAT_EQ(last.a, 0.25f);
    // Red runs from 1 towards 1/255 and alpha from 1 towards 0. At step 0.75 that leaves about
    // 0.253 for red and 0.25 for alpha.
    EXPECT_FLOAT_EQ(last.r, 1.0f + (1.0f / 255.0f - 1.0f) * 0.75f);
    EXPECT_FLOAT_EQ(overlay.GetSceneObject().GetComponent<Engine::CanvasGroup>()->GetAlpha(), 0.25f)
        << "the tint and the texts fade with the pictures";

    overlay.HandleOnGameLoaded(); // a second main-scene start finds the overlay hidden
    // Six frames are more than the four a whole fade took above, so a second fade would have
    // raised the event by now.
    RunFrames(6, 0.25f);
    EXPECT_EQ(finished, 1);
}

} // namespace
