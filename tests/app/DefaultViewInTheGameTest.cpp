// The default view of the demo tree: every slot it shows lies on the screen between the top strip and
// the menu bar, so that each can be seen and tapped.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "GameFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "interaction/camera/NonARCameraManager.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "world/entities/TreeSlotEntity.h"

namespace {

using namespace Quillmere;

class DefaultViewInTheGameTest : public AppTests::GameFixture {
protected:
    // The lowest or highest screen y of a control of the interface.
    static float ScreenY(Engine::SceneObject& control, bool top) {
        const auto corners = static_cast<Engine::RectTransform&>(control.GetTransform()).GetWorldCorners();
        float y = top ? -1e9f : 1e9f;
        for (const Engine::Vec3& corner : corners) {
            const float at = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, corner).y;
            y = top ? std::max(y, at) : std::min(y, at);
        }
        return y;
    }
};

TEST_F(DefaultViewInTheGameTest, EverySlotOfTheDemoTreeLiesOnScreenBetweenTheTopStripAndTheBar) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    ASSERT_TRUE(RunUntil([&] { return !Main<NonARCameraManager>().IsMoving(); }))
        << "the rig comes down to rest";
    RunFrames(2, 1.0f / 60.0f);
    auto& scenes = Engine::SceneRegistry::Instance();
    const auto bars = scenes.FindComponentsInAllScenes<MainMenuButtonsHUD>();
    const auto strips = scenes.FindComponentsInAllScenes<CurrencyHUD>();
    ASSERT_EQ(bars.size(), 1u);
    ASSERT_EQ(strips.size(), 1u);
    const float barTop = ScreenY(bars[0]->GetSceneObject(), true);
    const float stripBottom = ScreenY(strips[0]->GetSceneObject(), false);
    Engine::Camera* camera = Engine::Camera::GetMain();
    ASSERT_NE(camera, nullptr);
    const float width = static_cast<float>(Engine::Screen::GetWidth());
    int seen = 0;
    for (TreeSlotEntity* slot : scenes.FindComponentsInAllScenes<TreeSlotEntity>()) {
        Engine::Collider* collider = slot->GetComponent<Engine::Collider>();
        if (!collider || !collider->IsEnabled()) continue;
        SCOPED_TRACE(slot->GetSceneObject().GetName());
        ++seen;
        const Engine::Bounds bounds = collider->GetBounds();
        const Engine::Vec3 lo = bounds.Min(), hi = bounds.Max();
        for (int corner = 0; corner < 8; ++corner) {
            const Engine::Vec3 world{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                     corner & 4 ? hi.z : lo.z};
            const Engine::Vec3 screen = camera->WorldToScreenPoint(world);
            EXPECT_GE(screen.x, 0.0f);
            EXPECT_LE(screen.x, width);
            EXPECT_GE(screen.y, barTop) << "under the menu bar";
            EXPECT_LE(screen.y, stripBottom) << "under the top strip";
        }
    }
    EXPECT_GT(seen, 5) << "the demo tree's slots";
}

} // namespace
