/*
 * Turns service calls into HTTP requests along one path: NewRequest joins urlBase with the end
 * point for a key, SetCredentials adds the two identity headers, and Post or Get sends the request
 * with a reply record that holds the caller's callback. Login stores the device id and AccessToken
 * is filled from outside, so protected calls throw until both are there. GetSettings and Login
 * skip that check, while LogError sends whichever credentials it has. The hard-currency calls meet
 * in PostHC, and calls that expect no answer end in PostIgnoringReply.
 */
#include "platform/PlatformServerBase.h"

#include <stdexcept>

#include "engine/base/Log.h"

namespace Tarnwick {
namespace {

using Engine::Json::Value;

// Keeps a missing text apart from an empty one: no value becomes JSON null, while "" stays an
// empty string.
Value Nullable(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value(nullptr);
}

} // namespace

// The device is kept by reference, so it must outlive this client; the HTTP client is shared and
// is also handed to each request.
PlatformServerBase::PlatformServerBase(std::string url, std::string_view apiName,
                                       std::shared_ptr<Engine::IHttpClient> http,
                                       const Engine::IDeviceIdentity& device)
    : urlBase(std::move(url)), _http(std::move(http)), _device(device) {
    // Tests the member because the parameter has already been moved from and would be null here in
    // any case.
    if (!_http) throw std::invalid_argument("PlatformServer needs an HTTP client");
    // The name goes to Constants and not into a field here, and Constants is also where NewRequest
    // gets its end points.
    Constants::SetAPIName(apiName);
}

bool PlatformServerBase::IsAndroid() const {
    return _device.Platform() == Engine::RuntimePlatform::Android;
}

// An Amazon device also answers true to IsAndroid, so code that tells the two apart has to ask
// this first.
bool PlatformServerBase::IsAmazon() const {
    return IsAndroid() && _device.Manufacturer() == "Amazon";
}

// The two parts are joined as they stand, with no separator added. A later SetUrlBase affects new
// requests but not handlers already built.
RequestHandler PlatformServerBase::NewRequest(std::string_view key) const {
    return RequestHandler(_http, urlBase + Constants::Endpoint(key));
}

// Both checks come before the first header, so a throw leaves the handler untouched. Callers run
// this before Post or Get, which is why a refused call never reaches the network.
void PlatformServerBase::SetCredentials(RequestHandler& handler) const {
    if (!deviceId) throw std::logic_error("Attempt to perform API call without device id.");
    if (!AccessToken)
        throw std::logic_error("Attempt to perform protected API call without login credentials.");
    handler.SetHeader("device-id", *deviceId);
    handler.SetHeader("Authorization", "Bearer " + *AccessToken);
}

// Shared by the two senders of SAVEUSER, MarkAsRead here and SaveUser in PlatformServer, so that
// both go out with the same header values.
void PlatformServerBase::SetSaveHeaders(RequestHandler& handler) {
    handler.SetHeader("is-diff", "n");
    handler.SetHeader("save-seq", "0");
}

// The empty handler drops success and failure alike, so the caller never learns whether the post
// arrived.
void PlatformServerBase::PostIgnoringReply(RequestHandler& handler, std::string body) {
    handler.PostJson(std::move(body), [](const Engine::HttpResponse&) {});
}

// Needs neither device id nor token, so it can run before Login.
void PlatformServerBase::GetSettings(ProcessJsonDelegate callback) {
    RequestHandler handler = NewRequest("SETTINGS");
    Get<JsonData>(handler, std::move(callback));
}

void PlatformServerBase::Login(const std::string& deviceId_, const std::optional<std::string>& userId,
                               const std::optional<std::string>& storeUserId,
                               Constants::AccountTypes socialType,
                               const std::optional<std::string>& access_token,
                               ProcessLoginDelegate callback) {
    // Stored before the request goes out and kept even if the login fails. AccessToken is not
    // touched, so protected calls still throw until a token has been set.
    deviceId = deviceId_;
    RequestHandler handler = NewRequest("LOGIN");
    handler.SetHeader("device-id", deviceId_);
    // All four keys are written on every login, with null for an absent value, and the account
    // type travels as its number.
    Value body = Value::object();
    body["userId"] = Nullable(userId);
    body["storeUserId"] = Nullable(storeUserId);
    body["socialType"] = static_cast<std::int32_t>(socialType);
    body["access_token"] = Nullable(access_token);
    Post<LoginData>(handler, body.dump(), std::move(callback));
}

void PlatformServerBase::ConfirmIAP(const IAPConfirmationData& data, ConfirmIAPDelegate callback) {
    RequestHandler handler = NewRequest("CONFIRM_IAP");
    SetCredentials(handler);
    Post<IAPData>(handler, Engine::Json::ToJson(data), std::move(callback));
}

// Reports the store as two flags of which at most one is true: an Amazon device gives amazon
// alone, another Android device gives android alone, and any other platform leaves both false.
void PlatformServerBase::CloseIAPTransaction(const std::string& transactionId) {
    RequestHandler handler = NewRequest("CLOSE_IAP");
    SetCredentials(handler);
    IAPClosingData data;
    data.transactionId = transactionId;
    data.amazon = IsAmazon();
    data.android = !data.amazon && IsAndroid();
    PostIgnoringReply(handler, Engine::Json::ToJson(data));
}

// Works without SetCredentials because an error may occur before login, when that call would throw
// and the report would be lost. Each header is added on its own if its value exists.
void PlatformServerBase::LogError(const ErrorLog& log) {
    RequestHandler handler = NewRequest("LOG");
    if (deviceId) handler.SetHeader("device-id", *deviceId);
    if (AccessToken) handler.SetHeader("Authorization", "Bearer " + *AccessToken);
    PostIgnoringReply(handler, Engine::Json::ToJson(log));
}

void PlatformServerBase::AddAccount(const UserAccountStruct& userAccount, EmptyDataDelegate callback) {
    RequestHandler handler = NewRequest("ADD_ACCOUNT");
    SetCredentials(handler);
    Post<EmptyData>(handler, Engine::Json::ToJson(userAccount), std::move(callback));
}

void PlatformServerBase::CheckMailbox(ProcessMailboxDelegate callback) {
    RequestHandler handler = NewRequest("CHECK_MAILBOX");
    SetCredentials(handler);
    Get<MailboxData>(handler, std::move(callback));
}

// Reading a mail is sent as a small save: the same end point and save headers as SaveUser, but
// with a platformTasks part in place of user data.
void PlatformServerBase::MarkAsRead(std::int32_t id, EmptyDataDelegate callback) {
    RequestHandler handler = NewRequest("SAVEUSER");
    SetCredentials(handler);
    SetSaveHeaders(handler);
    // Can be put together as plain text because the id is an integer and needs no escaping; id 42
    // gives "mail_item_id": 42.
    std::string body =
        "{ \"platformTasks\": { \"mailItemRead\": [{ \"mail_item_id\": " + std::to_string(id) + " }]}}";
    // Has to come before Post, which moves the body away.
    Engine::Log::Info(body); // carries nothing but the mail id
    Post<EmptyData>(handler, std::move(body), std::move(callback));
}

// The given last_transaction is always sent, even when it is 0. To leave the key out, call the
// overload without it.
void PlatformServerBase::SpendHC(const std::string& item, std::int32_t cost, std::int32_t quantity,
                                 std::uint32_t last_transaction, HCTransactionDelegate callback) {
    PostHC("SPEND_HC", SpendHCBody(item, cost, quantity, last_transaction), std::move(callback));
}

void PlatformServerBase::SpendHC(const std::string& item, std::int32_t cost, std::int32_t quantity,
                                 HCTransactionDelegate callback) {
    PostHC("SPEND_HC", SpendHCBody(item, cost, quantity, std::nullopt), std::move(callback));
}

// Like SpendHC, this form sends last_transaction even when it is 0, and the overload below leaves
// the key out.
void PlatformServerBase::AddHC(const std::string& source, std::int32_t amount, std::uint32_t last_transaction,
                               HCTransactionDelegate callback) {
    PostHC("ADD_HC", AddHCBody(source, amount, last_transaction), std::move(callback));
}

void PlatformServerBase::AddHC(const std::string& source, std::int32_t amount,
                               HCTransactionDelegate callback) {
    PostHC("ADD_HC", AddHCBody(source, amount, std::nullopt), std::move(callback));
}

// Sends an opening balance under its own key and end point, with no last_transaction.
void PlatformServerBase::InitialiseHCBalance(const std::string& source, std::int32_t start_balance,
                                             HCTransactionDelegate callback) {
    Value body = Value::object();
    body["start_balance"] = start_balance;
    body["source"] = source;
    PostHC("INIT_HC", std::move(body), std::move(callback));
}

// Quantity is passed along and not multiplied in: cost 50 with quantity 3 sends cost -50 and
// quantity 3.
Engine::Json::Value PlatformServerBase::SpendHCBody(const std::string& item, std::int32_t cost,
                                                    std::int32_t quantity,
                                                    std::optional<std::uint32_t> last_transaction) {
    Value body = Value::object();
    body["item"] = item;
    body["quantity"] = quantity;
    if (last_transaction) body["last_transaction"] = *last_transaction;
    // Callers give the price as a positive number and the sign is turned here, so a caller that
    // negates it as well would send a positive cost.
    body["cost"] = -cost;
    return body;
}

// The amount keeps its sign, unlike the cost in SpendHCBody: adding 50 sends 50.
Engine::Json::Value PlatformServerBase::AddHCBody(const std::string& source, std::int32_t amount,
                                                  std::optional<std::uint32_t> last_transaction) {
    Value body = Value::object();
    body["amount"] = amount;
    if (last_transaction) body["last_transaction"] = *last_transaction;
    body["source"] = source;
    return body;
}

// The body is complete before the credentials are checked, but building it has no side effects, so
// a throw here leaves nothing half done.
void PlatformServerBase::PostHC(std::string_view key, const Engine::Json::Value& body,
                                HCTransactionDelegate callback) {
    RequestHandler handler = NewRequest(key);
    SetCredentials(handler);
    Post<HCTransactionData>(handler, body.dump(), std::move(callback));
}

void PlatformServerBase::SubcribeToNewsletter(const std::string& email, const std::string& lang,
                                              SubscriptionDelegate callback) {
    RequestHandler handler = NewRequest("SUBSCRIBE");
    SetCredentials(handler);
    Value body = Value::object();
    body["email"] = email;
    body["lang"] = lang;
    Post<SubscriptionData>(handler, body.dump(), std::move(callback));
}

void PlatformServerBase::GetSession(SessionDelegate callback) {
    RequestHandler handler = NewRequest("SESSION");
    SetCredentials(handler);
    Get<SessionData>(handler, std::move(callback));
}

// The parts must already be complete JSON values, since they are pasted in without quoting or
// checking. With user {"a":1} and nothing else the result is {"user":{"a":1},"return_user": true}.
std::string PlatformServerBase::SaveUserBody(const std::optional<std::string>& userJson,
                                             const std::optional<std::string>& userGameJson,
                                             const std::string& userGameBucketsJson) {
    std::string body = "{";
    // Each part can end with a comma because return_user always follows as the last member; a part
    // added after that one would break the JSON.
    if (userJson) body += "\"user\":" + *userJson + ",";
    if (userGameJson) body += "\"userGame\":" + *userGameJson + ",";
    if (!userGameBucketsJson.empty()) body += "\"userGameBucket\":" + userGameBucketsJson + ",";
    body += "\"return_user\": true}";
    return body;
}

} // namespace Tarnwick
