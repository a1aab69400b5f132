#pragma once
// The calls of the platform service that need nothing of the game's own records, the credentials every
// protected call carries, and the end-point set-up. PlatformServer<W,P> adds the calls that carry the
// saved world and the public data.
//
// Every call answers through its callback exactly once, later, on the main thread; failures are read
// from the reply record. A protected call made without login credentials throws std::logic_error at
// once and sends nothing. The access token and the device id are read when a call is issued.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/IDeviceIdentity.h"
#include "engine/io/IHttpClient.h"
#include "platform/Constants.h"
#include "platform/IPlatformServer.h"
#include "platform/MailboxData.h"
#include "platform/ReplyRecords.h"
#include "platform/RequestHandler.h"

namespace Tarnwick {

class PlatformServerBase : public IPlatformServer {
public:
    // `url` is the service's base address (scheme and host, no trailing slash); `apiName` the game key.
    PlatformServerBase(std::string url, std::string_view apiName, std::shared_ptr<Engine::IHttpClient> http,
                       const Engine::IDeviceIdentity& device);

    // Set-up and device
    void SetUrlBase(std::string url) { urlBase = std::move(url); }
    bool IsAndroid() const override;
    bool IsAmazon() const override;

    // Settings and login (no credentials needed). Login stores `deviceId` for the calls that follow.
    void GetSettings(ProcessJsonDelegate callback);
    void Login(const std::string& deviceId, const std::optional<std::string>& userId,
               const std::optional<std::string>& storeUserId, Constants::AccountTypes socialType,
               const std::optional<std::string>& access_token, ProcessLoginDelegate callback);

    // Purchases and error reports
    void ConfirmIAP(const IAPConfirmationData& data, ConfirmIAPDelegate callback) override;
    void CloseIAPTransaction(const std::string& transactionId) override;
    void LogError(const ErrorLog& log) override;

    // Accounts and mail
    void AddAccount(const UserAccountStruct& userAccount, EmptyDataDelegate callback);
    void CheckMailbox(ProcessMailboxDelegate callback);
    void MarkAsRead(std::int32_t id, EmptyDataDelegate callback);

    // Hard currency, newsletter and session (no caller in the game yet)
    void SpendHC(const std::string& item, std::int32_t cost, std::int32_t quantity,
                 std::uint32_t last_transaction, HCTransactionDelegate callback);
    void SpendHC(const std::string& item, std::int32_t cost, std::int32_t quantity,
                 HCTransactionDelegate callback);
    void AddHC(const std::string& source, std::int32_t amount, std::uint32_t last_transaction,
               HCTransactionDelegate callback);
    void AddHC(const std::string& source, std::int32_t amount, HCTransactionDelegate callback);
    void InitialiseHCBalance(const std::string& source, std::int32_t start_balance,
                             HCTransactionDelegate callback);
    void SubcribeToNewsletter(const std::string& email, const std::string& lang,
                              SubscriptionDelegate callback);
    void GetSession(SessionDelegate callback);

    // The bearer token of the logged-in account; none until the accounts code stores one. Kept in
    // memory only.
    std::optional<std::string> AccessToken;

protected:
    RequestHandler NewRequest(std::string_view key) const;
    // Adds "device-id" and "Authorization", or throws when either credential is missing.
    void SetCredentials(RequestHandler& handler) const;
    static void SetSaveHeaders(RequestHandler& handler);
    // The SAVEUSER body: the parts given, then "return_user" (always true).
    static std::string SaveUserBody(const std::optional<std::string>& userJson,
                                    const std::optional<std::string>& userGameJson,
                                    const std::string& userGameBucketsJson);

    template <class Record>
    static void Post(RequestHandler& handler, std::string body, typename Record::Callback callback) {
        auto reply = std::make_shared<Record>(std::move(callback));
        handler.PostJson(std::move(body),
                         [reply](const Engine::HttpResponse& r) { reply->ProcessResponse(r); });
    }
    template <class Record> static void Get(RequestHandler& handler, typename Record::Callback callback) {
        auto reply = std::make_shared<Record>(std::move(callback));
        handler.PerformGet([reply](const Engine::HttpResponse& r) { reply->ProcessResponse(r); });
    }

private:
    void PostIgnoringReply(RequestHandler& handler, std::string body);
    // The hard-currency calls: one body each, "last_transaction" only when given.
    static Engine::Json::Value SpendHCBody(const std::string& item, std::int32_t cost, std::int32_t quantity,
                                           std::optional<std::uint32_t> last_transaction);
    static Engine::Json::Value AddHCBody(const std::string& source, std::int32_t amount,
                                         std::optional<std::uint32_t> last_transaction);
    void PostHC(std::string_view key, const Engine::Json::Value& body, HCTransactionDelegate callback);

    std::string urlBase;
    std::optional<std::string> deviceId;
    std::shared_ptr<Engine::IHttpClient> _http;
    const Engine::IDeviceIdentity& _device;
};

} // namespace Tarnwick
