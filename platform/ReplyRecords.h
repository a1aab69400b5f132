#pragma once
// The reply records of the platform service's calls that need nothing of the game's own records. Each
// is made for one request with its caller's callback; ProcessResponse fills it and calls back once.

#include <cstdint>
#include <string>

#include "platform/ReturnedData.h"
#include "platform/ServerRecords.h"

namespace Tarnwick {

// ADD_ACCOUNT and mark-as-read: nothing but the errors.
struct EmptyData : ReplyRecord<EmptyData> {
    using ReplyRecord::ReplyRecord;
    void ProcessResponse(const Engine::HttpResponse& reply) {
        ReadFields(reply, BodyKind::Bytes);
        Finish();
    }
    ROOSTEL_RECORD_DERIVED(EmptyData, ReturnedData)
};

// SETTINGS: the reply text, kept unparsed for the start-up to read.
struct JsonData : ReplyRecord<JsonData> {
    std::string jsonString;

    using ReplyRecord::ReplyRecord;
    void ProcessResponse(const Engine::HttpResponse& reply) {
        StatusCode = static_cast<std::int32_t>(reply.statusCode);
        IsSuccessStatusCode = reply.success;
        if (reply.success) jsonString = reply.body;
        Finish();
    }
    ROOSTEL_RECORD_DERIVED(JsonData, ReturnedData)
};

// LOGIN: the account logged in and its access token.
struct LoginData : ReplyRecord<LoginData> {
    UserAccountStruct userAccount;
    std::string access_token;

    using ReplyRecord::ReplyRecord;
    void ProcessResponse(const Engine::HttpResponse& reply) {
        ReadFields(reply, BodyKind::Bytes);
        Finish();
    }
    ROOSTEL_RECORD_DERIVED(LoginData, ReturnedData, userAccount, access_token)
};

// CONFIRM_IAP: the confirmed transaction.
struct IAPData : ReplyRecord<IAPData> {
    std::string transactionId;
    std::string sku;

    using ReplyRecord::ReplyRecord;
    void ProcessResponse(const Engine::HttpResponse& reply) {
        ReadFields(reply, BodyKind::Bytes);
        Finish();
    }
    ROOSTEL_RECORD_DERIVED(IAPData, ReturnedData, transactionId, sku)
};

// SPEND_HC, ADD_HC, INIT_HC: the transaction and the balance after it.
struct HCTransactionData : ReplyRecord<HCTransactionData> {
    std::uint32_t hc_transaction_id = 0;
    std::int32_t current_hc = 0;

    using ReplyRecord::ReplyRecord;
    void ProcessResponse(const Engine::HttpResponse& reply) {
        ReadFields(reply, BodyKind::Bytes);
        Finish();
    }
    ROOSTEL_RECORD_DERIVED(HCTransactionData, ReturnedData, hc_transaction_id, current_hc)
};

// SUBSCRIBE.
struct SubscriptionData : ReplyRecord<SubscriptionData> {
    bool success = false;
    std::string message;

    using ReplyRecord::ReplyRecord;
    void ProcessResponse(const Engine::HttpResponse& reply) {
        ReadFields(reply, BodyKind::Bytes);
        Finish();
    }
    ROOSTEL_RECORD_DERIVED(SubscriptionData, ReturnedData, success, message)
};

// SESSION: the service's time and version.
struct SessionData : ReplyRecord<SessionData> {
    std::uint32_t time = 0;
    std::int32_t version = 0;

    using ReplyRecord::ReplyRecord;
    void ProcessResponse(const Engine::HttpResponse& reply) {
        ReadFields(reply, BodyKind::Text);
        Finish();
    }
    ROOSTEL_RECORD_DERIVED(SessionData, ReturnedData, time, version)
};

using ProcessJsonDelegate = JsonData::Callback;
using ProcessLoginDelegate = LoginData::Callback;
using ConfirmIAPDelegate = IAPData::Callback;
using EmptyDataDelegate = EmptyData::Callback;
using HCTransactionDelegate = HCTransactionData::Callback;
using SubscriptionDelegate = SubscriptionData::Callback;
using SessionDelegate = SessionData::Callback;

} // namespace Tarnwick
