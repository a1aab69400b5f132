#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/device/ScriptedDeviceIdentity.h"
#include "engine/io/CurlHttpClient.h"
#include "engine/io/Files.h"
#include "platform/PlatformServer.h"
#include "platform/PlatformSettingsManager.h"
#include "support/LogCapture.h"
#include "support/MainQueuePump.h"
#include "support/TempDir.h"
#include "tools/platform-service/PlatformService.h"

namespace {

using namespace Tarnwick;

struct World {
    std::string Name = "fresh";
    int Coins = 0;
    std::vector<bool> HappinessStepsCompleted = {false, false};
    ROOSTEL_RECORD(World, Name, Coins, HappinessStepsCompleted)
};
struct Public {
    int level = 0;
    ROOSTEL_RECORD(Public, level)
};
using Server = PlatformServer<World, Public>;
using User_ = UserData<World, Public>;

class Global : public IGlobalSettings {
public:
    bool SimulateIOSBuild() const override { return false; }
    bool OverrideLanguage() const override { return false; }
    void SetOverrideLanguage(bool) override {}
    Engine::SystemLanguage Language() const override { return Engine::SystemLanguage::English; }
    void SetLanguage(Engine::SystemLanguage) override {}
    std::string FyberAndroidAppID() const override { return ""; }
    std::string FyberAndroidSecurityToken() const override { return ""; }
    std::string FyberIOSAppID() const override { return ""; }
    std::string FyberIOSSecurityToken() const override { return ""; }
    std::string FyberAmazonAppID() const override { return ""; }
    std::string FyberAmazonSecurityToken() const override { return ""; }
    int BuildNumber() const override { return 3; }
};

// Runs one call and pumps the main-thread queue until its reply record arrives.
template <class Record, class Call> Record Await(Call call) {
    std::optional<Record> reply;
    int calls = 0;
    call([&](Record& r) {
        ++calls;
        reply = r;
    });
    EXPECT_TRUE(TestSupport::PumpMainQueueUntil([&] { return reply.has_value(); }));
    Engine::MainThreadQueue::Main().Drain();
    EXPECT_EQ(calls, 1);
    return reply.value_or(Record{});
}

Engine::HttpResponse Raw(Engine::IHttpClient& http, Engine::HttpRequest request) {
    std::optional<Engine::HttpResponse> response;
    http.Send(std::move(request), [&](Engine::HttpResponse r) { response = std::move(r); });
    EXPECT_TRUE(TestSupport::PumpMainQueueUntil([&] { return response.has_value(); }));
    return response.value_or(Engine::HttpResponse{});
}

struct Fixture {
    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    std::unique_ptr<Tools::PlatformService> service;
    std::shared_ptr<Engine::CurlHttpClient> http = std::make_shared<Engine::CurlHttpClient>();
    Engine::ScriptedDeviceIdentity device;
    std::unique_ptr<Server> client;

    Fixture() {
        Engine::Files::WriteTextAtomic(folder.Path() / "content" / "_manifest.json", R"({"Items":[]})");
        Tools::PlatformService::Options options;
        options.dataDir = folder.Path() / "data";
        options.contentDir = folder.Path() / "content";
        service = std::make_unique<Tools::PlatformService>(options);
        EXPECT_TRUE(service->Start());
        client = std::make_unique<Server>(service->Address(), "roostel", http, device);
    }

    LoginData LogInAsGuest(const std::string& deviceId) {
        LoginData login = Await<LoginData>([&](auto cb) {
            client->Login(deviceId, std::nullopt, std::nullopt, Constants::AccountTypes::GUEST, std::nullopt,
                          cb);
        });
        client->AccessToken = login.access_token;
        return login;
    }
};

} // namespace

