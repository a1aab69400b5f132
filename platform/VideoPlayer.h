#pragma once
// The game's rewarded-video player: asks the network for a video, reports when one is ready, shows it,
// and when it closes decides whether the player earns the reward. Without the advertising settings
// videos are simply unavailable. One per main scene; main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Event.h"
#include "engine/device/IRewardedVideoNetwork.h"
#include "platform/AdvertisingManager.h"
#include "platform/DeviceManager.h"
#include "platform/IGlobalSettings.h"
#include "platform/IPlatformServer.h"
#include "platform/IPlayerAccountManager.h"
#include "platform/RewardedVideoPlayer.h"

namespace Tarnwick {

class VideoPlayer : public RewardedVideoPlayer {
public:
    // Seconds of an aborted video that still earn the reward.
    static constexpr std::int32_t FYBER_PAYOUT_HACK_MIN_DURATION = 10;

    // Creates the adapter, which starts the network; missing settings leave videos unavailable.
    void Initialize(IPlayerAccountManager& playerAccountManager, IPlatformServer& platformServer,
                    DeviceManager& deviceManager, IGlobalSettings& globalSettings,
                    Engine::IRewardedVideoNetwork& network);

    // State
    bool IsWatchingVideo() const { return _isWatchingVideo; }
    bool IsVideoAvailable() const { return _isVideoAvailable; }
    const std::string& CurrentTag() const { return _currentTag; }

    // Operations
    void RequestVideo();
    void ShowVideo();
    void ShowVideo(const std::string& tag);
    void ShowIntegrationAnalysisResults();

    // What the adapter asks and tells
    std::optional<std::string> AppId() const override;
    std::optional<std::string> SecurityToken() const override;
    std::optional<std::string> UserId() const override;
    void OnVideoAvailable() override;
    void OnVideoUnavailable() override;
    void OnVideoStart() override;
    void OnVideoFinish(const std::string& msg) override;

    // Events
    Engine::Event<const void*, const EventArgs&> OnAvailable;
    Engine::Event<const void*, const EventArgs&> OnUnavailable;
    Engine::Event<const void*, const EventArgs&> OnStart;
    Engine::Event<const void*, const VideoEventArgs&> OnFinish;

private:
    bool _isWatchingVideo = false;
    bool _isVideoAvailable = false;
    std::string _currentTag;
    bool _isVideoRequestInProgress = false;
    std::int64_t _videoRequestStart = 0;         // device clock, milliseconds
    std::int64_t _videoRequestTimeout = 10'000;  // milliseconds
    std::optional<std::int64_t> _videoStartTime; // of the video on screen; none until it starts
    std::unique_ptr<TarnwickIntegrations::Advertising::AdvertisingManager> _advertisingManager;
    IPlayerAccountManager* _playerAccountManager = nullptr;
    IPlatformServer* _platformServer = nullptr;
    DeviceManager* _deviceManager = nullptr;
    IGlobalSettings* _globalSettings = nullptr;
};

} // namespace Tarnwick
