#pragma once
// The mails of a player's mailbox, as the mailbox reply lists them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tarnwick {

struct MailBody {
    std::int32_t mailType = 0;
    virtual ~MailBody() = default;
};

struct SocialMailBody : MailBody { // mailType 0
    std::string fromName;
    std::string friendPicUrl;
    std::string giftId;
    SocialMailBody() { mailType = 0; }
};

struct SupportMailBody : MailBody { // mailType 1
    std::string message;
    std::string data; // an item id
    std::int32_t amount = 0;
    SupportMailBody() { mailType = 1; }
};

// One coupon of a coupon mail; a text the mail does not carry is absent.
struct CouponBody {
    std::optional<std::string> fromName;
    std::optional<std::string> messageText;
    std::optional<std::string> friendPicUrl;
    std::optional<std::string> giftId;
};

struct CouponMailBody : MailBody {                           // mailType 6
    std::vector<std::pair<std::string, CouponBody>> coupons; // in reading order
    CouponMailBody() { mailType = 6; }
};

struct MailItem {
    std::int32_t created_on = 0;
    std::int32_t id = 0;
    std::string sender;
    std::shared_ptr<const MailBody> data;

    std::int32_t MailType() const { return data ? data->mailType : -1; }
};

} // namespace Tarnwick
