/*
 * These tests drive a VideoPlayer from outside by calling the callbacks an ad network would call,
 * then check the events, rewards and availability that result. A video's path is request, answer,
 * show, start and finish, with its outcome collected in a vector by the handler that Make
 * subscribes. Settings and network flags have to be changed before Make, because Initialize
 * receives them there. Time is moved by hand through UtcClock, which both the request throttle and
 * the watched seconds depend on. The last test swaps the scripted network for the desktop one,
 * which also needs the main-thread queue drained and frames run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTestDoubles.h"
#include "engine/device/DesktopRewardedVideo.h"
#include "engine/device/ScriptedAppVersion.h"
#include "engine/device/ScriptedDeviceLanguage.h"
#include "engine/device/ScriptedNetworkReachability.h"
#include "engine/device/ScriptedRewardedVideoNetwork.h"
#include "engine/device/ScriptedSafeArea.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/UtcClock.h"
#include "platform/VideoPlayer.h"
#include "support/LogCapture.h"

namespace {

using namespace Tarnwick;
using Engine::UtcClock;

// Both platform answers come from one flag, so exactly one of them is true. The remaining calls do
// nothing, and the delegate given to ConfirmIAP is never called.
struct Server : IPlatformServer {
    bool amazon = false;
    bool IsAndroid() const override { return !amazon; }
    bool IsAmazon() const override { return amazon; }
    void ConfirmIAP(const IAPConfirmationData&, ConfirmIAPDelegate) override {}
    void CloseIAPTransaction(const std::string&) override {}
    void LogError(const ErrorLog&) override {}
};

struct Account : IPlayerAccountManager {
    std::optional<std::string> userId = "user-guid-1";
    std::optional<std::string> UserID() const override { return userId; }
};

class VideoPlayerTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // A fixed start makes the throttle and watch times exact; the tests then move on from it
        // with Advance.
        UtcClock::Set(1'000'000);
        // The two platforms get different values, so a test can tell which pair reached the
        // network, and can clear one value to make a setting missing.
        settings.fyberAndroidAppId = "android-app";
        settings.fyberAndroidToken = "android-secret";
        settings.fyberIosAppId = "ios-app";
        settings.fyberIosToken = "ios-secret";
    }
    // The network is passed in as an interface, so the same set-up serves the scripted and the
    // desktop one. The handler copies the event's arguments, which keeps them readable after the
    // event has returned.
    VideoPlayer& Make(Engine::IRewardedVideoNetwork& net) {
        player.Initialize(account, server, device, settings, net);
        finishes = player.OnFinish.SubscribeScoped(
            [this](const void*, const VideoEventArgs& e) { finished.push_back(e); });
        return player;
    }
    // Sends a request and answers it in the same call, so no frame or queue has to run in between.
    // Callers must be past the request throttle first.
    void MakeAvailable() {
        player.RequestVideo();
        network.request.onAdAvailable(Engine::AdFormat::RewardedVideo);
    }

    TestSupport::LogCapture log;
    PlatformTests::TestGlobalSettings settings;
    Engine::ScriptedDeviceLanguage language;
    Engine::ScriptedNetworkReachability reachability;
    Engine::ScriptedAppVersion version;
    Engine::ScriptedSafeArea safeArea;
    // The device manager is handed pointers to the doubles above, so they are declared first: they
    // exist before it and are destroyed after it.
    DeviceManager device{settings,
                         "https://platform.example",
                         {std::make_shared<PlatformTests::RecordingHttpClient>(), &language, &reachability,
                          &version, &safeArea}};
    Server server;
    Account account;
    Engine::ScriptedRewardedVideoNetwork network;
    // Declared after the account, server, device, settings and network it is initialised with, so
    // it is destroyed before them.
    VideoPlayer player;
    std::vector<VideoEventArgs> finished;
    // Declared last so that it goes first, before the vector its handler appends to and the player
    // it listens to.
    Engine::Subscription finishes;
};

TEST_F(VideoPlayerTest, TheNetworkStartsWithTheBuildsIdsAndRequestsAreThrottledForTenSeconds) {
    // Has to be set before Make. It selects the iOS ids although the server double still answers
    // as Android.
    settings.simulateIOS = true;
    Make(network);
    EXPECT_EQ(network.appId, "ios-app");
    EXPECT_EQ(network.userId, "user-guid-1");
    EXPECT_TRUE(network.consent);
    // The token must not appear in any log entry, whatever its level.
    EXPECT_FALSE(log.AnyContains("ios-secret"));

    player.RequestVideo();
    UtcClock::Advance(3);
    player.RequestVideo(); // no answer yet: nothing more is sent
    EXPECT_EQ(network.requests, 1);
    // This makes 3 + 8 = 11 seconds since the one request sent. The call held back at 3 seconds
    // must not restart the wait, or just 8 seconds would have passed here.
    UtcClock::Advance(8);
    player.RequestVideo();
    EXPECT_EQ(network.requests, 2);

    int available = 0;
    auto sub = player.OnAvailable.SubscribeScoped([&](const void*, const EventArgs&) { ++available; });
    network.request.onAdAvailable(Engine::AdFormat::Interstitial); // not ours
    EXPECT_FALSE(player.IsVideoAvailable());
    network.request.onAdAvailable(Engine::AdFormat::RewardedVideo);
    EXPECT_TRUE(player.IsVideoAvailable());
    // Two answers arrived but one event was raised: the interstitial neither made a video
    // available nor announced one.
    EXPECT_EQ(available, 1);
    player.RequestVideo(); // one is ready: nothing is sent
    EXPECT_EQ(network.requests, 2);
    network.request.onRequestError(Engine::AdFormat::Interstitial, "boom"); // any format drops it
    EXPECT_FALSE(player.IsVideoAvailable());
}

TEST_F(VideoPlayerTest, OnlyAVideoSeenToPlayEarnsTheRewardAndEveryVideoTimesItsOwnStart) {
    struct Case {
        const char* name;
        bool started;
        int watched; // seconds
        const char* message;
        VideoResult result;
        bool reward;
    };
    // The message decides the result. For the reward, an aborted video needs at least 10 seconds
    // since its start, so 9 fails and 10 passes, while a finished one earns it after 1 second and
    // an error does not even after 30.
    const Case cases[] = {
        {"aborted at 9 s", true, 9, "CLOSE_ABORTED", VideoResult::Interrupted, false},
        {"aborted at 10 s", true, 10, "CLOSE_ABORTED", VideoResult::Interrupted, true},
        {"aborted, never started", false, 60, "CLOSE_ABORTED", VideoResult::Interrupted, false},
        {"finished", true, 1, "CLOSE_FINISHED", VideoResult::Completed, true},
        {"error", true, 30, "ERROR", VideoResult::Error, false},
    };
    Make(network);
    // One player runs all the cases, so anything left from the previous video would show. The
    // third case never starts; with the second case's start time still in place it would count 10
    // + 11 + 60 = 81 seconds and wrongly earn the reward.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finished.clear();
        UtcClock::Advance(11); // past the request throttle
        MakeAvailable();
        player.ShowVideo(c.name);
        ASSERT_EQ(network.shows > 0, true);
        if (c.started) network.ad.onAdStarted(Engine::AdFormat::RewardedVideo);
        EXPECT_EQ(player.IsWatchingVideo(), c.started);
        UtcClock::Advance(c.watched);
        network.ad.onAdFinished({Engine::AdFormat::RewardedVideo, c.message});
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].Result, c.result);
        EXPECT_EQ(finished[0].ShouldGiveReward, c.reward);
        EXPECT_EQ(finished[0].Tag, c.name);
        // The tag travels with the event and is then cleared from the player, so it cannot stick
        // to a later video.
        EXPECT_EQ(player.CurrentTag(), "");
        EXPECT_FALSE(player.IsWatchingVideo());
        // Showing uses the video up, which is why every pass has to request another.
        EXPECT_FALSE(player.IsVideoAvailable());
    }
    finished.clear();
    player.ShowVideo(); // none available: an error at once, untagged
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].Result, VideoResult::Error);
    EXPECT_EQ(finished[0].Tag, "");
}

TEST_F(VideoPlayerTest, MissingSettingsOrANativeErrorLeaveVideosUnavailable) {
    // One missing value is enough: the app id for the same platform is still set.
    settings.fyberAndroidToken.clear();
    int unavailable = 0;
    auto sub = player.OnUnavailable.SubscribeScoped([&](const void*, const EventArgs&) { ++unavailable; });
    EXPECT_NO_THROW(Make(network));
    EXPECT_EQ(network.starts, 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "rewarded videos are unavailable"));
    // The request is answered at once through the event. The count of exactly 1 also shows that
    // Initialize raised none, since the subscription was made before it.
    player.RequestVideo();
    EXPECT_EQ(unavailable, 1);
    // A caller waiting for the outcome still gets a finish event, even though the network was
    // never started.
    player.ShowVideo();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].Result, VideoResult::Error);

    settings.fyberAndroidToken = "android-secret";
    // A new player is needed because the first was initialised without the token. Both handlers
    // add to the same counter, so it goes from 1 to 2.
    VideoPlayer second;
    Engine::ScriptedRewardedVideoNetwork net;
    second.Initialize(account, server, device, settings, net);
    auto sub2 = second.OnUnavailable.SubscribeScoped([&](const void*, const EventArgs&) { ++unavailable; });
    // The error comes after a successful start and must stop later requests from reaching the
    // network at all.
    net.nativeError("native crash");
    second.RequestVideo();
    EXPECT_EQ(net.requests, 0);
    EXPECT_EQ(unavailable, 2);
}

TEST_F(VideoPlayerTest, ASandboxNetworkPlaysWithoutCredentials) {
    settings.fyberAndroidToken.clear();
    settings.fyberAndroidAppId.clear();
    // With this flag off, the empty id and token no longer keep the network from starting.
    network.needsCredentials = false;
    Make(network);
    EXPECT_EQ(network.starts, 1);
    EXPECT_FALSE(log.AnyContains("rewarded videos are unavailable"));
    player.RequestVideo();
    EXPECT_EQ(network.requests, 1) << "asked the network, not answered unavailable";
}

TEST_F(VideoPlayerTest, TheDesktopVideoPlaysItsTimeOrClosesEarly) {
    Engine::DesktopRewardedVideo desktop(15.0f);
    Make(desktop);
    for (bool closeEarly : {true, false}) {
        SCOPED_TRACE(closeEarly ? "closed early" : "played out");
        finished.clear();
        UtcClock::Advance(11);
        player.RequestVideo();
        // The desktop network's answer arrives through the main-thread queue, so the video is not
        // available until the queue is drained.
        Engine::MainThreadQueue::Main().Drain();
        ASSERT_TRUE(player.IsVideoAvailable());
        player.ShowVideo();
        EXPECT_TRUE(desktop.IsShowing());
        EXPECT_TRUE(player.IsWatchingVideo());
        // Frame time runs the desktop video down, from 15 to 10 seconds left, while the player
        // measures watching by UtcClock. Both are moved by the same 5 seconds to stay in step.
        RunFrames(1, 5.0f);
        UtcClock::Advance(5);
        EXPECT_NEAR(desktop.SecondsLeft(), 10.0f, 0.01f);
        // Closing now means 5 seconds watched, under the 10 an interrupted video needs for its
        // reward. Otherwise one more frame brings the total to 5 + 10.5 = 15.5 seconds, past the
        // video's 15, and it completes.
        if (closeEarly)
            desktop.Close();
        else
            RunFrames(1, 10.5f);
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].Result, closeEarly ? VideoResult::Interrupted : VideoResult::Completed);
        EXPECT_EQ(finished[0].ShouldGiveReward, !closeEarly);
        EXPECT_FALSE(desktop.IsShowing());
    }
}

} // namespace
