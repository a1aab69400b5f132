/*
 * Drives the mail manager through simulated frames and a scripted HTTP double, then checks the
 * gifts handed to the inventory, the mark-as-read requests sent, and the warnings or error events
 * raised. A test creates the device save first and the fixture second, runs frames until a mailbox
 * check goes out, and answers that request by its index. Mark requests are found as the ones that
 * follow the check in the list of sent requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ports/IItemReceiver.h"
#include "core/startup/LocalSaveManager.h"
#include "core/startup/MailManager.h"
#include "engine/io/AppFolders.h"
#include "engine/runtime/FrameLoop.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tests/core/services/ServiceFixtures.h"

namespace {

using namespace Quillmere;

struct Inventory : IItemReceiver {
    std::vector<QuantityTuple> received;
    void AddItem(const QuantityTuple& item) override { received.push_back(item); }
};

std::string SupportMail(int id, const std::string& item, int amount) {
    return R"({"created_on":1700000000,"id":)" + std::to_string(id) +
           R"(,"sender":"support","data":{"mailType":1,"message":"Sorry!","data":")" + item +
           R"(","amount":)" + std::to_string(amount) + "}}";
}
std::string SocialMail(int id) {
    return R"({"created_on":1700000000,"id":)" + std::to_string(id) +
           R"(,"sender":"friend","data":{"mailType":0,"fromName":"Pip","friendPicUrl":"","giftId":"_C001"}})";
}
std::string Mailbox(const std::vector<std::string>& mails) {
    std::string list;
    for (const std::string& mail : mails)
        list += (list.empty() ? "" : ",") + mail;
    return R"({"mailItems":[)" + list + "]}";
}

// The device-local save of one run; a new one reads what the run before it kept.
struct DeviceSave {
    TestSupport::TempDir folder;
    // Read before the constructor body replaces the path, so the destructor can put the old one
    // back.
    std::filesystem::path previous = Engine::AppFolders::PersistentDataPath();
    DeviceSave() { Engine::AppFolders::SetPersistentDataPath(folder.Path()); }
    ~DeviceSave() { Engine::AppFolders::SetPersistentDataPath(previous); }
};

struct Fixture : CoreServiceTests::PlatformFixture {
    TestSupport::LogCapture capture;
    // Members are destroyed in reverse order, so the mail manager goes before the inventory, host
    // and local save it was initialised with.
    Inventory inventory;
    Engine::RoutineHost host;
    LocalSaveManager localSave;
    MailManager mail;
    std::size_t checked = 0; // requests sent before the last check

    Fixture() {
        Engine::FrameLoop::Reset();
        LogIn();
        mail.Initialise(server, inventory, host, localSave);
    }
    ~Fixture() { Engine::FrameLoop::Reset(); }

    // Runs frames across the next 30-second mark; the check is the last request then.
    void RunToNextCheck() {
        const std::size_t before = http->sent.size();
        // 31 one-second frames are enough to cross a 30-second mark from any starting point. The
        // loop ends at the first new request, so the caller can answer it before time moves on.
        for (int i = 0; i < 31 && http->sent.size() == before; ++i)
            Engine::FrameLoop::RunFrame(1.0f);
        // A failed ASSERT leaves only this helper, not the calling test, and checked then keeps
        // its old value.
        ASSERT_EQ(http->sent.size(), before + 1);
        EXPECT_NE(http->Last().url.find("/mailbox"), std::string::npos);
        checked = http->sent.size() - 1;
    }
    std::vector<std::string> MarkBodies(std::size_t from) const {
        std::vector<std::string> bodies;
        for (std::size_t i = from; i < http->sent.size(); ++i)
            bodies.push_back(http->sent[i].request.body);
        return bodies;
    }
};

std::string MarkBody(int id) {
    return R"({ "platformTasks": { "mailItemRead": [{ "mail_item_id": )" + std::to_string(id) + " }]}}";
}

TEST(MailManager, ChecksEveryThirtySecondsFromInjection) {
    DeviceSave save;
    Fixture f;
    // This frame adds no time, so the 29 that follow reach 29 s, one short of the mark.
    Engine::FrameLoop::RunFrame(0.0f);
    for (int i = 0; i < 29; ++i)
        Engine::FrameLoop::RunFrame(1.0f);
    EXPECT_EQ(f.http->sent.size(), 1u); // the login only
    Engine::FrameLoop::RunFrame(1.0f);  // 30 s
    ASSERT_EQ(f.http->sent.size(), 2u);
    f.http->Answer(1, 200, Mailbox({}));
    for (int i = 0; i < 29; ++i)
        Engine::FrameLoop::RunFrame(1.0f);
    EXPECT_EQ(f.http->sent.size(), 2u);
    Engine::FrameLoop::RunFrame(1.0f); // 60 s
    EXPECT_EQ(f.http->sent.size(), 3u);
}

TEST(MailManager, PaysValidSupportGiftsInOrderAndMarksThem) {
    DeviceSave save;
    Fixture f;
    f.RunToNextCheck();
    // Only 11 and 15 are paid and marked. 12 is social, 13 names no known item and 14 has amount
    // 0; these three stay unmarked.
    f.http->Answer(f.checked, 200,
                   Mailbox({SupportMail(11, "_HC", 5), SocialMail(12), SupportMail(13, "not-an-item", 3),
                            SupportMail(14, "_C002", 0), SupportMail(15, "_S001", 2)}));

    EXPECT_EQ(f.inventory.received, (std::vector<QuantityTuple>{{"_HC", 5}, {"_S001", 2}}));
    EXPECT_EQ(f.MarkBodies(f.checked + 1), (std::vector<std::string>{MarkBody(11), MarkBody(15)}));
    EXPECT_TRUE(f.capture.Contains(Engine::LogLevel::Warning, "Support mail 13 names no valid gift"));
    EXPECT_TRUE(f.capture.Contains(Engine::LogLevel::Warning, "Support mail 14 names no valid gift"));
}

TEST(MailManager, AMailWhoseMarkingFailedIsMarkedAgainButNotPaidAgain) {
    DeviceSave save;
    Fixture f;
    int markErrors = 0;
    auto token =
        f.mail.OnErrorDuringMarkMailAsRead.SubscribeScoped([&](auto&, const auto&) { ++markErrors; });
    f.RunToNextCheck();
    f.http->Answer(f.checked, 200, Mailbox({SupportMail(21, "_HC", 5)}));
    // Request checked + 1 is the mark sent while the mailbox reply was handled. It fails here, so
    // the next mailbox reply lists 21 again.
    f.http->Answer(f.checked + 1, 500, "");
    EXPECT_EQ(markErrors, 1);
    EXPECT_TRUE(f.capture.Contains(Engine::LogLevel::Warning, "Marking mailbox as read has errors"));

    f.RunToNextCheck();
    f.http->Answer(f.checked, 200, Mailbox({SupportMail(21, "_HC", 5)}));

    EXPECT_EQ(f.inventory.received, (std::vector<QuantityTuple>{{"_HC", 5}}));
    EXPECT_EQ(f.MarkBodies(f.checked + 1), (std::vector<std::string>{MarkBody(21)}));
}

TEST(MailManager, AMailPaidInAnEarlierRunIsNotPaidAgain) {
    DeviceSave save;
    {
        // The first run has its own scope because it must be destroyed before the second fixture
        // starts, while the device save outlives both. Its mark request is never answered, so only
        // the saved state can tell the next run that 41 was paid.
        Fixture first;
        first.RunToNextCheck();
        first.http->Answer(first.checked, 200, Mailbox({SupportMail(41, "_HC", 5)}));
        EXPECT_EQ(first.inventory.received, (std::vector<QuantityTuple>{{"_HC", 5}}));
    } // the run ends before the mail is marked as read
    Fixture next;
    next.RunToNextCheck();
    next.http->Answer(next.checked, 200, Mailbox({SupportMail(41, "_HC", 5), SupportMail(42, "_HC", 1)}));
    // This inventory is new, so the missing 5 shows that 41 was skipped here, though it is still
    // marked again.
    EXPECT_EQ(next.inventory.received, (std::vector<QuantityTuple>{{"_HC", 1}}));
    EXPECT_EQ(next.MarkBodies(next.checked + 1), (std::vector<std::string>{MarkBody(41), MarkBody(42)}));
}

TEST(MailManager, AFailedCheckRaisesItsEventAndPaysNothing) {
    DeviceSave save;
    Fixture f;
    std::vector<int> statuses;
    auto token = f.mail.OnErrorCheckingMail.SubscribeScoped(
        [&](auto&, const CheckMailboxErrorEventArgs& e) { statuses.push_back(e.StatusCode()); });
    f.RunToNextCheck();
    // The body holds a gift that would be paid with status 200, so the empty inventory shows that
    // the status alone stops it.
    f.http->Answer(f.checked, 503, Mailbox({SupportMail(31, "_HC", 5)}));
    EXPECT_EQ(statuses, std::vector<int>{503});
    EXPECT_TRUE(f.inventory.received.empty());
    EXPECT_EQ(f.http->sent.size(), f.checked + 1);
}

} // namespace
