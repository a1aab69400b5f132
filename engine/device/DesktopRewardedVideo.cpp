/*
 * Simulates the life of a rewarded ad: Start enables requests, RequestVideo makes one video
 * available, ShowAd uses it up and starts a timer, and the timer or Close ends it through Finish.
 * Request answers and the timer run later, so their callbacks hold a weak reference to _alive and
 * do nothing once the object is gone.
 */
#include "engine/device/DesktopRewardedVideo.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Time.h"

namespace Engine {

DesktopRewardedVideo::DesktopRewardedVideo(float seconds) : _seconds(seconds) {}

DesktopRewardedVideo::~DesktopRewardedVideo() {
    *_alive = false;
    if (_timer) DelayedCall::Cancel(_timer);
}

void DesktopRewardedVideo::Start(const std::string& appId, const std::string&, const std::string&) {
    _started = true;
    Log::Info("Desktop rewarded video started for app " + appId);
}

void DesktopRewardedVideo::RequestVideo(RequestCallbacks callbacks) {
    std::weak_ptr<bool> alive = _alive;
    MainThreadQueue::Main().Post([this, alive, callbacks] {
        if (alive.expired()) return;
        if (!_started) {
            if (callbacks.onAdNotAvailable) callbacks.onAdNotAvailable(AdFormat::RewardedVideo);
            return;
        }
        _available = true;
        if (callbacks.onAdAvailable) callbacks.onAdAvailable(AdFormat::RewardedVideo);
    });
}

void DesktopRewardedVideo::ShowAd(AdCallbacks callbacks) {
    // One request pays for one showing: without a new video, or during a running one, the caller
    // gets "ERROR" at once.
    if (!_available || _showing) {
        if (callbacks.onAdFinished) callbacks.onAdFinished({AdFormat::RewardedVideo, "ERROR"});
        return;
    }
    _available = false;
    _showing = true;
    _ad = std::move(callbacks);
    _shownAt = Time::unscaledTimeExact();
    if (_ad.onAdStarted) _ad.onAdStarted(AdFormat::RewardedVideo);
    std::weak_ptr<bool> alive = _alive;
    _timer = DelayedCall::After(_seconds, [this, alive] {
        if (alive.expired()) return;
        _timer = 0;
        Finish("CLOSE_FINISHED");
    });
}

void DesktopRewardedVideo::ShowIntegrationAnalysis() {
    Log::Info("Desktop rewarded video: integration check passed (nothing to check)");
}

float DesktopRewardedVideo::SecondsLeft() const {
    if (!_showing) return 0.0f;
    // With 8 seconds, 3 s after the start gives 5; the clamp keeps a late timer from showing a
    // negative time.
    return std::max(0.0f, _seconds - static_cast<float>(Time::unscaledTimeExact() - _shownAt));
}

void DesktopRewardedVideo::Close() {
    if (!_showing) return;
    // The timer must be cancelled first, or it would later call Finish a second time.
    if (_timer) DelayedCall::Cancel(std::exchange(_timer, 0));
    Finish("CLOSE_ABORTED");
}

void DesktopRewardedVideo::Finish(const char* message) {
    _showing = false;
    // The callbacks are moved out and _showing is cleared before the call, so that onAdFinished
    // may request or show another ad without its callbacks being wiped.
    AdCallbacks ad = std::move(_ad);
    _ad = {};
    if (ad.onAdFinished) ad.onAdFinished({AdFormat::RewardedVideo, message});
}

} // namespace Engine
