// The model-capture scene as its tool composes it, headless with the clock by hand: pictures taken with
// Space through the input queue, their names and transparent background, one picture per press, the
// subjects of each kind, and subject ids that would lead the pictures out of their folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/GameConstants.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/io/PngCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "interaction/modelcapture/AnimationController.h"
#include "interaction/modelcapture/ModelCaptureInput.h"
#include "interaction/modelcapture/ModelCaptureManager.h"
#include "interaction/modelcapture/SubjectIdentifier.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/model-capture/ModelCaptureOptions.h"
#include "tools/model-capture/ModelCaptureTool.h"

namespace {

using namespace Quillmere::ModelCapture;

// The fixture runs the real capture tool against a temporary data folder and the bundles packed by
// the build. Show starts the tool on a subject and waits for its content; after that a test works
// through the input queue, as a player would, and looks at the scene objects or at the files under
// imageCaptures. Show has to come before any helper that reaches into the tool, since `tool` is
// empty until then. The tool is released before the scene and the folders it works with are taken
// away.
class ModelCaptureSceneTest : public TestSupport::FrameFixture {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        FrameFixture::SetUp();
        _previousData = Engine::AppFolders::PersistentDataPath();
        _previousStreaming = Engine::AppFolders::StreamingAssetsPath();
        Engine::AppFolders::SetPersistentDataPath(dir.Path());
        // The bundles the build packed, read from their files within the frame that asks.
        Engine::AppFolders::SetStreamingAssetsPath(ROOSTEL_BINARY_DIR "/content/AssetBundles/Android");
        Engine::Input::Instance().Reset();
    }
    void TearDown() override {
        // Goes first, while the input, the folders and the scene it was built on are still there.
        tool.reset();
        Engine::Input::Instance().Reset();
        Engine::AppFolders::SetPersistentDataPath(_previousData);
        Engine::AppFolders::SetStreamingAssetsPath(_previousStreaming);
        FrameFixture::TearDown();
    }

    // The scene showing `subject`, run until its content has loaded and the subject shows.
    void Show(const std::string& subject) {
        // The new tool is built before the old one is released, so a test that shows several
        // subjects resets `tool` in between to avoid having two at once.
        tool = std::make_unique<ModelCaptureTool>(Engine::AppFolders::ResourcesPath().parent_path());
        ASSERT_TRUE(tool->Start(subject));
        ASSERT_TRUE(RunUntil([&] { return tool->Subject().IsLoaded(); }));
    }
    // 600 frames at 1/60 s are 10 simulated seconds. The condition is tested before the first
    // frame, and once more at the end, so one that comes true in the very last frame still counts.
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i)
            Engine::FrameLoop::RunFrame(Frame);
        return done();
    }
    // Space goes down and comes up a frame later, as the window reports a press.
    static void PressSpace() {
        // Going down and coming up each get a frame of their own; queued together, both would
        // reach the scene within one frame.
        Engine::Input::Instance().GetQueue().KeyDown(Engine::KeyCode::Space);
        Engine::FrameLoop::RunFrame(Frame);
        Engine::Input::Instance().GetQueue().KeyUp(Engine::KeyCode::Space);
        Engine::FrameLoop::RunFrame(Frame);
    }
    void Capture() {
        PressSpace();
        // Waits until the next picture is allowed, so the file can be looked for as soon as this
        // returns and captures can follow one another.
        ASSERT_TRUE(RunUntil([&] { return tool->Input().IsCaptureAllowed(); }));
    }
    std::filesystem::path Picture(const std::string& name) const {
        return dir.Path() / "imageCaptures" / name;
    }
    static std::optional<Engine::RgbaImage> Decode(const std::filesystem::path& path) {
        // The string only carries the raw bytes. A missing file and a picture that cannot be
        // decoded both come back empty.
        const std::optional<std::string> bytes = Engine::Files::ReadText(path);
        if (!bytes) return std::nullopt;
        return Engine::PngCodec::Decode(
            {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    }
    static std::uint8_t AlphaAt(const Engine::RgbaImage& image, int x, int y) {
        // Four bytes per pixel, row by row, with alpha as the fourth. In a picture 100 wide, pixel
        // (2, 1) has its alpha at (100 + 2) * 4 + 3 = 411. The caller keeps x and y inside the
        // picture.
        return image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(x)) *
                                4 +
                            3];
    }
    Engine::SceneObject& Rig() const { return tool->Subject().GetSceneObject(); }
    // Every object below the rig with that name.
    std::vector<Engine::SceneObject*> Named(const std::string& name) const {
        std::vector<Engine::SceneObject*> found;
        std::function<void(Engine::SceneObject&)> walk = [&](Engine::SceneObject& object) {
            // The rig itself is tested too, and a parent comes before its children, so front() is
            // the first match on the way down. Inactive objects are included, destroyed ones are
            // not.
            if (object.GetName() == name && !object.IsDestroyed()) found.push_back(&object);
            for (std::size_t i = 0; i < object.GetChildCount(); ++i)
                walk(*object.GetChild(i));
        };
        walk(Rig());
        return found;
    }

    TestSupport::TempDir dir;
    TestSupport::LogCapture log;
    std::unique_ptr<ModelCaptureTool> tool;