TEST(PlatformServiceLoopback, SettingsLoginAndAWorldSavedAndLoadedBack) {
    Fixture f;
    JsonData settings = Await<JsonData>([&](auto cb) { f.client->GetSettings(cb); });
    ASSERT_FALSE(settings.HasErrors());
    Global global;
    PlatformSettingsManager manager;
    manager.Initialize(global, f.device);
    manager.Data = Engine::Json::FromJson<PlatformSettingsData>(settings.jsonString);
    ASSERT_TRUE(manager.Data);
    const auto endPoint = manager.GetDLCEndPoint();
    ASSERT_EQ(endPoint, f.service->Address() + "/content/latest");
    Engine::HttpRequest manifest;
    manifest.url = *endPoint + "/_manifest.json";
    EXPECT_EQ(Raw(*f.http, manifest).body, R"({"Items":[]})");
    manifest.url = *endPoint + "/../data/platform-service.sqlite";
    EXPECT_EQ(Raw(*f.http, manifest).statusCode, 404);

    LoginData login = f.LogInAsGuest("device-aaaa-0001");
    ASSERT_FALSE(login.HasErrors());
    EXPECT_EQ(login.userAccount.account_type, static_cast<int>(Constants::AccountTypes::GUEST));
    EXPECT_FALSE(login.access_token.empty());

    User_ fresh = Await<User_>([&](auto cb) { f.client->GetUser(cb); });
    ASSERT_FALSE(fresh.HasErrors());
    EXPECT_EQ(fresh.userGameBucketsJson, Engine::Json::ToJson(World{}));

    World world{"Tree house", 12, {true, false, true}};
    UserGame<Public> game = fresh.userGame;
    game.public_.level = 4;
    game.gdpr_acceptance = true;
    User_ saved = Await<User_>([&](auto cb) { f.client->SaveUser(nullptr, &game, &world, true, cb); });
    ASSERT_FALSE(saved.HasErrors());
    EXPECT_EQ(saved.userGameBucketsJson, Engine::Json::ToJson(world));

    User_ loaded = Await<User_>([&](auto cb) { f.client->GetUser(cb); });
    ASSERT_FALSE(loaded.HasErrors());
    EXPECT_EQ(loaded.userGameBucketsJson, Engine::Json::ToJson(world)); // three steps, not five
    EXPECT_EQ(loaded.userGame.public_.level, 4);
    EXPECT_TRUE(loaded.userGame.gdpr_acceptance);
    EXPECT_EQ(loaded.userGame.id, fresh.userGame.id);

    EXPECT_FALSE(f.log.AnyContains(login.access_token));
    EXPECT_FALSE(f.log.AnyContains("device-aaaa-0001"));
}

TEST(PlatformServiceLoopback, CredentialsDevicesAndMalformedBodiesAreChecked) {
    Fixture f;
    f.LogInAsGuest("device-bbbb-0002");
    f.LogInAsGuest("device-aaaa-0001");
    const std::string token = *f.client->AccessToken;

    f.client->AccessToken = "not-a-token";
    User_ refused = Await<User_>([&](auto cb) { f.client->GetUser(cb); });
    EXPECT_EQ(refused.StatusCode, 401);
    EXPECT_TRUE(refused.HasErrors());

    Server otherDevice(f.service->Address(), "roostel", f.http, f.device); // a token is bound to its device
    Await<LoginData>([&](auto cb) {
        otherDevice.Login("device-bbbb-0002", std::nullopt, std::nullopt, Constants::AccountTypes::GUEST,
                          std::nullopt, cb);
    });
    otherDevice.AccessToken = token;
    EXPECT_EQ(Await<User_>([&](auto cb) { otherDevice.GetUser(cb); }).StatusCode, 401);

    RecoveredUserData<Public> recovered =
        Await<RecoveredUserData<Public>>([&](auto cb) { f.client->RecoverUser("device-aaaa-0001", cb); });
    ASSERT_EQ(recovered.users.size(), 1u);
    EXPECT_EQ(recovered.users[0].userAccount.account_id, "device-aaaa-0001");
    EXPECT_TRUE(Await<RecoveredUserData<Public>>([&](auto cb) {
                    f.client->RecoverUser("device-cccc-0003", cb);
                }).users.empty());

    for (const char* path : {"/roostel/api/loginNative", "/roostel/api/user", "/roostel/api/hc/spend"}) {
        Engine::HttpRequest bad;
        bad.method = "POST";
        bad.url = f.service->Address() + path;
        bad.headers = {{"device-id", "device-aaaa-0001"}, {"Authorization", "Bearer " + token}};
        bad.body = "{not json";
        Engine::HttpResponse reply = Raw(*f.http, bad);
        EXPECT_EQ(reply.statusCode, 200) << path;
        EXPECT_EQ(reply.body, R"({"errors":[16]})") << path;
    }
}

