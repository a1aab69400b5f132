/*
 * Turns an HTTP reply into typed mail records. ProcessResponse copies the status, parses the body
 * of a successful reply and checks each array element before ReadBody picks the body class from
 * the mailType inside its data. The small readers replace an absent or wrongly typed field with a
 * default, so one bad field does not cost the mail.
 */
#include "platform/MailboxData.h"

#include "engine/base/Log.h"
#include "platform/Constants.h"

namespace Tarnwick {
namespace {

using Engine::Json::Value;

std::string Text(const Value& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Unlike Text, keeps a missing key (nullopt) apart from a present but empty string.
std::optional<std::string> OptionalText(const Value& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// A quoted "2" or a fraction such as 2.0 gives 0, so a mail without a usable mailType is read as
// type 0.
std::int32_t Integer(const Value& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<std::int32_t>() : 0;
}

std::shared_ptr<const MailBody> ReadBody(std::int32_t mailType, const Value& data) {
    switch (mailType) {
    case 0: {
        auto body = std::make_shared<SocialMailBody>();
        body->friendPicUrl = Text(data, "friendPicUrl");
        body->fromName = Text(data, "fromName");
        body->giftId = Text(data, "giftId");
        return body;
    }
    case 1: {
        auto body = std::make_shared<SupportMailBody>();
        body->amount = Integer(data, "amount");
        body->data = Text(data, "data");
        body->message = Text(data, "message");
        return body;
    }
    case 6: {
        auto body = std::make_shared<CouponMailBody>();
        // Relies on the caller having checked that data is an object, since key() throws on an
        // array's iterator.
        for (auto it = data.begin(); it != data.end(); ++it) {
            CouponBody coupon;
            if (it.key() != "mailType" && it->is_object()) {
                coupon.friendPicUrl = OptionalText(*it, "friendPicUrl");
                coupon.fromName = OptionalText(*it, "fromName");
                coupon.giftId = OptionalText(*it, "giftID");
                coupon.messageText = OptionalText(*it, "messageText");
            }
            body->coupons.emplace_back(it.key(), std::move(coupon));
        }
        return body;
    }
    default:
        return nullptr;
    }
}

} // namespace

void MailboxData::ProcessResponse(const Engine::HttpResponse& reply) {
    mailItems.clear();
    StatusCode = static_cast<std::int32_t>(reply.statusCode);
    IsSuccessStatusCode = reply.success;
    if (reply.success) {
        // With exceptions off, malformed text yields a discarded value instead of a throw.
        Value json = Value::parse(reply.body, nullptr, false);
        if (json.is_discarded()) {
            errors = {static_cast<std::int32_t>(Constants::errors::ERROR_MAILITEM_NOT_FOUND)};
        } else if (auto list = json.is_object() ? json.find("mailItems") : json.end();
                   json.is_object() && list != json.end() && list->is_array()) {
            for (const Value& element : *list) {
                // Order matters: the const operator[] must not be used on a missing key, so
                // contains comes first. For the other three keys only presence counts: an id of
                // "7" passes and is stored as 0.
                const bool complete = element.is_object() && element.contains("data") &&
                                      element["data"].is_object() && element.contains("created_on") &&
                                      element.contains("id") && element.contains("sender");
                if (!complete) {
                    Engine::Log::Warning("A mail without its data, created_on, id or sender was skipped");
                    continue;
                }
                const Value& data = element["data"];
                auto body = ReadBody(Integer(data, "mailType"), data);
                // A type ReadBody does not know, such as 3, is dropped without a warning.
                if (!body) continue;
                MailItem item;
                item.created_on = Integer(element, "created_on");
                item.id = Integer(element, "id");
                item.sender = Text(element, "sender");
                item.data = std::move(body);
                mailItems.push_back(std::move(item));
            }
        }
    }
    Finish();
}

} // namespace Tarnwick