private:
    std::filesystem::path _previousData;
    std::filesystem::path _previousStreaming;
};

TEST_F(ModelCaptureSceneTest, SpaceWritesThePictureWithItsGreenScreenMadeTransparent) {
    Show("_B001");
    Capture();
    // The name is the subject's id followed directly by the picture's number: "_B001" and 1.
    const std::filesystem::path path = Picture("_B0011.png");
    ASSERT_TRUE(Engine::Files::Exists(path));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Saved Image: " + path.string()));
    const std::optional<Engine::RgbaImage> image = Decode(path);
    ASSERT_TRUE(image.has_value());
    const int w = image->width, h = image->height;
    // The four corners stand for the background, which has to be fully transparent where no bird
    // reaches.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_EQ(AlphaAt(*image, x, y), 0) << x << "," << y;
    int opaque = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            opaque += AlphaAt(*image, x, y) == 255;
    // The two bounds catch opposite failures: under one percent opaque and the bird was lost with
    // the green, over half and the background stayed.
    EXPECT_GT(opaque, w * h / 100) << "the bird stands in the picture";
    EXPECT_LT(opaque, w * h / 2);
}

TEST_F(ModelCaptureSceneTest, EachPictureOfASubjectIsNumberedFromOneInTheRun) {
    // The numbering is tried first on a manager without a scene. Each subject keeps its own count,
    // so "_B001" goes on to 3 although "_V001" came in between.
    ModelCaptureManager manager;
    manager.Initialise();
    const std::pair<const char*, const char*> cases[] = {
        {"_B001", "_B0011"}, {"_B001", "_B0012"}, {"_V001", "_V0011"}, {"_B001", "_B0013"}};
    for (const auto& [subject, name] : cases)
        EXPECT_EQ(manager.AddModelCapture(subject), name);

    Show("_B001");
    for (int i = 0; i < 3; ++i)
        Capture();
    for (const char* name : {"_B0011.png", "_B0012.png", "_B0013.png"})
        EXPECT_TRUE(Engine::Files::Exists(Picture(name))) << name;
    // The three pictures share one entry for the subject, whose counter reached 3.
    ASSERT_EQ(tool->Captures().ModelCaptures().size(), 1u);
    EXPECT_EQ(tool->Captures().ModelCaptures().front().NumPhotos, 3);
}

TEST_F(ModelCaptureSceneTest, APressDuringACaptureTakesNoSecondPicture) {
    Show("_B001");
    // PressSpace runs just two frames and does not wait, unlike Capture, so the second press falls
    // inside the first capture.
    PressSpace();
    EXPECT_FALSE(tool->Input().IsCaptureAllowed()) << "the picture and its pause are under way";
    PressSpace();
    ASSERT_TRUE(RunUntil([&] { return tool->Input().IsCaptureAllowed(); }));
    // Another half second, so that a press merely put off until the pause ended would still
    // produce its picture and be noticed.
    RunFrames(30, Frame);
    EXPECT_TRUE(Engine::Files::Exists(Picture("_B0011.png")));
    EXPECT_FALSE(Engine::Files::Exists(Picture("_B0012.png")));
    EXPECT_EQ(tool->Captures().ModelCaptures().front().NumPhotos, 1);
}

