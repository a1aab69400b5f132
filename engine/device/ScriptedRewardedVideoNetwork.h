/*
 * Imitates a rewarded-video network without playing anything: calls bump counters or store their
 * arguments in public fields. The code under test asks for a video or shows one, and the test then
 * plays the network's part by invoking the callbacks held in `request` or `ad`.
 */
#pragma once
// The rewarded-video network for tests: calls are counted and the callbacks kept for the test to
// answer.

#include <string>

#include "engine/device/IRewardedVideoNetwork.h"

namespace Engine {

class ScriptedRewardedVideoNetwork : public IRewardedVideoNetwork {
public:
    void Start(const std::string& appId_, const std::string& userId_, const std::string&) override {
        ++starts;
        appId = appId_;
        userId = userId_;
    }
    bool NeedsCredentials() const override { return needsCredentials; }
    void SetConsentGiven(bool given) override { consent = given; }
    void SetNativeErrorCallback(std::function<void(std::string)> onError) override {
        nativeError = std::move(onError);
    }
    // Only the newest request is kept: a second call before the first is answered replaces its
    // callbacks, while `requests` counts both.
    void RequestVideo(RequestCallbacks callbacks) override {
        ++requests;
        request = std::move(callbacks);
    }
    void ShowAd(AdCallbacks callbacks) override {
        ++shows;
        ad = std::move(callbacks);
    }
    void ShowIntegrationAnalysis() override { ++integrationChecks; }

    int starts = 0, requests = 0, shows = 0, integrationChecks = 0;
    bool consent = false;
    bool needsCredentials = true;
    std::string appId, userId;
    std::function<void(std::string)> nativeError;
    RequestCallbacks request;
    AdCallbacks ad;
};

} // namespace Engine
