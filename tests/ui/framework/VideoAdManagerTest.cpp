// The rewarded-video manager over the real video player and a scripted network: one video at a time,
// the reward only on a rewarded finish, and new videos asked for ahead of the moments they are wanted.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/DesktopRewardedVideo.h"
#include "engine/device/ScriptedAppVersion.h"
#include "engine/device/ScriptedDeviceLanguage.h"
#include "engine/device/ScriptedNetworkReachability.h"
#include "engine/device/ScriptedRewardedVideoNetwork.h"
#include "engine/device/ScriptedSafeArea.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/IPlatformServer.h"
#include "platform/PlatformTestDoubles.h"
#include "platform/VideoPlayer.h"
#include "support/LogCapture.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/RewardedVideoOverlay.h"
#include "ui/framework/VideoAdManager.h"
#include "world/WorldFixture.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/ObjectCreationManager.h"

namespace {

using namespace Quillmere;
using Engine::UtcClock;

// Drives the video manager with the test playing the network's part, raising the request and ad
// callbacks by hand. A menu change, a nest without charges or a show without a video makes the
// manager ask the player, which passes the request to the network. The network's answer makes a
// video available, ShowVideo plays it, and the finish message decides whether the callback is
// paid. The player limits how often it asks, so tests move the clock on between requests. Server
// reports Android, the platform whose id and token the fixture sets, and ignores the rest.
struct Server : Tarnwick::IPlatformServer {
    bool IsAndroid() const override { return true; }
    bool IsAmazon() const override { return false; }
    void ConfirmIAP(const Tarnwick::IAPConfirmationData&, Tarnwick::ConfirmIAPDelegate) override {}
    void CloseIAPTransaction(const std::string&) override {}
    void LogError(const Tarnwick::ErrorLog&) override {}
};

// Gives the player a signed-in user with a fixed id.
struct Account : Tarnwick::IPlayerAccountManager {
    std::optional<std::string> UserID() const override { return "user-1"; }
};

class VideoAdManagerTest : public WorldTests::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // A fixed start makes the time between requests depend on the tests alone.
        UtcClock::Set(1'000'000);
        settings.fyberAndroidAppId = "app";
        settings.fyberAndroidToken = "token";
        player.Initialize(account, server, device, settings, network);
        furniture.Initialize(data, world, creation, start);
        // Comes last, because the manager is handed the player and the furniture that the lines
        // above set up.
        videos.Initialize(player, birds, furniture, mainMenu, start);
    }

    // Past the player's request throttle, so that each request reaches the network.
    void Later() { UtcClock::Advance(11); }
    // The order matters: the clock moves past the limit, the request goes out, and only then can
    // the network answer it. A failed assertion here ends this helper and not the test that called
    // it.
    void MakeAvailable() {
        Later();
        player.RequestVideo();
        network.request.onAdAvailable(Engine::AdFormat::RewardedVideo);
        ASSERT_TRUE(player.IsVideoAvailable());
    }
    // Plays one video from start to end. Of the messages used here, "CLOSE_FINISHED" earns the
    // reward, while "CLOSE_ABORTED" and "ERROR" do not.
    void Finish(const std::string& message) {
        network.ad.onAdStarted(Engine::AdFormat::RewardedVideo);
        network.ad.onAdFinished({Engine::AdFormat::RewardedVideo, message});
    }
    // The charges left are the total less those used: 3 and 1 leave two, 2 and 2 leave none. The
    // nest is added to the manager only after its data is filled in.
    FurnitureEntity& Nest(const std::string& instanceID, int totalCharges, int chargesUsed) {
        TreeSlotEntity& slot = MakeSlot(TreeSlotType::Furniture, instanceID);
        FurnitureEntity& nest = MakeFurniture("_F001", slot, "_T001", chargesUsed);
        nest.Data.isNest = true;
        nest.Instance->InstanceID = instanceID;
        nest.Instance->totalCharges = totalCharges;
        furniture.AddFurniture(nest);
        return nest;
    }
    // Raises the leaving event directly, with a bird that knows nothing but the id of its nest.
    // The id need not belong to any nest.
    void Leave(const std::string& nestInstanceID) {
        auto* bird = Engine::SceneObject::Create("Bird")->AddComponent<BirdEntity>();
        bird->Instance = std::make_shared<BirdInstance>();
        bird->Instance->FurnitureInstanceID = nestInstanceID;
        birds.OnBirdLeaving.Raise(*bird);
    }

    TestSupport::LogCapture log;
    PlatformTests::TestGlobalSettings settings;
    Engine::ScriptedDeviceLanguage language;
    Engine::ScriptedNetworkReachability reachability;
    Engine::ScriptedAppVersion version;
    Engine::ScriptedSafeArea safeArea;
    // Holds pointers to the scripted parts above, so it has to stay declared after them: members
    // are destroyed in reverse order, and the device then goes first.
    Tarnwick::DeviceManager device{settings,
                                   "https://platform.example",
                                   {std::make_shared<PlatformTests::RecordingHttpClient>(), &language,
                                    &reachability, &version, &safeArea}};
    Server server;
    Account account;
    Engine::ScriptedRewardedVideoNetwork network;
    Tarnwick::VideoPlayer player;
    ObjectCreationManager creation;
    FurnitureEntityManager furniture;
    BirdEntityManager birds;
    MainMenu mainMenu;
    VideoAdManager videos;
};

