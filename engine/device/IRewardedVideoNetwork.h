#pragma once
// The rewarded-video advertising network: start with an application id, a user id and a security
// token, a data-protection consent flag, a native-error callback, requests that answer available, not
// available or a request error, showing the available ad with started and finished callbacks (the
// finish message "CLOSE_FINISHED" or "CLOSE_ABORTED"), and an integration check screen. Callbacks come
// on the main thread.

#include <functional>
#include <string>

namespace Engine {

enum class AdFormat { RewardedVideo, Interstitial, Banner };

struct AdResult {
    AdFormat format = AdFormat::RewardedVideo;
    std::string message; // "CLOSE_FINISHED", "CLOSE_ABORTED" or the network's error text
};

class IRewardedVideoNetwork {
public:
    struct RequestCallbacks {
        std::function<void(AdFormat)> onAdAvailable;
        std::function<void(AdFormat)> onAdNotAvailable;
        std::function<void(AdFormat, std::string)> onRequestError;
    };
    struct AdCallbacks {
        std::function<void(AdFormat)> onAdStarted;
        std::function<void(AdResult)> onAdFinished;
    };

    virtual ~IRewardedVideoNetwork() = default;

    // Whether Start needs a real application id, user id and token; a sandbox network runs without.
    virtual bool NeedsCredentials() const { return true; }

    // The token is a secret: never log it.
    virtual void Start(const std::string& appId, const std::string& userId,
                       const std::string& securityToken) = 0;
    virtual void SetConsentGiven(bool given) = 0;
    virtual void SetNativeErrorCallback(std::function<void(std::string)> onError) = 0;
    virtual void RequestVideo(RequestCallbacks callbacks) = 0;
    // Starts the ad that the last request made available.
    virtual void ShowAd(AdCallbacks callbacks) = 0;
    virtual void ShowIntegrationAnalysis() = 0;
};

} // namespace Engine
