/*
 * Feeds hand-built HTTP replies to the reply records and checks what their callbacks receive.
 * Replies pass through Receive, which lets a fresh record process one reply and returns a copy of
 * what was handed over. The tests separate three kinds of failure: an HTTP status outside 200 to
 * 299, error codes inside a successful reply, and a successful reply whose body cannot be read as
 * the record. They also cover what missing keys and empty bodies mean for each type of record.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlatformTestDoubles.h"
#include "platform/MailboxData.h"
#include "platform/RemoteErrorEventArgs.h"
#include "platform/ReplyRecords.h"
#include "platform/UserData.h"
#include "support/LogCapture.h"

namespace {

using namespace Tarnwick;
using PlatformTests::TestPublic;
using PlatformTests::TestWorld;
using User_ = UserData<TestWorld, TestPublic>;

// Success depends on the status alone, so a 200 reply whose body lists errors still counts as
// successful at this level.
Engine::HttpResponse Reply(long status, std::string body) {
    Engine::HttpResponse reply;
    reply.statusCode = status;
    reply.success = status >= 200 && status <= 299;
    reply.body = std::move(body);
    return reply;
}

// Feeds one reply to a fresh record and answers what its callback received, checking it ran once.
template <class Record, class Read> Record Receive(const Engine::HttpResponse& reply, Read read) {
    int calls = 0;
    Record received;
    // The callback gets a reference, so the record is copied before the original goes out of
    // scope. Processing is expected to finish within read, which is why the count can be checked
    // straight after it.
    Record record([&](Record& filled) {
        ++calls;
        received = filled;
    });
    read(record, reply);
    EXPECT_EQ(calls, 1);
    return received;
}

// User replies have two ways in, and they differ on an empty body: the bytes route accepts it as a
// reply without errors, the string route reports an error.
User_ ReceiveUser(const Engine::HttpResponse& reply, bool bytes = false) {
    return Receive<User_>(reply, [bytes](User_& r, const Engine::HttpResponse& x) {
        bytes ? r.ProcessBytesResponse(x) : r.ProcessStringResponse(x);
    });
}

template <class Record> Record ReceivePlain(const Engine::HttpResponse& reply) {
    return Receive<Record>(reply, [](Record& r, const Engine::HttpResponse& x) { r.ProcessResponse(x); });
}

} // namespace

TEST(ReplyRecords, ServiceErrorsCountOnlyOnSuccessfulReplies) {
    EmptyData refused = ReceivePlain<EmptyData>(Reply(200, R"({"errors":[23]})"));
    EXPECT_EQ(refused.errors, std::vector<std::int32_t>{23});
    EXPECT_TRUE(refused.HasErrors());

    // The body names error 2, but with status 401 it is not taken over. The failure shows in the
    // status, and HasErrors is true with an empty list.
    EmptyData unauthorised = ReceivePlain<EmptyData>(Reply(401, R"({"errors":[2]})"));
    EXPECT_TRUE(unauthorised.errors.empty());
    EXPECT_EQ(unauthorised.StatusCode, 401);
    EXPECT_TRUE(unauthorised.HasErrors());

    // The same rule holds for data: the id in the body of a failed reply must not reach the user
    // record.
    User_ failed = ReceiveUser(Reply(500, R"({"user":{"id":"x"}})"));
    EXPECT_EQ(failed.StatusCode, 500);
    EXPECT_TRUE(failed.errors.empty());
    EXPECT_EQ(failed.user.id, "");
    EXPECT_TRUE(failed.HasErrors());

    RemoteErrorEventArgs<EmptyData> args(ReceivePlain<EmptyData>(Reply(404, "")));
    EXPECT_TRUE(args.HasErrors());
    EXPECT_FALSE(args.IsSuccessStatusCode());
    EXPECT_EQ(args.StatusCode(), 404);
    EXPECT_TRUE(args.Errors().empty());

    // An empty body is fine for a record that expects no content.
    EmptyData fine = ReceivePlain<EmptyData>(Reply(200, ""));
    EXPECT_FALSE(fine.HasErrors());
}

TEST(ReplyRecords, TheSavedWorldMakesARoundTripWithListsReplacedWhole) {
    // The unknown key with its nested value is skipped and does not turn the reply into an error.
    User_ loaded =
        ReceiveUser(Reply(200, R"({"time":5,"serverVersion":2,"user":{"id":"u-1","maintenance":true},)"
                               R"("userGame":{"id":77,"public":{"level":4},"reset":true},)"
                               R"("userGameBucket":{"Name":"Nest","HappinessStepsCompleted":[true,true]},)"
                               R"("unknown":{"deep":[1]}})"));
    EXPECT_FALSE(loaded.HasErrors());
    EXPECT_EQ(loaded.user.id, "u-1");
    EXPECT_TRUE(loaded.user.maintenance);
    EXPECT_EQ(loaded.userGame.id, 77u);
    EXPECT_EQ(loaded.userGame.public_.level, 4);
    EXPECT_TRUE(loaded.userGame.reset);
    // As sent: the world holder, not the reply, decides what a missing key means.
    EXPECT_EQ(loaded.userGameBucketsJson, R"({"Name":"Nest","HappinessStepsCompleted":[true,true]})");

    // With the world's key missing altogether, the text is that of a default world. This differs
    // from a world that is present but lacks some keys, which is passed on without filling them
    // in.
    User_ bare = ReceiveUser(Reply(200, R"({"time":5})"));
    EXPECT_EQ(bare.userGameBucketsJson, Engine::Json::ToJson(TestWorld{}));

    // An empty body leaves the world text empty, not set to the default world, so the two cases
    // can be told apart.
    User_ noBody = ReceiveUser(Reply(200, ""), /*bytes=*/true);
    EXPECT_FALSE(noBody.HasErrors());
    EXPECT_EQ(noBody.userGameBucketsJson, "");
    EXPECT_EQ(noBody.time, 0u);
}

