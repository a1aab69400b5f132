#pragma once
// The rewarded-video network on a desktop: every request finds a video; showing it plays a timed
// overlay of `seconds` of real time that ends "CLOSE_FINISHED", or "CLOSE_ABORTED" when the player
// closes it early. The game's interface draws the overlay from IsShowing and SecondsLeft and calls
// Close from its close button. The default length stays under the 10 s after which the game still
// pays an aborted video, so that closing the desktop video early never pays.

#include <memory>

#include "engine/device/IRewardedVideoNetwork.h"
#include "engine/runtime/DelayedCall.h"

namespace Engine {

class DesktopRewardedVideo : public IRewardedVideoNetwork {
public:
    explicit DesktopRewardedVideo(float seconds = 8.0f);
    ~DesktopRewardedVideo() override;

    void Start(const std::string& appId, const std::string& userId,
               const std::string& securityToken) override;
    bool NeedsCredentials() const override { return false; }
    void SetConsentGiven(bool) override {}
    void SetNativeErrorCallback(std::function<void(std::string)>) override {}
    void RequestVideo(RequestCallbacks callbacks) override;
    void ShowAd(AdCallbacks callbacks) override;
    void ShowIntegrationAnalysis() override;

    // The overlay
    bool IsShowing() const { return _showing; }
    float SecondsLeft() const;
    void Close(); // closes early: "CLOSE_ABORTED"

private:
    void Finish(const char* message);

    float _seconds;
    bool _started = false;
    bool _available = false;
    bool _showing = false;
    double _shownAt = 0.0;
    DelayedCall::Id _timer{};
    AdCallbacks _ad;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Engine
