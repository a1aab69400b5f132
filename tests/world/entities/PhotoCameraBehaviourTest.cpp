/*
 * Checks which guests a photo camera sees, which it focuses on, and what part of the screen its
 * photos keep. The fixture hangs the photo camera under a plain camera at the origin, so expected
 * results follow from that camera's angle, the screen's proportions and the guests' positions. The
 * sight tests place ball-shaped guests and compare who comes back and in what order; the photo
 * tests install a rasteriser that writes pixel coordinates, then read them back from the photo.
 * The rasteriser and the screen size are static state, so teardown resets both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/IRasteriser.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "world/GuestsFixture.h"
#include "world/entities/PhotoCameraBehaviour.h"

namespace {

using Engine::Vec3;
using Quillmere::BirdEntity;
using Quillmere::PhotoCameraBehaviour;

// Paints every pixel of the target with its own coordinates (x in red and green, y in blue and alpha) and
// remembers the size it was given, so a test can tell which part of the picture a photo holds.
class CoordinateRasteriser : public Engine::IRasteriser {
public:
    void Draw(const Engine::DrawList&, Engine::Texture& target) override {
        width = target.GetWidth();
        height = target.GetHeight();
        Engine::RgbaImage& image = target.GetImage();
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                std::uint8_t* pixel = image.pixels.data() + image.Offset(x, y);
                // A coordinate is split over two bytes because one holds only 0 to 255. The last
                // column of a 540-wide picture, 539, is stored as 27 and 2, and PaintedAt rebuilds
                // it as 27 + 256 * 2.
                pixel[0] = static_cast<std::uint8_t>(x % 256);
                pixel[1] = static_cast<std::uint8_t>(x / 256);
                pixel[2] = static_cast<std::uint8_t>(y % 256);
                pixel[3] = static_cast<std::uint8_t>(y / 256);
            }
        }
    }
    // Both stay 0 until the first Draw and then hold the size of the latest target, which is the
    // whole picture before a photo is cut from it.
    int width = 0;
    int height = 0;
};

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
    // GoogleTest prints a failed comparison through this operator; without it a failure would show
    // raw bytes instead of coordinates.
    friend std::ostream& operator<<(std::ostream& out, const Point& p) {
        return out << "(" << p.x << ", " << p.y << ")";
    }
};

// Undoes the byte split of CoordinateRasteriser, so the result is the place in the rendered
// picture that this photo pixel came from. The point must lie inside the photo, as nothing here
// checks it.
Point PaintedAt(const Engine::Texture& photo, int x, int y) {
    const std::uint8_t* pixel = photo.GetImage().pixels.data() + photo.GetImage().Offset(x, y);
    return {pixel[0] + 256 * pixel[1], pixel[2] + 256 * pixel[3]};
}

// A camera at the origin looking along +z (60 degrees high, on the default 1080 x 1920 screen) with the
// photo camera under it, and guests placed by the test, each with a ball collider of radius 0.5.
class PhotoCameraBehaviourTest : public WorldTests::GuestsFixture {
protected:
    void SetUp() override {
        GuestsFixture::SetUp();
        Engine::Screen::Reset();
        camera = Engine::SceneObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        photoCamera = Engine::SceneObject::Create("Photo Camera")->AddComponent<PhotoCameraBehaviour>();
        photoCamera->Initialize(birds);
        // Parenting comes last because the photo camera looks for its camera above itself, and the
        // camera must be there by then.
        photoCamera->SetParent(camera->GetTransform());
    }
    // A rasteriser left installed would go on drawing for later tests in the same process, and a
    // changed screen size would shift their expected views.
    void TearDown() override {
        Engine::RenderPipeline::SetRasteriser(nullptr);
        Engine::Screen::Reset();
        GuestsFixture::TearDown();
    }

    BirdEntity* AddGuest(const char* name, Vec3 position) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
        auto* guest = object->AddComponent<BirdEntity>();
        guest->Instance = std::make_shared<Quillmere::BirdInstance>();
        guest->Instance->DataID = "_B001";
        birds.AddBird(*guest);
        return guest;
    }
    std::vector<BirdEntity*> InView() const {
        std::vector<BirdEntity*> seen;
        for (BirdEntity* bird : photoCamera->GetBirdsInCameraFrustum())
            seen.push_back(bird);
        return seen;
    }

    Engine::Camera* camera = nullptr;
    PhotoCameraBehaviour* photoCamera = nullptr;
};

TEST_F(PhotoCameraBehaviourTest, WithNoGuestsNoneIsInView) {
    EXPECT_EQ(photoCamera->GetFirstBirdInCamerFrustum(), nullptr);
    EXPECT_TRUE(InView().empty());
}

// The height follows from 5 * tan(30 degrees) = 2.89, and the width from 2.89 * 1080 / 1920 =
// 1.62. A ball centred at 1.9 reaches in to 1.4 and counts; one at 2.5 reaches in only to 2.0 and
// does not.
TEST_F(PhotoCameraBehaviourTest, AGuestCountsWhenAnyOfItIsInFrontOfTheCameraWithinTheView) {
    // At 5 in front the view is 1.62 wide to each side and 2.89 high.
    struct Case {
        const char* name;
        Vec3 position;
        bool inView;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 5}, true},
        {"partly inside, its centre past the right edge", {1.9f, 0, 5}, true},
        {"partly inside, its centre above the top", {0, 3.2f, 5}, true},
        {"clear of the right edge", {2.5f, 0, 5}, false},
        {"behind the camera", {0, 0, -5}, false},
        {"level with the camera, beside it", {1.0f, 0, 0}, false},
    };
    BirdEntity* guest = AddGuest("Guest", {});
    for (const Case& c : cases) {
        // The same guest is moved from case to case, so a place remembered from an earlier call
        // would fail here.
        guest->GetTransform().SetPosition(c.position);
        EXPECT_EQ(photoCamera->GetFirstBirdInCamerFrustum(), c.inView ? guest : nullptr) << c.name;
    }
}

TEST_F(PhotoCameraBehaviourTest, TheNearerGuestComesFirstAndEachWalkTakesThePlacesAnew) {
    BirdEntity* far = AddGuest("Far", {0.5f, 0, 8});
    BirdEntity* near = AddGuest("Near", {-0.5f, 0, 3});
    AddGuest("Nearest but behind", {0, 0, -1});
    EXPECT_EQ(photoCamera->GetFirstBirdInCamerFrustum(), near);
    EXPECT_EQ(InView(), (std::vector<BirdEntity*>{near, far}));

    // The range is fetched while the far guest is still at depth 8 and walked after it has moved
    // to 2, in front of the near one at 3. Its coming first shows that places are read when the
    // walk begins, not when the range is made.
    auto walk = photoCamera->GetBirdsInCameraFrustum();
    far->GetTransform().SetPosition({0.5f, 0, 2});
    std::vector<BirdEntity*> seen(walk.begin(), walk.end());
    EXPECT_EQ(seen, (std::vector<BirdEntity*>{far, near}));
}

TEST_F(PhotoCameraBehaviourTest, TheFocusKeepsGuestsStraightAheadBetweenItsNearestAndFarthestReach) {
    // The cast is a box of half-size 0.125 from the camera's place along +z, keeping hits from 0.075 to 1.5.
    BirdEntity* ahead = AddGuest("Ahead", {0, 0, 1});
    // Its ball spans x from -0.2 to 0.8 and so overlaps the box, which spans -0.125 to 0.125. The
    // guest ahead does not hide it, as the cast goes on past the first hit.
    BirdEntity* behindIt = AddGuest("Behind it", {0.3f, 0, 1.4f});
    // This ball spans z from -0.2 to 0.8 and already encloses the camera's place, so the box
    // touches it at distance 0, below the 0.075 minimum.
    AddGuest("Too near", {0, 0, 0.3f});
    AddGuest("Too far", {0, 0, 3});
    AddGuest("Aside", {1.2f, 0, 1});
    // Its front is at 0.35, before the front of the guest ahead at 0.5, so a hit without a bird
    // must be passed over rather than end the search.
    Engine::SceneObject* twig = Engine::SceneObject::Create("Not a guest, in reach before the others");
    twig->GetTransform().SetPosition({0, 0, 0.4f});
    twig->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
    // The set is ordered by address and checks membership only; the next line covers which guest
    // is nearest.
    EXPECT_EQ(photoCamera->GetBirdsInCameraFocus(), (std::set<BirdEntity*>{ahead, behindIt}));
    EXPECT_EQ(photoCamera->GetFirstBirdInCameraFocus(), ahead);

    photoCamera->GetSceneObject().SetActive(false);
    EXPECT_TRUE(photoCamera->GetBirdsInCameraFocus().empty());
    EXPECT_EQ(photoCamera->GetFirstBirdInCameraFocus(), nullptr);
}

TEST_F(PhotoCameraBehaviourTest, APhotoRendersTheScreenAtTheDivisorAndHoldsWhatIsUnderTheViewfinder) {
    auto rasteriser = std::make_shared<CoordinateRasteriser>();
    Engine::RenderPipeline::SetRasteriser(rasteriser);
    Engine::Screen::SetSize(1080, 1920);
    struct Case {
        const char* name;
        Engine::Rect viewfinder;
        Point readFrom; // in the half-size picture
        Point size;
    };
    // The viewfinder is in screen pixels with y rising from the bottom, and the divisor 2 halves
    // it. At 300 a width of 1000 would end at 1300, so x moves back to 1080 - 1000 = 80, which is
    // 40 in the picture. A viewfinder larger than the screen is cut to 540 x 960 instead.
    const Case cases[] = {
        {"centred", {40, 460, 1000, 1000}, {20, 230}, {500, 500}},
        {"low on the left", {0, 100, 1000, 1000}, {0, 50}, {500, 500}},
        {"past the top right, moved inside", {300, 1500, 1000, 1000}, {40, 460}, {500, 500}},
        {"past the bottom left, moved inside", {-60, -20, 1000, 1000}, {0, 0}, {500, 500}},
        {"larger than the screen", {-10, -10, 1200, 2000}, {0, 0}, {540, 960}},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Engine::Texture> photo = photoCamera->CapturePhoto(c.viewfinder, 2.0f);
        ASSERT_NE(photo, nullptr) << c.name;
        EXPECT_EQ(rasteriser->width, 540) << c.name;
        EXPECT_EQ(rasteriser->height, 960) << c.name;
        EXPECT_EQ((Point{photo->GetWidth(), photo->GetHeight()}), c.size) << c.name;
        EXPECT_EQ(PaintedAt(*photo, 0, 0), c.readFrom) << c.name;
        // Checking the last pixel as well as the first rules out a photo that starts in the right
        // place but is stretched or squeezed.
        EXPECT_EQ(PaintedAt(*photo, c.size.x - 1, c.size.y - 1),
                  (Point{c.readFrom.x + c.size.x - 1, c.readFrom.y + c.size.y - 1}))
            << c.name;
        EXPECT_EQ(camera->GetTargetTexture(), nullptr) << c.name;
        EXPECT_EQ(Engine::RenderTexture::GetActive(), nullptr) << c.name;
    }
}

TEST_F(PhotoCameraBehaviourTest, APhotoKeepsTheCamerasOwnTargetAndRefusesWhatItCannotTake) {
    auto rasteriser = std::make_shared<CoordinateRasteriser>();
    Engine::RenderPipeline::SetRasteriser(rasteriser);
    auto own = std::make_shared<Engine::RenderTexture>(64, 64);
    camera->SetTargetTexture(own);
    // The capture has to swap in a target of its own to render, so the camera's earlier target
    // must be put back afterwards.
    ASSERT_NE(photoCamera->CapturePhoto({0, 0, 100, 100}, 4.0f), nullptr);
    EXPECT_EQ(camera->GetTargetTexture(), own);

    EXPECT_THROW(photoCamera->CapturePhoto({0, 0, 100, 100}, 0.0f), std::invalid_argument);

    // This one has neither a camera of its own nor a parent, so a photo gives null and a logged
    // error, whereas a divisor of 0 throws.
    auto* alone = Engine::SceneObject::Create("Photo Camera")->AddComponent<PhotoCameraBehaviour>();
    alone->Initialize(birds);
    EXPECT_EQ(alone->CapturePhoto({0, 0, 100, 100}, 2.0f), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no camera"));
}

TEST_F(PhotoCameraBehaviourTest, ParentedItTakesItsOwnCameraOrTheNearestAboveAndZoomsIt) {
    Engine::SceneObject* rig = Engine::SceneObject::Create("Rig");
    rig->GetTransform().SetPosition({0, 2, 0});
    auto* withOwn = Engine::SceneObject::Create("Photo Camera")->AddComponent<PhotoCameraBehaviour>();
    auto* ownCamera = withOwn->GetSceneObject().AddComponent<Engine::Camera>();
    // The position is set before parenting and kept as a local one: under the rig at height 2 it
    // becomes (0, 2, 1) in the world.
    withOwn->GetTransform().SetLocalPosition({0, 0, 1});
    withOwn->SetParent(rig->GetTransform());
    EXPECT_EQ(withOwn->GetCamera(), ownCamera);
    EXPECT_EQ(withOwn->GetTransform().GetPosition(), (Vec3{0, 2, 1}));

    EXPECT_EQ(photoCamera->GetCamera(), camera);
    photoCamera->SetFoV(30.0f);
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 30.0f);
}

} // namespace
