#pragma once
// What the remote-error policy reads of a failed reply: the status, the service's error codes and,
// for the world load and save, the version and maintenance flags of the user data.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ReturnedData.h"
#include "platform/UserData.h"

namespace Quillmere {

struct RemoteReply {
    struct UserDataFlags {
        std::int32_t serverVersion = 0;
        bool userMaintenance = false;
        bool userGameMaintenance = false;
        bool userGameReset = false;
    };

    std::int32_t StatusCode = 0;
    std::vector<std::int32_t> errors;
    std::optional<UserDataFlags> userData; // only for user-data replies

    static RemoteReply From(const Tarnwick::ReturnedData& reply) {
        return {reply.StatusCode, reply.errors, {}};
    }
    template <class W, class P> static RemoteReply FromUserData(const Tarnwick::UserData<W, P>& reply) {
        return {reply.StatusCode, reply.errors,
                UserDataFlags{reply.serverVersion, reply.user.maintenance, reply.userGame.maintenance,
                              reply.userGame.reset}};
    }
};

} // namespace Quillmere
