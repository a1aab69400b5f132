/*
 * Stands between the game and the advertising adapter: requests and shows go out through the
 * adapter, and its answers come back through the OnVideo methods, which update the state flags and
 * then raise the matching event. Initialize has to come first, since the settings lookups read the
 * pointers it stores. Without an adapter, RequestVideo and ShowVideo call the failure handlers
 * themselves, so listeners still get an answer.
 */
#include "platform/VideoPlayer.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/runtime/UtcClock.h"

namespace Tarnwick {
namespace {

std::optional<std::string> Setting(std::string value) {
    // Empty text means the setting is missing, so callers need only test for a value.
    if (value.empty()) return std::nullopt;
    return value;
}

} // namespace

void VideoPlayer::Initialize(IPlayerAccountManager& playerAccountManager, IPlatformServer& platformServer,
                             DeviceManager& deviceManager, IGlobalSettings& globalSettings,
                             Engine::IRewardedVideoNetwork& network) {
    // The pointers are set before the adapter is built, because it receives *this and may ask for
    // AppId or SecurityToken, which read them.
    _playerAccountManager = &playerAccountManager;
    _platformServer = &platformServer;
    _deviceManager = &deviceManager;
    _globalSettings = &globalSettings;
    try {
        _advertisingManager =
            std::make_unique<TarnwickIntegrations::Advertising::AdvertisingManager>(*this, network);
    } catch (const std::invalid_argument& e) {
        Engine::Log::Warning(std::string(e.what()) + "; rewarded videos are unavailable");
    }
}

std::optional<std::string> VideoPlayer::AppId() const {
    if (_deviceManager->IsiOS()) return Setting(_globalSettings->FyberIOSAppID());
    if (_platformServer->IsAmazon()) return Setting(_globalSettings->FyberAmazonAppID());
    return Setting(_globalSettings->FyberAndroidAppID());
}

// Tests the platforms in the same order as AppId, so that the id and the token belong together.
std::optional<std::string> VideoPlayer::SecurityToken() const {
    if (_deviceManager->IsiOS()) return Setting(_globalSettings->FyberIOSSecurityToken());
    if (_platformServer->IsAmazon()) return Setting(_globalSettings->FyberAmazonSecurityToken());
    return Setting(_globalSettings->FyberAndroidSecurityToken());
}

std::optional<std::string> VideoPlayer::UserId() const {
    return _playerAccountManager->UserID();
}

void VideoPlayer::RequestVideo() {
    const std::int64_t now = Engine::UtcClock::NowMilliseconds();
    // An unanswered request holds back new ones only for the timeout: with 10,000 ms, a repeat
    // after 4,000 ms is dropped and one after 10,000 ms goes through, so a lost answer cannot
    // block requests for good.
    if (_isVideoRequestInProgress &&
        Engine::UtcClock::ElapsedSince(_videoRequestStart, now) < _videoRequestTimeout)
        return;
    _isVideoRequestInProgress = true;
    _videoRequestStart = now;
    Engine::Log::Info("Video requested");
    if (_isVideoAvailable) return;
    if (_advertisingManager)
        _advertisingManager->RequestVideo();
    else
        OnVideoUnavailable();
}

void VideoPlayer::ShowVideo() {
    Engine::Log::Info("Video show");
    if (_advertisingManager)
        _advertisingManager->ShowVideo();
    else
        OnVideoFinish("ERROR");
}

void VideoPlayer::ShowVideo(const std::string& tag) {
    _currentTag = tag;
    ShowVideo();
}

void VideoPlayer::ShowIntegrationAnalysisResults() {
    if (_advertisingManager) _advertisingManager->ShowIntegrationAnalysisResults();
}

void VideoPlayer::OnVideoAvailable() {
    Engine::Log::Info("Video available");
    _isVideoRequestInProgress = false;
    _isVideoAvailable = true;
    OnAvailable.Raise(this, EventArgs{});
}

void VideoPlayer::OnVideoUnavailable() {
    Engine::Log::Info("Video unavailable");
    _isVideoRequestInProgress = false;
    _isVideoAvailable = false;
    OnUnavailable.Raise(this, EventArgs{});
}

void VideoPlayer::OnVideoStart() {
    Engine::Log::Info("Video started");
    _videoStartTime = Engine::UtcClock::NowMilliseconds();
    _isWatchingVideo = true;
    OnStart.Raise(this, EventArgs{});
}

void VideoPlayer::OnVideoFinish(const std::string& msg) {
    Engine::Log::Info("Video finished with message: " + msg);
    _isWatchingVideo = false;
    _isVideoAvailable = false;
    // A message other than the two below, such as the "ERROR" from ShowVideo, stays an error
    // without a reward.
    VideoResult result = VideoResult::Error;
    bool reward = false;
    if (msg == "CLOSE_FINISHED") {
        result = VideoResult::Completed;
        reward = true;
    } else if (msg == "CLOSE_ABORTED") {
        // Only a video that was seen to start can have been watched long enough.
        result = VideoResult::Interrupted;
        // A start at 5,000 ms and an abort at 15,000 ms give 10,000 >= 10 * 1000 and earn the
        // reward; an abort at 14,999 ms does not.
        reward = _videoStartTime && Engine::UtcClock::NowMilliseconds() - *_videoStartTime >=
                                        std::int64_t{FYBER_PAYOUT_HACK_MIN_DURATION} * 1000;
    }
    // Cleared so that a later video which never starts is not measured from this one's start.
    _videoStartTime.reset();
    OnFinish.Raise(this, VideoEventArgs(result, _currentTag, reward));
    _currentTag.clear();
}

} // namespace Tarnwick
