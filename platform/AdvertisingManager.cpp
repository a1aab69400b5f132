/*
 * Turns player requests into network calls and network callbacks into player notifications. The
 * constructor starts the network; after that RequestVideo leads to an available or unavailable
 * answer, and ShowVideo uses up the held ad. Two flags steer this: one says an ad is held, the
 * other, never reset, records a native error. The player and the network are held by reference and
 * must outlive the adapter.
 */
#include "platform/AdvertisingManager.h"

#include <stdexcept>

namespace Tarnwick::TarnwickIntegrations::Advertising {
namespace {

bool Missing(const std::optional<std::string>& value) {
    return !value || value->empty();
}

// Wraps a member callback so that it does nothing once the adapter has gone.
template <class... Args, class F> auto Guarded(const std::shared_ptr<bool>& alive, F f) {
    // The callback holds only a weak pointer, so it does not keep the flag alive: when the
    // adapter's members are destroyed the pointer expires and the call is dropped before `this` is
    // used.
    return [weak = std::weak_ptr<bool>(alive), f](Args... args) {
        if (!weak.expired()) f(args...);
    };
}

} // namespace

AdvertisingManager::AdvertisingManager(RewardedVideoPlayer& player_, Engine::IRewardedVideoNetwork& network)
    : player(player_), _network(network) {
    const auto appId = player.AppId();
    const auto token = player.SecurityToken();
    const auto userId = player.UserId();
    // Checked before the first call that changes the network. A network that needs no credentials
    // accepts missing values, which are passed below as empty text.
    if (_network.NeedsCredentials() && (Missing(appId) || Missing(token) || Missing(userId)))
        throw std::invalid_argument("The rewarded-video app id, security token and user id must all be set");
    // Registered before Start, so that an error raised while starting is recorded too.
    _network.SetNativeErrorCallback(
        Guarded<std::string>(_alive, [this](const std::string&) { OnFyberException(); }));
    _network.Start(appId.value_or(""), userId.value_or(""), token.value_or(""));
    _network.SetConsentGiven(true);
}

AdvertisingManager::~AdvertisingManager() {
    *_alive = false;
}

void AdvertisingManager::RequestVideo() {
    if (fyberExceptionOccurred) {
        player.OnVideoUnavailable();
        return;
    }
    Engine::IRewardedVideoNetwork::RequestCallbacks callbacks;
    callbacks.onAdAvailable =
        Guarded<Engine::AdFormat>(_alive, [this](Engine::AdFormat f) { OnAdAvailable(f); });
    callbacks.onAdNotAvailable =
        Guarded<Engine::AdFormat>(_alive, [this](Engine::AdFormat f) { OnAdNotAvailable(f); });
    callbacks.onRequestError = Guarded<Engine::AdFormat, std::string>(
        _alive, [this](Engine::AdFormat f, const std::string&) { OnRequestError(f); });
    _network.RequestVideo(std::move(callbacks));
}

void AdvertisingManager::ShowVideo() {
    if (fyberExceptionOccurred || !video) {
        player.OnVideoFinish("ERROR");
        return;
    }
    // Cleared before the ad is shown, so one available ad serves one show: a second ShowVideo
    // without a new ad answers "ERROR".
    video = false;
    Engine::IRewardedVideoNetwork::AdCallbacks callbacks;
    callbacks.onAdStarted = Guarded<Engine::AdFormat>(_alive, [this](Engine::AdFormat f) { OnAdStarted(f); });
    callbacks.onAdFinished =
        Guarded<Engine::AdResult>(_alive, [this](const Engine::AdResult& r) { OnAdFinished(r); });
    _network.ShowAd(std::move(callbacks));
}

void AdvertisingManager::OnAdAvailable(Engine::AdFormat format) {
    if (format != Engine::AdFormat::RewardedVideo) return;
    video = true;
    player.OnVideoAvailable();
}

// The format is not checked here: an unavailable answer for any format drops the held ad.
void AdvertisingManager::OnAdNotAvailable(Engine::AdFormat) {
    video = false;
    player.OnVideoUnavailable();
}

void AdvertisingManager::OnRequestError(Engine::AdFormat) {
    video = false;
    player.OnVideoUnavailable();
}

void AdvertisingManager::OnAdStarted(Engine::AdFormat format) {
    if (format == Engine::AdFormat::RewardedVideo) player.OnVideoStart();
}

void AdvertisingManager::OnAdFinished(const Engine::AdResult& result) {
    if (result.format == Engine::AdFormat::RewardedVideo) player.OnVideoFinish(result.message);
}

} // namespace Tarnwick::TarnwickIntegrations::Advertising