TEST_F(ModelCaptureSceneTest, EachKindOfSubjectShowsWhatItWears) {
    struct Case {
        const char* subject;
        std::vector<const char*> worn; // objects hung on the model's bones
        bool bodyDrawn;
    };
    // The renderer's own switch tells the cases apart: an accessory shown alone keeps the skeleton
    // to hang on, but the body's renderer is off.
    const Case cases[] = {
        {"_B001", {}, true},
        {"_V001", {"_X016", "_X019"}, true}, // a VIP on its species' model, with its own accessories
        {"_B031", {"_X026"}, true},          // a species that always wears one
        {"_X015", {"_X015"}, false},         // an accessory alone on the bare skeleton
    };
    for (const Case& c : cases) {
        Show(c.subject);
        auto* body = Rig().GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
        ASSERT_NE(body, nullptr) << c.subject;
        EXPECT_EQ(body->IsEnabled(), c.bodyDrawn) << c.subject;
        for (const char* accessory : c.worn) {
            const auto found = Named(accessory);
            ASSERT_FALSE(found.empty()) << c.subject << " wears " << accessory;
            // A direct child of the rig would be in the scene but would not follow the model's
            // movement.
            EXPECT_NE(found.front()->GetParent(), &Rig()) << "hung on a bone";
        }
        tool.reset();
        // The base class versions are named on purpose: the scene is renewed for the next subject,
        // while the folders set by this fixture's own SetUp stay in place.
        FrameFixture::TearDown();
        FrameFixture::SetUp();
    }
}

TEST_F(ModelCaptureSceneTest, ANestShowsWithoutItsLuggageAndCleaningSign) {
    Show("_F001");
    const auto nests = Named("_F001");
    ASSERT_FALSE(nests.empty());
    Engine::SceneObject& nest = *nests.front();
    EXPECT_TRUE(nest.IsActiveInHierarchy());
    for (const char* hidden : {"Luggage", "Cleaning Sign"}) {
        // The part has to exist and be switched off by its own flag; a part missing from the model
        // fails the test as well.
        Engine::SceneObject* part = nest.FindChild(hidden);
        ASSERT_NE(part, nullptr) << hidden;
        EXPECT_FALSE(part->IsActiveSelf()) << hidden;
    }
}

TEST_F(ModelCaptureSceneTest, DraggingOrbitsThePivotWithinItsRollAndTheWheelZooms) {
    Show("_B001");
    ModelCaptureInput& input = tool->Input();
    Engine::Transform& pivot = input.GetSceneObject().GetTransform();
    const Engine::Vec3 start = pivot.GetLocalEulerAngles();
    auto& queue = Engine::Input::Instance().GetQueue();
    queue.TouchDown(0, {500, 500});
    // The landing gets its own frame, so the next move is measured from (500, 500) and comes to
    // exactly 10 and 5 px.
    Engine::FrameLoop::RunFrame(Frame);
    queue.TouchMove(0, {510, 505}); // 10 px right, 5 px up
    Engine::FrameLoop::RunFrame(Frame);
    Engine::Vec3 turned = pivot.GetLocalEulerAngles();
    EXPECT_NEAR(turned.y, start.y + input.rotateSpeed * 10 * ModelCaptureInput::AxisPerPixel, 0.01f);
    EXPECT_NEAR(turned.z, start.z + input.rotateSpeed * 5 * ModelCaptureInput::AxisPerPixel, 0.01f);

    queue.TouchMove(0, {510, -5000}); // far down: the roll would pass 0, so it stays
    Engine::FrameLoop::RunFrame(Frame);
    // The roll keeps its last value and is not clamped to the limit: a step that would pass 0 is
    // dropped whole.
    EXPECT_NEAR(pivot.GetLocalEulerAngles().z, turned.z, 0.01f);
    // Lifted first, so that the wheel is tested without a drag going on.
    queue.TouchUp(0, {510, -5000});
    Engine::FrameLoop::RunFrame(Frame);

    queue.MouseScroll({0, 2}); // two steps away from the player
    Engine::FrameLoop::RunFrame(Frame);
    // Zooming scales the pivot, here from 1, by a fixed amount for each wheel step.
    EXPECT_NEAR(pivot.GetLocalScale().x, 1.0f - 2 * ModelCaptureInput::AxisPerWheelStep, 1e-4f);
}

