// The tutorial played through in the running game against the local platform service: a new player
// runs tests/fixtures/input/tutorial.txt through the input queue, as `roostel --input` does, with the
// random source seeded once the main scene runs. The steps follow each other in one ordered log, each
// block's picture is taken with the banner showing that step's current instruction and the bar's
// buttons as far as the gates have opened them, and the world the service keeps lists the steps in
// completion order. The device is the simulated AR one, as with `--simulate-ar`: the AR step comes
// with the last ones, and the script plays it last, switching the AR mode on and off again.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "app/FramePacer.h"
#include "app/InputScript.h"
#include "app/InputScriptRunner.h"
#include "core/data/PlayerInstance.h"
#include "core/data/SettingsData.h"
#include "core/data/TutorialData.h"
#include "engine/base/Random.h"
#include "engine/device/ar/SimulatedARTracking.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interaction/ar/ARSelectionGuidanceManager.h"
#include "tutorial/SoftGuidanceArrow.h"
#include "tutorial/TutorialBanner.h"
#include "tutorial/TutorialInstructionManager.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSoftGuidanceManager.h"
#include "ui/effects/AttentionMarker.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/screens/TutorialCompletePanel.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/GameTreeManager.h"

namespace {

using namespace Quillmere;
using Strings = std::vector<std::string>;

constexpr float kTimeScale = 5.0f; // as the script is run from the command line
constexpr std::uint32_t kSeed = 7;

// What a block's picture shows, taken when the script asks for it.
struct Picture {
    std::string step;
    bool active = false; // the step is still active
    std::string banner;  // the banner's text, empty when the banner is off
    std::string instruction;
    std::string firstInstruction; // that of the first step still active, which the banner keeps
    bool shop = false;
    bool crafting = false;
    bool tasks = false;
    bool cashShop = false;
};

// The "-arrow.png" pictures: at each, the head's arrow shows, fully faded in, over what the script taps
// next, or over that object's attention marker.
class ArrowPictures {
public:
    explicit ArrowPictures(const InputScript& script) {
        std::string picture;
        for (const InputScript::Step& step : script.GetSteps()) {
            if (step.command == InputScript::Command::Screenshot && IsArrowPicture(step.argument))
                picture = step.argument;
            if (step.command == InputScript::Command::Tap && !picture.empty())
                _nextTap[std::exchange(picture, {})] = step.argument;
        }
    }
    // Checks the arrow when `path` is an arrow picture; false for the other pictures.
    bool Check(const std::string& path, const TutorialSoftGuidanceManager& guidance) const {
        if (!IsArrowPicture(path)) return false;
        SCOPED_TRACE(path);
        const auto tap = _nextTap.find(path);
        const SoftGuidanceArrow* arrow = guidance.HeadArrow();
        if (tap == _nextTap.end() || !arrow) {
            ADD_FAILURE() << (arrow ? "no tap follows the picture" : "no arrow");
            return true;
        }
        EXPECT_TRUE(arrow->Showing());
        EXPECT_EQ(arrow->Alpha(), 1.0f) << "not faded in yet";
        const Engine::Transform* pointed = arrow->Target();
        if (const auto* marker =
                pointed ? pointed->GetSceneObject().GetComponent<AttentionMarker>() : nullptr)
            pointed = marker->Target();
        EXPECT_TRUE(pointed && Named(pointed->GetSceneObject(), tap->second))
            << "points at " << (pointed ? PathOf(pointed->GetSceneObject()) : "nothing")
            << ", the next tap is " << tap->second;
        return true;
    }

private:
    static bool IsArrowPicture(const std::string& path) { return path.ends_with("-arrow.png"); }
    static std::string PathOf(const Engine::SceneObject& object) {
        return object.GetParent() ? PathOf(*object.GetParent()) + "/" + object.GetName() : object.GetName();
    }
    // As a tap finds its object: by its name, or by the end of its path.
    static bool Named(const Engine::SceneObject& object, const std::string& name) {
        return object.GetName() == name || PathOf(object).ends_with("/" + name);
    }