TEST(ReplyRecords, ASuccessfulReplyThatIsNotARecordIsAnErrorReply) {
    TestSupport::LogCapture log;
    // Not JSON, JSON that is not an object, and an object whose field has the wrong type.
    const std::string bodies[] = {"<html>502 Bad Gateway</html>", "[1,2]",
                                  R"({"user":"not a record","userAccount":5,"users":{}})"};
    // Each body goes through three record types. The last one has three mistyped fields, because
    // one wrong field alone need not concern every type.
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        User_ user = ReceiveUser(Reply(200, body));
        EXPECT_TRUE(user.HasErrors());
        // Code 0 is put in the list by the reader itself, since none of these bodies contains an
        // error code.
        EXPECT_EQ(user.errors, std::vector<std::int32_t>{0});
        EXPECT_EQ(user.userGameBucketsJson, "");
        EXPECT_TRUE(ReceivePlain<LoginData>(Reply(200, body)).HasErrors());
        EXPECT_TRUE(ReceivePlain<RecoveredUserData<TestPublic>>(Reply(200, body)).HasErrors());
    }
    EXPECT_TRUE(ReceiveUser(Reply(200, "")).HasErrors()); // a GET reply without its record is no user
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "Unreadable reply from the platform service (status 200)"));
    EXPECT_FALSE(log.AnyContains("502 Bad Gateway")); // bodies stay out of the log
}

TEST(ReplyRecords, TheMailboxReadsItsThreeMailTypesInOrder) {
    TestSupport::LogCapture log;
    // Five mails go in and three come out. Types 0, 1 and 6 are kept in the order sent, while mail
    // 12 with type 2 and mail 14 with nothing but a type are left out. One bad mail thus does not
    // cost the player the rest of the mailbox.
    MailboxData box = ReceivePlain<MailboxData>(Reply(200, R"({"mailItems":[
        {"created_on":1,"id":10,"sender":"a","data":{"mailType":0,"fromName":"Wren","friendPicUrl":"p","giftId":"_S001"}},
        {"created_on":2,"id":11,"sender":"b","data":{"mailType":1,"message":"Sorry","data":"_HC","amount":5}},
        {"created_on":3,"id":12,"sender":"c","data":{"mailType":2}},
        {"created_on":4,"id":13,"sender":"d","data":{"mailType":6,"c1":{"fromName":"Owl","messageText":"Hi","friendPicUrl":"q","giftID":"_F002"}}},
        {"id":14,"data":{"mailType":0}}
    ]})"));
    EXPECT_FALSE(box.HasErrors());
    // Fatal, because the lines below index the list.
    ASSERT_EQ(box.mailItems.size(), 3u);
    EXPECT_EQ(box.mailItems[0].MailType(), 0);
    EXPECT_EQ(box.mailItems[0].id, 10);
    // static_cast does no check at run time, so these casts rely on the order of the mails above:
    // type 0 has a social body, type 1 a support body and type 6 a coupon body.
    EXPECT_EQ(static_cast<const SocialMailBody&>(*box.mailItems[0].data).giftId, "_S001");
    const auto& support = static_cast<const SupportMailBody&>(*box.mailItems[1].data);
    EXPECT_EQ(support.amount, 5);
    EXPECT_EQ(support.data, "_HC");
    EXPECT_EQ(support.message, "Sorry");
    const auto& coupon = static_cast<const CouponMailBody&>(*box.mailItems[2].data);
    // Sender d belongs to mail 13, which moved up to index 2 when mail 12 was dropped.
    EXPECT_EQ(box.mailItems[2].sender, "d");
    ASSERT_EQ(coupon.coupons.size(), 2u); // "mailType" is a key of the object too, and gets an empty coupon
    EXPECT_EQ(coupon.coupons[0].first, "mailType");
    EXPECT_FALSE(coupon.coupons[0].second.fromName.has_value());
    EXPECT_EQ(coupon.coupons[1].first, "c1");
    EXPECT_EQ(coupon.coupons[1].second.giftId, "_F002");
    EXPECT_EQ(coupon.coupons[1].second.messageText, "Hi");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "A mail without its data"));

    MailboxData notJson = ReceivePlain<MailboxData>(Reply(200, "mail?"));
    // The mailbox reports an unreadable body with code 5, where the user record uses 0.
    EXPECT_EQ(notJson.errors, std::vector<std::int32_t>{5});
    EXPECT_TRUE(notJson.mailItems.empty());

    // A missing mailItems key means an empty mailbox, not an error.
    MailboxData empty = ReceivePlain<MailboxData>(Reply(200, "{}"));
    EXPECT_FALSE(empty.HasErrors());
    EXPECT_TRUE(empty.mailItems.empty());
}