TEST_F(ModelCaptureSceneTest, TheAnimationControlsLoopAClipOrHoldAPose) {
    Show("_B001");
    AnimationController& animation = *Rig().GetComponent<AnimationController>();
    Engine::Animator* animator = animation.MainAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->IsEnabled()) << "still until the developer picks a clip";
    // Entry 0 is "None", so a real clip at index 1 needs at least two names.
    ASSERT_GT(animation.AnimationClipNames.size(), 1u);
    EXPECT_EQ(animation.AnimationClipNames.front(), "None");

    animation.AnimationPlayingIndex(1);
    EXPECT_TRUE(animator->IsEnabled());
    RunFrames(30, Frame);
    EXPECT_GT(animation.FrameLocation(), 0.0f) << "the loop follows the clip's time";
    // Holding a chosen frame switches the animator off, otherwise the loop would move on from the
    // pose.
    animation.ShouldSetFrameLocation(true);
    EXPECT_FALSE(animator->IsEnabled());
    animation.AnimationPlayingIndex(0);
    EXPECT_FALSE(animator->IsEnabled());

    const Engine::Colour blue{0, 0, 1, 1};
    animation.GreenScreenColor(blue);
    EXPECT_EQ(Engine::Camera::GetMain()->GetBackgroundColour(), blue);
}

TEST_F(ModelCaptureSceneTest, ASubjectIdThatWouldLeaveTheFolderIsRefused) {
    struct Case {
        std::vector<const char*> arguments;
        int code;
    };
    // Letters, digits, hyphen and underscore pass, as in "Ab-9_"; a slash, a space or a path
    // upwards is refused, and so is leaving the subject out.
    const Case cases[] = {
        {{"--subject", "../x"}, ModelCaptureOptions::kUsageError},
        {{"--subject", "a/b"}, ModelCaptureOptions::kUsageError},
        {{"--subject", "/tmp/x"}, ModelCaptureOptions::kUsageError},
        {{"--subject", "_B 001"}, ModelCaptureOptions::kUsageError},
        {{}, ModelCaptureOptions::kUsageError},
        {{"--subject", "_B001", "--headless", "--frames", "30", "--capture"}, 0},
        {{"--subject", "Ab-9_"}, 0},
    };
    for (const Case& c : cases) {
        // The first entry stands for the program's name, as in a real command line. The casts just
        // fit the parameter's type: the strings are literals and must not be written to.
        std::vector<char*> argv{const_cast<char*>("model-capture")};
        for (const char* argument : c.arguments)
            argv.push_back(const_cast<char*>(argument));
        ModelCaptureOptions options;
        // Keeps the expected usage messages out of the test's output. Each capture has to be
        // fetched before the next one begins, hence the call at the end of the loop.
        testing::internal::CaptureStderr();
        EXPECT_EQ(ModelCaptureOptions::Parse(static_cast<int>(argv.size()), argv.data(), options), c.code)
            << (c.arguments.size() > 1 ? c.arguments[1] : "no subject");
        testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Refusing the subject id \"../x\""));

    // Given to the scene all the same, the picture still stays in its folder: nothing is written.
    Show("../x");
    Capture();
    // Joined to the imageCaptures folder, "../x1.png" would come out here, one level up.
    EXPECT_FALSE(Engine::Files::Exists(dir.Path() / "x1.png"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "leaves the captures folder"));
}

} // namespace
