// The default view of the demo tree: every slot it shows, and the furniture and guests in them, lie on
// the screen between the top strip and the menu bar, so that each can be seen and tapped; the HUD's
// species button beside them covers none, and leaves the screen with the bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ShadedPrimitive.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "interaction/camera/NonARCameraManager.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"

namespace {

using namespace Quillmere;

class DefaultViewInTheGameTest : public AppTests::GameFixture {
protected:
    // The screen rectangle a control of the interface covers.
    static Engine::Rect ScreenRect(Engine::SceneObject& control) {
        const auto corners = static_cast<Engine::RectTransform&>(control.GetTransform()).GetWorldCorners();
        Engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const Engine::Vec3& corner : corners) {
            const Engine::Vec2 at = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, corner);
            lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
            hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
        }
        return Engine::Rect::MinMax(lo, hi);
    }
    // The lowest or highest screen y of a control of the interface.
    static float ScreenY(Engine::SceneObject& control, bool top) {
        const Engine::Rect rect = ScreenRect(control);
        return top ? rect.yMax() : rect.yMin();
    }
    // The screen rectangle of points of the world, seen through the camera.
    static Engine::Rect ScreenRect(const Engine::Camera& camera, const std::vector<Engine::Vec3>& points) {
        Engine::Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
        for (const Engine::Vec3& point : points) {
            const Engine::Vec3 at = camera.WorldToScreenPoint(point);
            min = {std::min(min.x, at.x), std::min(min.y, at.y)};
            max = {std::max(max.x, at.x), std::max(max.y, at.y)};
        }
        return Engine::Rect::MinMax(min, max);
    }
    static std::vector<Engine::Vec3> Corners(const Engine::ShadedPrimitive::Volume& volume) {
        std::vector<Engine::Vec3> corners;
        for (int corner = 0; corner < 8; ++corner) {
            Engine::Vec3 at = volume.center;
            for (int axis = 0; axis < 3; ++axis)
                at = at + volume.halfAxes[axis] * (corner & (1 << axis) ? 1.0f : -1.0f);
            corners.push_back(at);
        }
        return corners;
    }
    // Where a renderer draws: its mesh's outline, the placeholder shape of a renderer without one, or its
    // box of the world.
    static Engine::Rect DrawnRect(const Engine::Camera& camera, const Engine::Renderer& renderer) {
        const auto* mesh = dynamic_cast<const Engine::MeshRenderer*>(&renderer);
        if (mesh && (!mesh->GetMesh() || mesh->GetMesh()->vertices.empty()))
            return ScreenRect(camera, Corners(Engine::ShadedPrimitive::VolumeOf(renderer.GetSceneObject())));
        if (!mesh) {
            const Engine::Bounds bounds = renderer.GetBounds();
            const Engine::Vec3 e = bounds.extents;
            return ScreenRect(camera, Corners({bounds.center, {{{e.x, 0, 0}, {0, e.y, 0}, {0, 0, e.z}}}}));
        }
        std::vector<Engine::Vec3> points;
        for (const Engine::Vec3& vertex : mesh->GetMesh()->vertices)
            points.push_back(renderer.GetTransform().TransformPoint(vertex));
        return ScreenRect(camera, points);
    }
    // Every slot, piece and guest of the world's default view on the screen, the species button clear
    // of them and gone with the bar.
    void CheckTheDefaultView(const std::string& saved, bool furnished) {
        ASSERT_TRUE(StartLoadedFrom(saved));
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
        EXPECT_GT(seen, 5) << "the tree's slots";

        // What stands in the slots, with the guests on it, is on the screen too; the species button beside
        // the tree covers none of it.
        Engine::SceneObject* species = bars[0]->GetSceneObject().FindChild("NewSpeciesButton");
        ASSERT_NE(species, nullptr);
        ASSERT_TRUE(species->IsActiveInHierarchy()) << "the player has found a species";
        const Engine::Rect button = ScreenRect(*species);
        std::vector<Engine::Rect> covered;
        for (TreeSlotEntity* slot : scenes.FindComponentsInAllScenes<TreeSlotEntity>()) {
            Engine::Collider* collider = slot->GetComponent<Engine::Collider>();
            if (collider && collider->IsEnabled())
                covered.push_back(
                    ScreenRect(*camera, Corners(Engine::ShadedPrimitive::VolumeOf(slot->GetSceneObject()))));
        }
        const float margin = width / 40.0f; // clear of the edge, not only on the screen
        std::vector<Engine::SceneObject*> standing;
        for (FurnitureEntity* piece : Main<FurnitureEntityManager>().GetFurniture())
            standing.push_back(&piece->GetSceneObject());
        const std::size_t pieces = standing.size();
        for (BirdEntity* guest : Main<BirdEntityManager>().GetBirds()) {
            if (!guest->InFlight()) standing.push_back(&guest->GetSceneObject()); // else still on its way in
        }
        for (Engine::SceneObject* object : standing) {
            for (Engine::Renderer* renderer : object->GetComponentsInChildren<Engine::Renderer>()) {
                const BirdEntity* guest = renderer->GetSceneObject().GetComponentInParent<BirdEntity>();
                if (guest && guest->InFlight()) continue;
                SCOPED_TRACE(object->GetName() + " " + renderer->GetSceneObject().GetName());
                const Engine::Rect drawn = DrawnRect(*camera, *renderer);
                EXPECT_GE(drawn.xMin(), margin) << "at the screen's edge";
                EXPECT_LE(drawn.xMax(), width - margin) << "at the screen's edge";
                EXPECT_GE(drawn.yMin(), barTop) << "under the menu bar";
                EXPECT_LE(drawn.yMax(), stripBottom) << "under the top strip";
                covered.push_back(drawn);
            }
        }
        if (furnished) {
            EXPECT_GT(pieces, 3u) << "the demo tree's furniture";
            EXPECT_GT(standing.size(), pieces) << "the demo tree's guests";
        }
        for (const Engine::Rect& rect : covered)
            EXPECT_FALSE(rect.Overlaps(button)) << "the species button covers " << rect.xMin() << ".."
                                                << rect.xMax() << ", " << rect.yMin() << ".." << rect.yMax();

        // The idle camera slides the bar away, and the button standing above it goes off the screen too.
        Main<UIManager>().HideHUDForIdle(true);
        RunFrames(1, 1.0f / 60.0f);
        EXPECT_LE(ScreenRect(*species).yMax(), 0.0f);
    }
};

// The demo's full tree with its guests, and a new player's just past the tutorial, its slots empty.
class DefaultViewOfAWorld : public DefaultViewInTheGameTest,
                            public testing::WithParamInterface<const char*> {};

TEST_P(DefaultViewOfAWorld, EverySlotLiesOnScreenBetweenTheTopStripAndTheBar) {
    CheckTheDefaultView(GetParam(), std::string(GetParam()) == "DemoWorld");
}

INSTANTIATE_TEST_SUITE_P(Worlds, DefaultViewOfAWorld, testing::Values("DemoWorld", "TutorialDone"));

} // namespace
