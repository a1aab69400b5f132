#pragma once
// The reply records that carry the game's own records: a user with the saved world W and the public
// data P (GETUSER, SAVEUSER), and the accounts registered to a device (RECOVER_USER).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ReturnedData.h"
#include "platform/ServerRecords.h"

namespace Tarnwick {

template <class W, class P> struct UserData : ReplyRecord<UserData<W, P>> {
    using Base = ReplyRecord<UserData<W, P>>;
    using BodyKind = ReturnedData::BodyKind;

    std::uint32_t time = 0;
    W userGameBuckets{};             // the saved world; the service sends it as "userGameBucket"
    std::string userGameBucketsJson; // the world's text as sent; a default world's when none came
    User user;
    UserGame<P> userGame;
    std::int32_t serverVersion = 0;
    // What the reply held, for telling a new world from a missing one; not part of the record.
    bool receivedUserGameBuckets = false; // a "userGameBucket" object came

    using Base::Base;

    // GETUSER
    void ProcessStringResponse(const Engine::HttpResponse& reply) { Process(reply, BodyKind::Text); }
    // SAVEUSER; a reply without a body fills nothing.
    void ProcessBytesResponse(const Engine::HttpResponse& reply) { Process(reply, BodyKind::Bytes); }

    template <class Visitor> void VisitFields(Visitor&& visit) { VisitAll(*this, visit); }
    template <class Visitor> void VisitFields(Visitor&& visit) const { VisitAll(*this, visit); }

private:
    template <class Self, class Visitor> static void VisitAll(Self& self, Visitor& visit) {
        self.ReturnedData::VisitFields(visit);
        visit("time", self.time);
        visit("userGameBuckets", self.userGameBuckets);
        visit("userGameBucket", self.userGameBuckets);
        visit("user", self.user);
        visit("userGame", self.userGame);
        visit("serverVersion", self.serverVersion);
    }

    void Process(const Engine::HttpResponse& reply, BodyKind kind) {
        if (auto json = this->ReadStatusAndBody(reply, kind)) {
            std::string why;
            if (Engine::Json::FromValueOverwrite(*json, *this, &why)) {
                // The world goes on as the service sent it: written back from the record, a section the
                // text lacks would come back as a default one, and the world holder could not tell.
                for (const char* key : {"userGameBuckets", "userGameBucket"}) {
                    auto it = json->find(key);
                    if (it == json->end() || !it->is_object()) continue;
                    userGameBucketsJson = it->dump();
                    receivedUserGameBuckets = true;
                }
                if (!receivedUserGameBuckets) userGameBucketsJson = Engine::Json::ToJson(userGameBuckets);
            } else {
                this->MarkUnreadable(why);
            }
        }
        this->Finish();
    }
};

template <class P> struct RecoveredUserData : ReplyRecord<RecoveredUserData<P>> {
    std::vector<AccountUserData<P>> users;

    using ReplyRecord<RecoveredUserData<P>>::ReplyRecord;
    void ProcessResponse(const Engine::HttpResponse& reply) {
        this->ReadFields(reply, ReturnedData::BodyKind::Text);
        this->Finish();
    }
    ROOSTEL_RECORD_DERIVED(RecoveredUserData, ReturnedData, users)
};

template <class W, class P> using ProcessUserDelegate = typename UserData<W, P>::Callback;
template <class P> using ProcessRecoveredUsersDelegte = typename RecoveredUserData<P>::Callback;

} // namespace Tarnwick