TEST_F(VideoAdManagerTest, OneVideoAtATimeAndOnlyTheFirstCallbackIsPaid) {
    MakeAvailable();
    int first = 0, second = 0;
    videos.ShowVideo([&] { ++first; });
    // Comes before the first video has finished, so it is refused with a warning and its callback
    // is never kept for later.
    videos.ShowVideo([&] { ++second; });
    EXPECT_EQ(network.shows, 1);
    EXPECT_EQ(
        log.Messages(Engine::LogLevel::Warning),
        std::vector<std::string>{"Video playback requested, but there is another video not yet finished."});
    // Taken just before the finish, so the comparison below sees only requests that the finish
    // itself causes.
    const int requests = network.requests;
    Finish("CLOSE_FINISHED");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(network.requests, requests) << "a rewarded finish asks for nothing";

    Later();
    videos.ShowVideo([&] { ++second; });
    EXPECT_EQ(network.shows, 1) << "the watched video is gone";
    EXPECT_EQ(second, 0);
}

TEST_F(VideoAdManagerTest, AFinishWithoutRewardDropsTheCallbackAndAsksForANewVideo) {
    for (const std::string message : {"CLOSE_ABORTED", "ERROR"}) {
        SCOPED_TRACE(message);
        // A video is used up by playing, so each round needs a new one.
        MakeAvailable();
        int paid = 0;
        videos.ShowVideo([&] { ++paid; });
        const int requests = network.requests;
        // The finish asks for a new video at once, and without this step the player's limit could
        // hold that request back.
        Later();
        Finish(message);
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(network.requests, requests + 1);
    }
}

TEST_F(VideoAdManagerTest, ShowingWithoutAVideoWarnsAndAsksForOneInsteadOfDroppingTheCallbackSilently) {
    int paid = 0;
    // No video was made available beforehand, so this call can only warn and send the request that
    // is answered below.
    videos.ShowVideo([&] { ++paid; });
    EXPECT_EQ(network.shows, 0);
    EXPECT_EQ(network.requests, 1);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "Video playback requested, but no video is available."));
    network.request.onAdAvailable(Engine::AdFormat::RewardedVideo);
    videos.ShowVideo([&] { ++paid; });
    // Both callbacks raise the same counter, so a first one that had been queued and not dropped
    // would make it 2.
    Finish("CLOSE_FINISHED");
    EXPECT_EQ(paid, 1) << "only the callback of the video that played";
}

TEST_F(VideoAdManagerTest, TheCashShopAsksForAVideoOnlyWhenNoneIsAvailable) {
    mainMenu.OnMenuChanged().Raise(Menu::Shop);
    EXPECT_EQ(network.requests, 0);
    mainMenu.OnMenuChanged().Raise(Menu::CashShop);
    EXPECT_EQ(network.requests, 1);
    network.request.onAdAvailable(Engine::AdFormat::RewardedVideo);
    // With the limit out of the way, the available video is the only reason left for not asking
    // again.
    Later();
    mainMenu.OnMenuChanged().Raise(Menu::CashShop);
    EXPECT_EQ(network.requests, 1);
}