    std::map<std::string, std::string> _nextTap; // by arrow picture
};

// The pictures that are no step's: what each shows of the end of the tutorial.
struct Ending {
    bool completePanel = false; // the tutorial-complete panel is up
    bool banner = false;        // the banner is on
    bool targeter = false;      // the AR targeter shows over the reception
};

class TutorialInTheGame : public AppTests::GameFixture {
protected:
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0f);
        GameFixture::TearDown();
    }

    static bool Shown(const Engine::RectTransform* button) {
        return button && button->GetSceneObject().IsActiveInHierarchy();
    }
    Picture Take(const std::string& path) {
        Picture picture;
        picture.step = "_" + path.substr(0, path.find('.'));
        picture.step[1] = 'U';
        const TutorialData* step = Main<TutorialManager>().GetActiveTutorialByID(picture.step);
        picture.active = step != nullptr;
        if (step)
            picture.instruction = Main<TutorialInstructionManager>().GetCurrentInstructionForTutorial(*step);
        const auto& active = Main<TutorialManager>().ActiveTutorials();
        if (!active.empty() && active.front())
            picture.firstInstruction =
                Main<TutorialInstructionManager>().GetCurrentInstructionForTutorial(*active.front());
        picture.banner = BannerText();
        const MainMenuButtonsHUD& bar = Main<MainMenuButtonsHUD>();
        picture.shop = Shown(bar.ShopMenuButton());
        picture.crafting = Shown(bar.CraftingMenuButton());
        picture.tasks = Shown(bar.TaskMenuButton());
        picture.cashShop = Shown(bar.CashShopMenuButton());
        return picture;
    }
    // The banner's text, empty when the banner is off.
    static std::string BannerText() {
        auto* banner = Engine::SceneRegistry::Instance().FindFirstComponent<TutorialBanner>(true);
        if (!banner || !banner->GetSceneObject().IsActiveInHierarchy()) return {};
        Engine::SceneObject* text = banner->GetSceneObject().FindChild(TutorialBanner::TextPath);
        auto* label = text ? text->GetComponent<Engine::Text>() : nullptr;
        return label ? label->GetText() : std::string();
    }
    Ending TakeEnding() {
        Ending ending;
        ending.completePanel = Main<TutorialCompletePanel>().IsActive();
        auto* banner = Engine::SceneRegistry::Instance().FindFirstComponent<TutorialBanner>(true);
        ending.banner = banner && banner->GetSceneObject().IsActiveInHierarchy();
        const SoftGuidanceArrow* targeter = Main<ARSelectionGuidanceManager>().Targeter();
        const auto* reception = Main<GameTreeManager>().Reception();
        ending.targeter = targeter && reception && targeter->Showing() &&
                          targeter->Target() == &reception->GetSceneObject().GetTransform();
        return ending;
    }
    // The tutorial's lines of the log.
    Strings StepLines() const {
        Strings lines;
        for (const std::string& message : log.Messages(Engine::LogLevel::Info))
            if (message.rfind("Tutorial step ", 0) == 0) lines.push_back(message);
        return lines;
    }
    // Runs the script's frames until it ends or the wall-clock guard passes.
    InputScriptRunner::State Play(InputScriptRunner& runner, FramePacer& pacer) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(100);
        while (runner.GetState() == InputScriptRunner::State::Running &&
               std::chrono::steady_clock::now() < deadline) {
            pacer.RunHeadlessFrame();
            runner.Step();
            std::this_thread::yield(); // the service's replies
        }
        return runner.GetState();
    }
};

