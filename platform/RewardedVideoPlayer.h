#pragma once
// What the advertising adapter asks of the rewarded-video player and tells it, and the record of a
// closed video.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/EventArgs.h"

namespace Tarnwick {

class RewardedVideoPlayer {
public:
    virtual ~RewardedVideoPlayer() = default;

    // Nothing when the setting or account is missing.
    virtual std::optional<std::string> AppId() const = 0;
    virtual std::optional<std::string> SecurityToken() const = 0; // a secret: never log it
    virtual std::optional<std::string> UserId() const = 0;
    virtual void OnVideoAvailable() = 0;
    virtual void OnVideoUnavailable() = 0;
    virtual void OnVideoStart() = 0;
    virtual void OnVideoFinish(const std::string& msg) = 0;
};

enum class VideoResult : std::int32_t { Completed = 0, Interrupted = 1, Error = 2 };

class VideoEventArgs : public EventArgs {
public:
    VideoEventArgs(VideoResult result, bool reward) : Result(result), ShouldGiveReward(reward) {}
    VideoEventArgs(VideoResult result, std::string tag, bool reward)
        : Result(result), ShouldGiveReward(reward), Tag(std::move(tag)) {}

    VideoResult Result;
    bool ShouldGiveReward;
    std::string Tag;
};

} // namespace Tarnwick