TEST_F(VideoAdManagerTest, NestsOutOfChargesAskForAVideo) {
    Nest("with-charges", 3, 1);
    // An invalid result means there is nothing to wait for, so the start-up can go on.
    EXPECT_FALSE(videos.DoPrioritizedStart().IsValid()) << "the next part starts at once";
    EXPECT_EQ(network.requests, 0) << "every nest has charges left";
    Leave("with-charges");
    // An id that matches no nest must be passed over without a request.
    Leave("no-such-nest");
    EXPECT_EQ(network.requests, 0);

    Nest("spent", 2, 2);
    // Both nests are present now, and the one without charges is enough to cause a request.
    EXPECT_FALSE(videos.DoPrioritizedStart().IsValid());
    EXPECT_EQ(network.requests, 1) << "an empty nest out of charges at start";
    // Keeps the limit from swallowing the second request, so the count reflects the guest leaving.
    Later();
    Leave("spent");
    EXPECT_EQ(network.requests, 2) << "its guest leaving";
}

// The desktop's video on screen through its overlay: the seconds count down, and the close button
// ends it early without paying; played out, it pays.
TEST_F(VideoAdManagerTest, TheDesktopOverlayCountsDownAndClosingEarlyPaysNothing) {
    // Uses a player and a manager of its own over a video of 15 seconds, so the scripted network
    // takes no part.
    Engine::DesktopRewardedVideo desktop(15.0f);
    Tarnwick::VideoPlayer desktopPlayer;
    desktopPlayer.Initialize(account, server, device, settings, desktop);
    VideoAdManager desktopVideos;
    desktopVideos.Initialize(desktopPlayer, birds, furniture, mainMenu, start);
    Engine::SceneObject* root = Engine::SceneObject::Create("RewardedVideoOverlay");
    Engine::RectTransform::Ensure(*root);
    // The overlay's parts are built by hand under these names, and they have to exist before the
    // overlay is initialised.
    Engine::SceneObject* screen = Engine::SceneObject::Create("Screen", root);
    auto* seconds = Engine::SceneObject::Create("SecondsLeft", screen)->AddComponent<Engine::Text>();
    auto* close = Engine::SceneObject::Create("Close", screen)->AddComponent<Engine::Button>();
    auto* overlay = root->AddComponent<RewardedVideoOverlay>();
    overlay->Initialize(desktop);
    EXPECT_FALSE(screen->IsActiveSelf());

    // Both rounds use the same overlay and manager, so closing early must also leave them ready to
    // play the next video.
    for (bool closeEarly : {true, false}) {
        SCOPED_TRACE(closeEarly ? "closed early" : "played out");
        Later();
        desktopVideos.RequestVideo();
        // The desktop's answer waits in the main thread's queue, and until that is drained no
        // video counts as available.
        Engine::MainThreadQueue::Main().Drain();
        ASSERT_TRUE(desktopPlayer.IsVideoAvailable());
        int paid = 0;
        desktopVideos.ShowVideo([&] { ++paid; });
        RunFrames(1, 0.1f);
        EXPECT_TRUE(screen->IsActiveSelf()) << "full screen while it plays";
        EXPECT_EQ(seconds->GetText(), "15");
        // With the frame before, 3.1 seconds have been played, and the 11.9 left are shown as 12.
        RunFrames(30, 0.1f);
        UtcClock::Advance(3);
        EXPECT_EQ(seconds->GetText(), "12");
        // Played out, the round comes to 1 + 30 + 125 frames of 0.1 seconds, which is 15.6 and so
        // past the video's 15.
        if (closeEarly)
            close->OnClick.Raise();
        else
            RunFrames(125, 0.1f);
        // One more frame lets the overlay notice that the video has ended and hide its screen.
        RunFrames(1, 0.1f);
        EXPECT_FALSE(screen->IsActiveSelf());
        EXPECT_EQ(paid, closeEarly ? 0 : 1);
    }
}

} // namespace