TEST(PlatformServiceLoopback, EveryOtherCallIsAnswered) {
    Fixture f;
    f.LogInAsGuest("device-aaaa-0001");
    const auto userId = Await<User_>([&](auto cb) { f.client->GetUser(cb); }).userGame.id;

    f.service->Store().AddMail(userId, "support",
                               R"({"mailType":1,"message":"Sorry","data":"_HC","amount":5})", 10);
    MailboxData mail = Await<MailboxData>([&](auto cb) { f.client->CheckMailbox(cb); });
    ASSERT_EQ(mail.mailItems.size(), 1u);
    EXPECT_EQ(mail.mailItems[0].MailType(), 1);
    EXPECT_FALSE(
        Await<EmptyData>([&](auto cb) { f.client->MarkAsRead(mail.mailItems[0].id, cb); }).HasErrors());
    EXPECT_TRUE(Await<MailboxData>([&](auto cb) { f.client->CheckMailbox(cb); }).mailItems.empty());
    EXPECT_EQ(Await<EmptyData>([&](auto cb) { f.client->MarkAsRead(999, cb); }).errors,
              std::vector<std::int32_t>{5});

    IAPConfirmationData purchase;
    purchase.transactionId = "t-1";
    purchase.sku = "pack_small";
    IAPData confirmed = Await<IAPData>([&](auto cb) { f.client->ConfirmIAP(purchase, cb); });
    EXPECT_FALSE(confirmed.HasErrors());
    EXPECT_EQ(confirmed.sku, "pack_small");
    EXPECT_EQ(Await<IAPData>([&](auto cb) { f.client->ConfirmIAP(purchase, cb); }).errors,
              std::vector<std::int32_t>{39});

    HCTransactionData start =
        Await<HCTransactionData>([&](auto cb) { f.client->InitialiseHCBalance("start", 100, cb); });
    EXPECT_EQ(start.current_hc, 100);
    HCTransactionData spent = Await<HCTransactionData>(
        [&](auto cb) { f.client->SpendHC("_F001", 5, 1, start.hc_transaction_id, cb); });
    EXPECT_EQ(spent.current_hc, 95);
    EXPECT_EQ(Await<HCTransactionData>([&](auto cb) {
                  f.client->AddHC("gift", 5, start.hc_transaction_id, cb);
              }).errors,
              std::vector<std::int32_t>{29});
    EXPECT_EQ(Await<HCTransactionData>([&](auto cb) { f.client->AddHC("gift", 5, cb); }).current_hc, 100);

    UserAccountStruct facebook{"", 2, "fb-1", "Robin"};
    EXPECT_FALSE(Await<EmptyData>([&](auto cb) { f.client->AddAccount(facebook, cb); }).HasErrors());
    EXPECT_TRUE(Await<SubscriptionData>([&](auto cb) {
                    f.client->SubcribeToNewsletter("a@b.example", "en", cb);
                }).success);
    EXPECT_EQ(Await<SessionData>([&](auto cb) { f.client->GetSession(cb); }).version, 1);

    f.client->CloseIAPTransaction("t-1");
    f.client->LogError(ErrorLog(1, 2, "boom", "", "", "", "b", false, "m", ""));
    EXPECT_TRUE(TestSupport::PumpMainQueueUntil([&] { return f.service->Store().ErrorLogCount() == 1; }));
}

TEST(PlatformServiceLoopback, ARequestToAClosedPortCompletesOnceWithAnError) {
    TestSupport::LogCapture log;
    auto http = std::make_shared<Engine::CurlHttpClient>();
    Engine::ScriptedDeviceIdentity device;
    int port = 0;
    {
        Tools::PlatformService service(Tools::PlatformService::Options{});
        ASSERT_TRUE(service.Start());
        port = service.Port();
    } // stopped: nothing listens there any more
    Server client("http://127.0.0.1:" + std::to_string(port), "roostel", http, device);
    JsonData reply = Await<JsonData>([&](auto cb) { client.GetSettings(cb); });
    EXPECT_EQ(reply.StatusCode, 0);
    EXPECT_TRUE(reply.HasErrors());
    EXPECT_EQ(Engine::MainThreadQueue::Main().Drain(), 0u);
}

TEST(PlatformServiceLoopback, TheProgramPrintsItsAddressKeepsItsDataAndStopsCleanly) {
    TestSupport::LogCapture log;
    TestSupport::TempDir data;
    auto http = std::make_shared<Engine::CurlHttpClient>();
    Engine::ScriptedDeviceIdentity device;

    auto runOnce = [&](auto&& use) {
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string folder = data.Path().string();
            execl(PLATFORM_SERVICE_BINARY, PLATFORM_SERVICE_BINARY, "--port", "0", "--data", folder.c_str(),
                  nullptr);
            _exit(127);
        }
        close(out[1]);
        FILE* lines = fdopen(out[0], "r");
        char first[256] = {};
        const bool printed = std::fgets(first, sizeof first, lines) != nullptr;
        std::string address = first;
        if (!address.empty() && address.back() == '\n') address.pop_back();
        if (printed) use(address);
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
        fclose(lines);
        ASSERT_TRUE(printed);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    };

    runOnce([&](const std::string& address) {
        EXPECT_EQ(address.rfind("http://127.0.0.1:", 0), 0u);
        Server client(address, "roostel", http, device);
        LoginData login = Await<LoginData>([&](auto cb) {
            client.Login("device-dddd-0004", std::nullopt, std::nullopt, Constants::AccountTypes::GUEST,
                         std::nullopt, cb);
        });
        EXPECT_FALSE(login.HasErrors());
    });
    runOnce([&](const std::string& address) {
        Server client(address, "roostel", http, device);
        auto recovered =
            Await<RecoveredUserData<Public>>([&](auto cb) { client.RecoverUser("device-dddd-0004", cb); });
        EXPECT_EQ(recovered.users.size(), 1u);
    });
}
