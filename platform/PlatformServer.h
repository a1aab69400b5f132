#pragma once
// The platform-service client over the game's saved world W and public data P: every call of the
// service (see PlatformServerBase for the contract), plus the user load, save and account recovery.

#include <optional>
#include <string>

#include "platform/PlatformServerBase.h"
#include "platform/UserData.h"

namespace Tarnwick {

template <class W, class P> class PlatformServer : public PlatformServerBase {
public:
    using PlatformServerBase::PlatformServerBase;

    // The logged-in user with the saved world.
    void GetUser(ProcessUserDelegate<W, P> callback) {
        RequestHandler handler = NewRequest("GETUSER");
        SetCredentials(handler);
        auto reply = std::make_shared<UserData<W, P>>(std::move(callback));
        handler.PerformGet([reply](const Engine::HttpResponse& r) { reply->ProcessStringResponse(r); });
    }

    // Saves the parts given (null parts are left out; an empty world text too). The body always asks
    // for the user back, whatever `returnUser` says.
    void SaveUser(const User* user, const UserGame<P>* userGame, const std::string& userGameBucketsJson,
                  bool returnUser, ProcessUserDelegate<W, P> callback) {
        (void)returnUser;
        RequestHandler handler = NewRequest("SAVEUSER");
        SetCredentials(handler);
        SetSaveHeaders(handler);
        std::optional<std::string> userJson, userGameJson;
        if (user) userJson = Engine::Json::ToJson(*user);
        if (userGame) userGameJson = Engine::Json::ToJson(*userGame);
        auto reply = std::make_shared<UserData<W, P>>(std::move(callback));
        handler.PostJson(SaveUserBody(userJson, userGameJson, userGameBucketsJson),
                         [reply](const Engine::HttpResponse& r) { reply->ProcessBytesResponse(r); });
    }
    void SaveUser(const User* user, const UserGame<P>* userGame, const W* userGameBuckets, bool returnUser,
                  ProcessUserDelegate<W, P> callback) {
        SaveUser(user, userGame, userGameBuckets ? Engine::Json::ToJson(*userGameBuckets) : std::string(),
                 returnUser, std::move(callback));
    }

    // The accounts registered to `deviceId` (which need not be the logged-in device). No login needed.
    void RecoverUser(const std::string& deviceId, ProcessRecoveredUsersDelegte<P> callback) {
        RequestHandler handler = NewRequest("RECOVER_USER");
        handler.SetHeader("device-id", deviceId);
        Get<RecoveredUserData<P>>(handler, std::move(callback));
    }
};

} // namespace Tarnwick