TEST_F(TutorialInTheGame, ANewPlayerPlaysTheStepsInOrderWithTheBannerAndTheGatesFollowing) {
    const std::string text = ReadFile(ROOSTEL_SOURCE_DIR "/tests/fixtures/input/tutorial.txt");
    ASSERT_FALSE(text.empty());
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;

    Engine::Time::SetTimeScale(kTimeScale);
    FramePacer pacer(false, [](FramePacer::Clock::time_point, bool) { return false; });
    Engine::SimulatedARTracking device; // held where the orbit camera rests, as `--simulate-ar` holds it
    const Engine::Vec3 eye{0.0f, 2.2f, -3.0f};
    device.SetCameraPose({eye, Engine::Quaternion::LookRotation(Engine::Vec3{0.0f, 1.0f, 0.0f} - eye)});
    GameComposition::Options options = Unattended();
    options.arTracking = &device;
    StartGame(options);
    // Seeded once, when the first main scene runs; each scene's tutorial is listened to for the end.
    bool seeded = false;
    int allComplete = 0;
    Engine::Subscription ended;
    Engine::Subscription running = game->OnMainSceneRunning.SubscribeScoped([&] {
        if (!seeded) {
            pacer.StartCounting();
            Engine::Random::InitState(kSeed);
            seeded = true;
        }
        ended = Main<TutorialManager>().OnAllTutorialsComplete.SubscribeScoped([&] { ++allComplete; });
    });
    std::vector<Picture> pictures;
    const ArrowPictures arrows(*script);
    std::map<std::string, Ending> endings;
    InputScriptRunner runner(std::move(*script), [&](const std::string& path) {
        if (arrows.Check(path, Main<TutorialSoftGuidanceManager>())) return true;
        if (path == "complete.png" || path == "ar-guidance.png" || path == "end.png")
            endings[path] = TakeEnding();
        else if (path.size() == 8 && path[0] == 'u' && path.substr(4) == ".png")
            pictures.push_back(Take(path));
        return true;
    });
    // Loading takes wall-clock time that these unpaced frames would count against the script's first
    // wait; the runner keeps the lines logged meanwhile.
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }, FramePacer::kFrameSeconds,
                         [&] { pacer.RunHeadlessFrame(); }));
    ASSERT_EQ(Play(runner, pacer), InputScriptRunner::State::Finished) << runner.GetFailure();

    // One ordered log: each step activated, then completed, before the next is activated, up to
    // "_U035". Its completion activates the AR step; the help step comes with the bath's next cleaning
    // period and is completed first, and the AR step is completed last.
    Strings expected;
    Strings ids;
    for (int n = 1; n <= 35; ++n) {
        const std::string id = std::string("_U0") + (n < 10 ? "0" : "") + std::to_string(n);
        ids.push_back(id);
        expected.push_back("Tutorial step " + id + " activated");
        expected.push_back("Tutorial step " + id + " completed");
    }
    ids.insert(ids.end(), {"_U038", "_U037"});
    expected.insert(expected.end(), {"Tutorial step _U037 activated", "Tutorial step _U038 activated",
                                     "Tutorial step _U038 completed", "Tutorial step _U037 completed"});
    EXPECT_EQ(StepLines(), expected);
    EXPECT_EQ(allComplete, 1) << "the end of the tutorial is announced once, over both reloads";

    // Every picture: the step still active, its current instruction on the banner, and the bar's
    // buttons as the steps completed before it open them.
    ASSERT_FALSE(pictures.empty());
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.step);
        EXPECT_TRUE(picture.active);
        EXPECT_FALSE(picture.instruction.empty());
        // The help step comes while the AR step, activated before it, keeps the banner.
        EXPECT_EQ(picture.banner, picture.step == "_U038" ? picture.firstInstruction : picture.instruction);
        EXPECT_EQ(picture.shop, picture.step > "_U012") << "the delivery shop opens with _U012";
        EXPECT_EQ(picture.crafting, picture.step > "_U016") << "crafting opens with _U016";
        EXPECT_EQ(picture.tasks, picture.step > "_U034") << "the task board waits for _U034";
        EXPECT_EQ(picture.cashShop, picture.step > "_U034") << "the cash shop waits for _U034";
    }
    EXPECT_EQ(pictures.front().step, "_U001");
    EXPECT_EQ(pictures.back().step, "_U038");

    // The ending: the tutorial-complete panel after the task board's first closing, the targeter over
    // the reception in the AR mode, and back in the orbit mode neither banner nor AR.
    ASSERT_EQ(endings.size(), 3u) << "complete.png, ar-guidance.png and end.png";
    EXPECT_TRUE(endings["complete.png"].completePanel);
    EXPECT_TRUE(endings["ar-guidance.png"].targeter);
    EXPECT_FALSE(endings["ar-guidance.png"].banner) << "the banner slid away with the last step";
    EXPECT_FALSE(endings["end.png"].banner);
    EXPECT_FALSE(endings["end.png"].targeter);
    SettingsData settings;
    ASSERT_TRUE(settings.LoadState());
    EXPECT_FALSE(settings.EnableARMode);

    // The world the service keeps lists the steps in completion order.
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto stored = StoredWorld();
            return stored && stored->PlayerInstance.CompletedTutorialSteps.size() >= ids.size();
        },
        0.5f))
        << "the save loop never stored the steps";
    EXPECT_EQ(StoredWorld()->PlayerInstance.CompletedTutorialSteps, ids);
}

} // namespace
