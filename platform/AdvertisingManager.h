#pragma once
// The thin adapter between the rewarded-video player and the advertising network: starts the network
// for the player, requests and shows videos, and passes on only the rewarded-video notifications.
// After a native error of the network every request answers unavailable and every show "ERROR".

#include <memory>

#include "engine/device/IRewardedVideoNetwork.h"
#include "platform/RewardedVideoPlayer.h"

namespace Tarnwick::TarnwickIntegrations::Advertising {

class AdvertisingManager {
public:
    // Throws std::invalid_argument, starting nothing, when the player's app id, token or user id is
    // missing.
    AdvertisingManager(RewardedVideoPlayer& player, Engine::IRewardedVideoNetwork& network);
    ~AdvertisingManager();
    AdvertisingManager(const AdvertisingManager&) = delete;
    AdvertisingManager& operator=(const AdvertisingManager&) = delete;

    void RequestVideo();
    void ShowVideo();
    void ShowIntegrationAnalysisResults() { _network.ShowIntegrationAnalysis(); }
    bool HoldsVideo() const { return video; }

    // The network's callbacks
    void OnAdAvailable(Engine::AdFormat format);
    void OnAdNotAvailable(Engine::AdFormat format);
    void OnRequestError(Engine::AdFormat format);
    void OnAdStarted(Engine::AdFormat format);
    void OnAdFinished(const Engine::AdResult& result);
    void OnFyberException() { fyberExceptionOccurred = true; }

private:
    RewardedVideoPlayer& player;
    Engine::IRewardedVideoNetwork& _network;
    bool fyberExceptionOccurred = false;
    bool video = false;                                          // an available ad is held
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true); // for callbacks that outlive us
};

} // namespace Tarnwick::TarnwickIntegrations::Advertising
