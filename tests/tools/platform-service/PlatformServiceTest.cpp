/*
 * Tests the platform service end to end over loopback, inside this process or as a separate
 * program. A test typically logs in through the game's client, then drives the service with client
 * calls (Await), hand-built HTTP requests (Raw, Post) or bare TCP (Peer). It checks the replies
 * and often the service's Store too, so that a refused call is seen to have changed nothing.
 * Replies land on the main-thread queue, so waiting means pumping that queue. The login comes
 * first because its token and device id go out with the signed-in calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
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
#include "tests/platform/PlatformTestDoubles.h"
#include "tools/platform-service/JsonText.h"
#include "tools/platform-service/PlatformService.h"

namespace {

using namespace Tarnwick;

struct World {
    std::string Name = "fresh";
    int Coins = 0;
    // Two steps by default, so a loader that appended to the default instead of replacing it would
    // turn three saved steps into five.
    std::vector<bool> HappinessStepsCompleted = {false, false};
    ROOSTEL_RECORD(World, Name, Coins, HappinessStepsCompleted)
};
struct Public {
    int level = 0;
    ROOSTEL_RECORD(Public, level)
};
using Server = PlatformServer<World, Public>;
using User_ = UserData<World, Public>;

// Runs one call and pumps the main-thread queue until its reply record arrives.
template <class Record, class Call> Record Await(Call call) {
    // Filled by the callback, which works on a copy of the record because the reference it gets
    // need not outlive the call.
    std::optional<Record> reply;
    int calls = 0;
    call([&](Record& r) {
        ++calls;
        reply = r;
    });
    EXPECT_TRUE(TestSupport::PumpMainQueueUntil([&] { return reply.has_value(); }));
    // Runs whatever is still queued after the first reply, so that a callback delivered twice
    // shows up in the count below.
    Engine::MainThreadQueue::Main().Drain();
    EXPECT_EQ(calls, 1);
    // On a timeout the expectation above has already failed; a default record lets the test go on
    // without reading an empty optional.
    return reply.value_or(Record{});
}

// Sends a request as it stands and waits for its reply, without the record parsing of the client.
// A timeout fails the test and answers a default response.
Engine::HttpResponse Raw(Engine::IHttpClient& http, Engine::HttpRequest request) {
    std::optional<Engine::HttpResponse> response;
    http.Send(std::move(request), [&](Engine::HttpResponse r) { response = std::move(r); });
    EXPECT_TRUE(TestSupport::PumpMainQueueUntil([&] { return response.has_value(); }));
    return response.value_or(Engine::HttpResponse{});
}

// One running service with a client pointed at it. Members are destroyed in reverse order, so the
// client goes first, then the device and HTTP client it was built with, then the service, and the
// temporary folder only after the service that keeps its data there.
struct Fixture {
    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    std::unique_ptr<Tools::PlatformService> service;
    std::shared_ptr<Engine::CurlHttpClient> http = std::make_shared<Engine::CurlHttpClient>();
    Engine::ScriptedDeviceIdentity device;
    std::unique_ptr<Server> client;
    // Post sends this beside the token, and the service ties a token to its device, so the two
    // must come from the same login.
    std::string deviceId; // of the last guest login

    // Runs `adjust` on the options before the service is built from them; an empty function leaves
    // them as they are. The manifest is written before the start, so content can be served from
    // the first request on.
    explicit Fixture(const std::function<void(Tools::PlatformService::Options&)>& adjust = {}) {
        Engine::Files::WriteTextAtomic(folder.Path() / "content" / "_manifest.json", R"({"Items":[]})");
        Tools::PlatformService::Options options;
        options.dataDir = folder.Path() / "data";
        options.contentDir = folder.Path() / "content";
        if (adjust) adjust(options);
        service = std::make_unique<Tools::PlatformService>(options);
        EXPECT_TRUE(service->Start());
        client = std::make_unique<Server>(service->Address(), "roostel", http, device);
    }

    LoginData LogInAsGuest(const std::string& deviceId) {
        LoginData login = Await<LoginData>([&](auto cb) {
            client->Login(deviceId, std::nullopt, std::nullopt, Constants::AccountTypes::GUEST, std::nullopt,
                          cb);
        });
        // Later calls on `client` act for this user. Logging in again with another device id
        // switches the fixture to that user.
        client->AccessToken = login.access_token;
        this->deviceId = deviceId;
        return login;
    }

    // Asks the service for the signed-in user, so it needs a login first.
    std::int64_t UserId() {
        return Await<User_>([&](auto cb) { client->GetUser(cb); }).userGame.id;
    }

    // A call with a body the client would never send, as the client's session when `signedIn`.
    Engine::HttpResponse Post(const std::string& path, std::string body, bool signedIn = true) {
        Engine::HttpRequest request;
        request.method = "POST";
        request.url = service->Address() + path;
        request.headers = {{"Content-Type", "application/json"}};
        if (signedIn) {
            request.headers.emplace_back("device-id", deviceId);
            // Dereferences an optional that a login fills, so a signed-in Post must come after
            // LogInAsGuest.
            request.headers.emplace_back("Authorization", "Bearer " + *client->AccessToken);
        }
        request.body = std::move(body);
        return Raw(*http, std::move(request));
    }
};

// A bare TCP peer, for peers that behave as no HTTP client does.
class Peer {
public:
    explicit Peer(int port) : _fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    // Closing the socket here is what ends the connection, so a test keeps a connection open by
    // keeping its Peer alive. Copying is ruled out because two copies would close the same
    // descriptor.
    ~Peer() { close(_fd); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool Send(std::string_view text) {
        // MSG_NOSIGNAL makes a send on a connection the service has closed fail with an error;
        // without it SIGPIPE would end the whole test program. A partial send counts as a failure.
        return send(_fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // Reads what arrives within `wait`; false once the service has closed the connection.
    bool Read(std::chrono::milliseconds wait) {
        pollfd ready{_fd, POLLIN, 0};
        // A timeout means only that nothing has come yet, so it answers true like a read that got
        // data.
        if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return true;
        char bytes[4096];
        // An end of stream gives 0 and a reset gives -1; both count as closed. One call takes at
        // most 4096 bytes, so callers loop until they have what they need.
        const ssize_t n = recv(_fd, bytes, sizeof bytes, 0);
        if (n > 0) received.append(bytes, static_cast<std::size_t>(n));
        return n > 0;
    }
    bool HasReplyHead() const { return received.find("\r\n\r\n") != std::string::npos; }
    // The head and as much body as it announces.
    bool HasWholeReply() const {
        // Looks at the first reply in `received` only, so clear that before waiting for another on
        // the same connection. The length is parsed only once the blank line is there: a head
        // ending at offset 80 with a length of 20 is whole at 80 + 4 + 20 = 104 bytes.
        const std::size_t head = received.find("\r\n\r\n");
        const std::size_t length = received.find("Content-Length: ");
        return head != std::string::npos && length != std::string::npos &&
               received.size() >= head + 4 + std::stoul(received.substr(length + 16));
    }

    std::string received;

private:
    int _fd;
};

// The status codes of the replies (interim ones too) in `received`, in order.
std::vector<std::string> StatusesOf(const std::string& received) {
    std::vector<std::string> statuses;
    // The pattern ends in a space, and the three characters after its nine are the code: "HTTP/1.1
    // 200 OK" gives "200". Bodies are searched as well, so a body holding the same text would add
    // an entry.
    for (std::size_t at = received.find("HTTP/1.1 "); at != std::string::npos;
         at = received.find("HTTP/1.1 ", at + 1))
        statuses.push_back(received.substr(at + 9, 3));
    return statuses;
}

// Builds `depth` objects inside one another around a 1: a depth of 2 gives {"a":{"a":1}}, and 0
// gives a bare 1.
std::string NestedObjects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"a\":";
    return text + "1" + std::string(static_cast<std::size_t>(depth), '}');
}

} // namespace

// Follows a client's first session: the settings name the content address, content is fetched from
// there, a guest logs in, and a world is saved and read back.
TEST(PlatformServiceLoopback, SettingsLoginAndAWorldSavedAndLoadedBack) {
    Fixture f;
    JsonData settings = Await<JsonData>([&](auto cb) { f.client->GetSettings(cb); });
    ASSERT_FALSE(settings.HasErrors());
    PlatformTests::TestGlobalSettings global;
    global.buildNumber = 3;
    PlatformSettingsManager manager;
    manager.Initialize(global, f.device);
    // Hands the settings text to the manager as a game would, so the content address checked below
    // is the one the manager derives from the service's own reply.
    manager.Data = Engine::Json::FromJson<PlatformSettingsData>(settings.jsonString);
    ASSERT_TRUE(manager.Data);
    const auto endPoint = manager.GetDLCEndPoint();
    ASSERT_EQ(endPoint, f.service->Address() + "/content/latest");
    Engine::HttpRequest manifest;
    manifest.url = *endPoint + "/_manifest.json";
    EXPECT_EQ(Raw(*f.http, manifest).body, R"({"Items":[]})");
    // Data and content are sibling folders in the fixture, so relative to the content folder this
    // path names a file in the data folder. It must not be found.
    manifest.url = *endPoint + "/../data/platform-service.sqlite";
    EXPECT_EQ(Raw(*f.http, manifest).statusCode, 404);

    LoginData login = f.LogInAsGuest("device-aaaa-0001");
    ASSERT_FALSE(login.HasErrors());
    EXPECT_EQ(login.userAccount.account_type, static_cast<int>(Constants::AccountTypes::GUEST));
    EXPECT_FALSE(login.access_token.empty());

    User_ fresh = Await<User_>([&](auto cb) { f.client->GetUser(cb); });
    ASSERT_FALSE(fresh.HasErrors());
    // A user who has saved nothing yet gets a world equal to the default one.
    EXPECT_EQ(fresh.userGameBucketsJson, Engine::Json::ToJson(World{}));

    World world{"Tree house", 12, {true, false, true}};
    // Starts from the game record the service sent, so the save changes just the two fields set
    // below and keeps the rest, such as the id.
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

    // Neither the token nor the device id may reach the log, since either helps to speak for the
    // user.
    EXPECT_FALSE(f.log.AnyContains(login.access_token));
    EXPECT_FALSE(f.log.AnyContains("device-aaaa-0001"));
}

TEST(PlatformServiceLoopback, CredentialsDevicesAndMalformedBodiesAreChecked) {
    Fixture f;
    // Gives the second device an account of its own. The login after it replaces the client's
    // token, so `token` below belongs to device-aaaa-0001.
    f.LogInAsGuest("device-bbbb-0002");
    f.LogInAsGuest("device-aaaa-0001");
    const std::string token = *f.client->AccessToken;

    f.client->AccessToken = "not-a-token";
    User_ refused = Await<User_>([&](auto cb) { f.client->GetUser(cb); });
    EXPECT_EQ(refused.StatusCode, 401);
    EXPECT_TRUE(refused.HasErrors());

    Server otherDevice(f.service->Address(), "roostel", f.http, f.device); // a token is bound to its device
    // The reply is dropped. The login makes this client speak for device-bbbb-0002, so the token
    // it is given next comes from the wrong device.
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
    // A device nobody has logged in from gives an empty list of users.
    EXPECT_TRUE(Await<RecoveredUserData<Public>>([&](auto cb) {
                    f.client->RecoverUser("device-cccc-0003", cb);
                }).users.empty());

    // The credentials sent along are valid, so it is the body that gets refused. The refusal is an
    // HTTP 200 with the error code in the JSON, unlike the 401 for a bad token.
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

// Walks through mail, purchases, hard currency, accounts, the newsletter, the session and error
// logs in one login. The order matters within a group, as later steps build on the state left by
// earlier ones.
TEST(PlatformServiceLoopback, EveryOtherCallIsAnswered) {
    Fixture f;
    f.LogInAsGuest("device-aaaa-0001");
    const auto userId = Await<User_>([&](auto cb) { f.client->GetUser(cb); }).userGame.id;

    // Put straight into the store, as the test sends no mail through the client.
    f.service->Store().AddMail(userId, "support",
                               R"({"mailType":1,"message":"Sorry","data":"_HC","amount":5})", 10);
    MailboxData mail = Await<MailboxData>([&](auto cb) { f.client->CheckMailbox(cb); });
    ASSERT_EQ(mail.mailItems.size(), 1u);
    EXPECT_EQ(mail.mailItems[0].MailType(), 1);
    EXPECT_FALSE(
        Await<EmptyData>([&](auto cb) { f.client->MarkAsRead(mail.mailItems[0].id, cb); }).HasErrors());
    // Mail marked as read is no longer listed.
    EXPECT_TRUE(Await<MailboxData>([&](auto cb) { f.client->CheckMailbox(cb); }).mailItems.empty());
    // No mail has the id 999, so marking it answers an error instead of passing silently.
    EXPECT_EQ(Await<EmptyData>([&](auto cb) { f.client->MarkAsRead(999, cb); }).errors,
              std::vector<std::int32_t>{5});

    IAPConfirmationData purchase;
    purchase.transactionId = "t-1";
    purchase.sku = "pack_small";
    IAPData confirmed = Await<IAPData>([&](auto cb) { f.client->ConfirmIAP(purchase, cb); });
    EXPECT_FALSE(confirmed.HasErrors());
    EXPECT_EQ(confirmed.sku, "pack_small");
    // Its buyer may confirm it again until it is closed; then it is consumed.
    EXPECT_FALSE(Await<IAPData>([&](auto cb) { f.client->ConfirmIAP(purchase, cb); }).HasErrors());
    f.client->CloseIAPTransaction("t-1"); // its reply is ignored: ask until the close has landed
    std::vector<std::int32_t> errors;
    // The close and the next confirmation may overtake one another, so confirmations that still
    // succeed are repeated. The loop ends at the first error or after 200 attempts, which keeps a
    // lost close from hanging the test.
    for (int attempt = 0; attempt < 200 && errors.empty(); ++attempt)
        errors = Await<IAPData>([&](auto cb) { f.client->ConfirmIAP(purchase, cb); }).errors;
    EXPECT_EQ(errors, std::vector<std::int32_t>{39});

    HCTransactionData start =
        Await<HCTransactionData>([&](auto cb) { f.client->InitialiseHCBalance("start", 100, cb); });
    EXPECT_EQ(start.current_hc, 100);
    HCTransactionData spent = Await<HCTransactionData>(
        [&](auto cb) { f.client->SpendHC("_F001", 5, 1, start.hc_transaction_id, cb); });
    EXPECT_EQ(spent.current_hc, 95);
    // The spend has moved the balance on from `start`, so a change based on that older transaction
    // id is refused.
    EXPECT_EQ(Await<HCTransactionData>([&](auto cb) {
                  f.client->AddHC("gift", 5, start.hc_transaction_id, cb);
              }).errors,
              std::vector<std::int32_t>{29});
    // Without a transaction id the gift is accepted: 95 + 5 = 100. Had the refused gift counted as
    // well, this would be 105.
    EXPECT_EQ(Await<HCTransactionData>([&](auto cb) { f.client->AddHC("gift", 5, cb); }).current_hc, 100);

    UserAccountStruct facebook{"", 2, "fb-1", "Robin"};
    EXPECT_FALSE(Await<EmptyData>([&](auto cb) { f.client->AddAccount(facebook, cb); }).HasErrors());
    EXPECT_TRUE(Await<SubscriptionData>([&](auto cb) {
                    f.client->SubcribeToNewsletter("a@b.example", "en", cb);
                }).success);
    EXPECT_EQ(Await<SessionData>([&](auto cb) { f.client->GetSession(cb); }).version, 1);

    // This call takes no callback, so the store is watched until the log entry arrives.
    f.client->LogError(ErrorLog(1, 2, "boom", "", "", "", "b", false, "m", ""));
    EXPECT_TRUE(TestSupport::PumpMainQueueUntil([&] { return f.service->Store().ErrorLogCount() == 1; }));
}

TEST(PlatformServiceLoopback, ARequestToAClosedPortCompletesOnceWithAnError) {
    TestSupport::LogCapture log;
    auto http = std::make_shared<Engine::CurlHttpClient>();
    Engine::ScriptedDeviceIdentity device;
    // A service is started just to learn a port that was free a moment ago; the scope below ends
    // it before the client connects.
    int port = 0;
    {
        Tools::PlatformService service(Tools::PlatformService::Options{});
        ASSERT_TRUE(service.Start());
        port = service.Port();
    } // stopped: nothing listens there any more
    Server client("http://127.0.0.1:" + std::to_string(port), "roostel", http, device);
    JsonData reply = Await<JsonData>([&](auto cb) { client.GetSettings(cb); });
    // No HTTP reply came, so there is no status to report and the failure shows in the errors
    // alone.
    EXPECT_EQ(reply.StatusCode, 0);
    EXPECT_TRUE(reply.HasErrors());
    // Await has already drained the queue and counted one callback; nothing may have been queued
    // since.
    EXPECT_EQ(Engine::MainThreadQueue::Main().Drain(), 0u);
}

// Runs the service program on `folder` until `use` is done with its address, then ends it with
// `signal`; answers its wait status.
template <class Use> int RunServiceProgram(const std::filesystem::path& folder, int signal, Use&& use) {
    // The child writes its standard output into this pipe, and the parent reads the address from
    // its first line.
    int out[2];
    EXPECT_EQ(pipe(out), 0);
    const pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        // After dup2 standard output holds its own copy of the write end, so both pipe descriptors
        // can go.
        close(out[0]);
        close(out[1]);
        execl(PLATFORM_SERVICE_BINARY, PLATFORM_SERVICE_BINARY, "--port", "0", "--data", folder.c_str(),
              nullptr);
        // Reached only if the program could not be started. _exit skips the exit handlers and
        // buffered output that the child inherited from the test process.
        _exit(127);
    }
    // The parent must give up its write end: while it is open, a child that dies without printing
    // would leave fgets waiting for an end of file that cannot come.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char first[256] = {};
    const bool printed = std::fgets(first, sizeof first, lines) != nullptr;
    std::string address = first;
    if (!address.empty() && address.back() == '\n') address.pop_back();
    // Without an address there is nothing to talk to, but the child is still signalled and reaped
    // below, and the missing line is reported after that.
    if (printed) use(address);
    kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    // Closed only after the child has ended, so that a late line of output does not meet a broken
    // pipe and change how the child exits.
    fclose(lines);
    EXPECT_TRUE(printed);
    return status;
}

TEST(PlatformServiceLoopback, TheProgramPrintsItsAddressKeepsItsDataAndStopsCleanly) {
    TestSupport::LogCapture log;
    TestSupport::TempDir data;
    auto http = std::make_shared<Engine::CurlHttpClient>();
    Engine::ScriptedDeviceIdentity device;

    // Both runs share the data folder and nothing else of the service. A clean stop means the
    // program handled SIGTERM and returned 0; if the signal itself had ended it, WIFEXITED would
    // be false.
    auto runOnce = [&](auto&& use) {
        const int status = RunServiceProgram(data.Path(), SIGTERM, use);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    };

    runOnce([&](const std::string& address) {
        // rfind from position 0 matches only at the start, so this asks whether the address begins
        // with the loopback prefix.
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
        // Another process answers here, so the user created in the first run can come only from
        // the data folder.
        auto recovered =
            Await<RecoveredUserData<Public>>([&](auto cb) { client.RecoverUser("device-dddd-0004", cb); });
        EXPECT_EQ(recovered.users.size(), 1u);
    });
}

// A save the service has acknowledged is on the disk: killed at once, the service has it next time.
TEST(PlatformServiceLoopback, AnAcknowledgedSaveOutlivesTheServiceKilledRightAfter) {
    TestSupport::LogCapture log;
    TestSupport::TempDir data;
    auto http = std::make_shared<Engine::CurlHttpClient>();
    Engine::ScriptedDeviceIdentity device;
    const World world{"Kept", 77, {true, true}};
    // Answers success as a value because the ASSERT macros work only in functions that return
    // nothing; the callers assert on it instead.
    const auto logIn = [&](Server& client) {
        LoginData login = Await<LoginData>([&](auto cb) {
            client.Login("device-eeee-0005", std::nullopt, std::nullopt, Constants::AccountTypes::GUEST,
                         std::nullopt, cb);
        });
        client.AccessToken = login.access_token;
        return !login.HasErrors();
    };

    // SIGKILL cannot be handled, so no shutdown code gets to write anything out: what the next run
    // finds was stored by the time the save was answered. An ASSERT that fails in here leaves only
    // the lambda, and the child is still killed and reaped.
    const int killed = RunServiceProgram(data.Path(), SIGKILL, [&](const std::string& address) {
        Server client(address, "roostel", http, device);
        ASSERT_TRUE(logIn(client));
        UserGame<Public> game;
        User_ saved = Await<User_>([&](auto cb) { client.SaveUser(nullptr, &game, &world, true, cb); });
        EXPECT_FALSE(saved.HasErrors());
    });
    // Shows that the signal ended the program, and that it had not already stopped by itself.
    EXPECT_TRUE(WIFSIGNALED(killed));
    RunServiceProgram(data.Path(), SIGTERM, [&](const std::string& address) {
        Server client(address, "roostel", http, device);
        ASSERT_TRUE(logIn(client));
        User_ loaded = Await<User_>([&](auto cb) { client.GetUser(cb); });
        EXPECT_EQ(loaded.userGameBucketsJson, Engine::Json::ToJson(world));
    });
}

// The shapes that once broke the service, each with what the service must do with it.
TEST(PlatformServiceLoopback, BodiesNestedPastTheLimitAreRefusedAndStoreNothing) {
    Fixture f;
    f.LogInAsGuest("device-aaaa-0001");
    const std::int64_t userId = f.UserId();
    const int limit = Tools::JsonText::kMaxDepth;
    // The depth counts the outermost object too, so the nested part is built one shallower: a body
    // of depth 3 wraps NestedObjects(2). The cases sit on the limit, one past it, and far beyond
    // it.
    struct Case {
        int depth; // of the whole body
        bool kept;
    } cases[] = {{limit, true}, {limit + 1, false}, {100'000, false}};
    for (const Case& c : cases) {
        // Counted afresh in each round, since the accepted case adds an entry.
        const std::size_t logs = f.service->Store().ErrorLogCount();
        Engine::HttpResponse reply =
            f.Post("/roostel/api/log", "{\"code\":1,\"x\":" + NestedObjects(c.depth - 1) + "}", false);
        EXPECT_EQ(reply.statusCode, 200) << c.depth;
        EXPECT_EQ(reply.body, c.kept ? R"({"errors":[]})" : R"({"errors":[16]})") << c.depth;
        EXPECT_EQ(f.service->Store().ErrorLogCount(), logs + (c.kept ? 1 : 0)) << c.depth;

        // Taken before the save, so a refused body can be shown to leave the world of the round
        // before in place.
        const auto world = f.service->Store().LoadWorld(userId);
        reply = f.Post("/roostel/api/user", "{\"userGameBucket\":" + NestedObjects(c.depth - 1) + "}");
        EXPECT_EQ(reply.statusCode, 200) << c.depth;
        if (c.kept) {
            EXPECT_EQ(f.service->Store().LoadWorld(userId), NestedObjects(c.depth - 1));
        } else {
            EXPECT_EQ(reply.body, R"({"errors":[16]})") << c.depth;
            EXPECT_EQ(f.service->Store().LoadWorld(userId), world) << c.depth;
        }
    }
    // The service must still answer after the deepest bodies.
    EXPECT_FALSE(Await<JsonData>([&](auto cb) { f.client->GetSettings(cb); }).HasErrors());
}

TEST(PlatformServiceLoopback, BodiesAreCappedNearRealWorldsAndMustStateTheirLength) {
    Fixture f;
    f.LogInAsGuest("device-aaaa-0001");
    const std::int64_t userId = f.UserId();
    // Builds a world whose whole request body is `bodyBytes` long. The fixed text takes 9 + 2 + 19
    // = 30 bytes, so a body of 100 gets 70 letters. Sizes below 30 would wrap around in the
    // unsigned subtraction.
    const auto bucketOf = [](std::size_t bodyBytes) {
        const std::string head = R"({"Name":")", tail = R"("})", wrapper = R"({"userGameBucket":})";
        return head + std::string(bodyBytes - head.size() - tail.size() - wrapper.size(), 'x') + tail;
    };
    const std::size_t cap = Tools::PlatformService::kMaxBodyBytes;
    // The cap itself is still accepted; one byte more is refused with 413.
    struct Case {
        std::size_t bytes;
        long status;
    } cases[] = {{cap, 200}, {cap + 1, 413}, {32 * 1024 * 1024, 413}};
    for (const Case& c : cases) {
        const auto before = f.service->Store().LoadWorld(userId);
        const std::string bucket = bucketOf(c.bytes);
        const Engine::HttpResponse reply = f.Post("/roostel/api/user", "{\"userGameBucket\":" + bucket + "}");
        EXPECT_EQ(reply.statusCode, c.status) << c.bytes;
        EXPECT_EQ(f.service->Store().LoadWorld(userId), c.status == 200 ? bucket : before) << c.bytes;
    }

    // A chunked or compressed body would pass the cap unmeasured: refused before it is read.
    const std::size_t logs = f.service->Store().ErrorLogCount();
    // Both bodies carry {"code":1}, which the log call would accept if sent plainly: the chunks of
    // 9 and 1 bytes join to those 10 bytes. The refusal therefore rests on the headers alone, and
    // the unchanged log count at the end shows that nothing was stored.
    struct Framing {
        const char* headersAndBody;
        const char* status;
    } framings[] = {
        {"Transfer-Encoding: chunked\r\n\r\n9\r\n{\"code\":1\r\n1\r\n}\r\n0\r\n\r\n", "HTTP/1.1 411"},
        {"Content-Encoding: gzip\r\nContent-Length: 10\r\n\r\n{\"code\":1}", "HTTP/1.1 415"}};
    for (const Framing& framing : framings) {
        Peer peer(f.service->Port());
        ASSERT_TRUE(peer.Send(std::string("POST /roostel/api/log HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
                              framing.headersAndBody));
        while (peer.Read(std::chrono::milliseconds(1000)) && !peer.HasReplyHead()) {
        }
        EXPECT_EQ(peer.received.substr(0, 12), framing.status) << framing.headersAndBody;
    }
    EXPECT_EQ(f.service->Store().ErrorLogCount(), logs);
}

TEST(PlatformServiceLoopback, SlowAndIdlePeersLeaveTheWorkersFree) {
    using namespace std::chrono_literals;
    // Two workers are far fewer than the connections opened below, so a worker held by a single
    // connection would soon leave none. The keep-alive wait is longer than the test needs, so the
    // kept-open connections are still there when used again.
    Fixture f([](Tools::PlatformService::Options& options) {
        options.serving.workers = 2;
        options.serving.writeWait = 200ms;
        options.serving.requestWait = 600ms;
        options.serving.keepAliveWait = 5s;
    });
    const int port = f.service->Port();
    const std::string request = "GET /roostel/api/settings HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    constexpr int kPeers = 16; // more than the workers, and than any default pool on this machine

    // Four kinds of peer: connected but silent, answered and left open, stuck inside a head, and
    // stuck inside a body. They stay in these vectors because dropping one would close its
    // connection.
    std::vector<std::unique_ptr<Peer>> idle, keptOpen, slow, slowBodies;
    for (int i = 0; i < kPeers; ++i)
        idle.push_back(std::make_unique<Peer>(port));
    for (int i = 0; i < 4; ++i) {
        keptOpen.push_back(std::make_unique<Peer>(port));
        ASSERT_TRUE(keptOpen.back()->Send(request));
        while (keptOpen.back()->Read(1000ms) && !keptOpen.back()->HasWholeReply()) {
        }
        ASSERT_EQ(keptOpen.back()->received.substr(0, 12), "HTTP/1.1 200");
    }
    for (int i = 0; i < kPeers; ++i) {
        slow.push_back(std::make_unique<Peer>(port));
        ASSERT_TRUE(slow.back()->Send("GET /roostel/api/settings HTTP/1.1\r\nX-Slow: "));
    }
    for (int i = 0; i < kPeers; ++i) {
        slowBodies.push_back(std::make_unique<Peer>(port));
        ASSERT_TRUE(slowBodies.back()->Send(
            "POST /roostel/api/log HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n\r\n{"));
    }
    // One byte per slow peer every 50 ms, of a head or of a body.
    const auto trickle = [&] {
        for (auto& peer : slow)
            peer->Send("a");
        for (auto& peer : slowBodies)
            peer->Send(" ");
    };

    // Started once the slow peers are all in place, so the time measured is that of an ordinary
    // request among them.
    const auto start = std::chrono::steady_clock::now();
    Peer normal(port);
    ASSERT_TRUE(normal.Send(request));
    while (!normal.HasReplyHead() && std::chrono::steady_clock::now() - start < 2s) {
        trickle();
        // The wait for the reply also paces the trickle.
        normal.Read(50ms);
    }
    EXPECT_EQ(normal.received.substr(0, 12), "HTTP/1.1 200");
    // Far sooner than cut-offs freeing two workers at a time would allow (8 x 600 ms).
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);

    // Cleared because HasWholeReply would otherwise be satisfied by the first reply.
    keptOpen.front()->received.clear();
    ASSERT_TRUE(keptOpen.front()->Send(request)); // a kept-open connection is served again
    while (keptOpen.front()->Read(1000ms) && !keptOpen.front()->HasWholeReply()) {
    }
    EXPECT_EQ(keptOpen.front()->received.substr(0, 12), "HTTP/1.1 200");

    // A request that never ends is cut off once its time is up, unanswered.
    std::size_t open = slow.size() + slowBodies.size();
    while (open > 0 && std::chrono::steady_clock::now() - start < 2s) {
        trickle();
        // Recounted in each pass, as a closed peer keeps answering false. With 32 peers at up to 5
        // ms each, a pass takes about 160 ms at most, so the trickle goes on often enough.
        open = 0;
        for (auto* group : {&slow, &slowBodies}) {
            for (auto& peer : *group)
                open += peer->Read(5ms) ? 1 : 0;
        }
    }
    EXPECT_EQ(open, 0u);
    for (auto& peer : slowBodies)
        EXPECT_EQ(peer->received, "");
}

// A request is served once its head and stated body are all there, and the next one on the connection
// starts where that body ends, whether the service read the body or not.
TEST(PlatformServiceLoopback, RequestsAreServedWholeAndKeepTheirConnectionInStep) {
    using namespace std::chrono_literals;
    Fixture f;
    // Ends after the Host header so that the cases can add their own length and further headers.
    const std::string logHead = "POST /roostel/api/log HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // A second request sent behind the first. Its 200 shows that the service found the right place
    // to go on reading; had it misjudged the body, the leftover bytes would spoil this request.
    const std::string probe = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string capped = std::to_string(Tools::PlatformService::kMaxBodyBytes + 1);
    // In the first case the pieces are 4, 5 and 1 bytes, adding up to the stated 10, and the last
    // one shares its send with the probe. The pause between steps lets the service see an
    // incomplete request.
    struct Step {
        std::string send;
        std::string awaited; // read until this has arrived; empty: a short pause
    };
    // The unread body is the text "GET /": left in the stream, it would merge with the probe into
    // "GET /GET / HTTP/1.1". A body above the cap keeps its connection when it is really sent, but
    // not when it was only announced. Unclear lengths get no reply at all, just a closed
    // connection.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> statuses; // of the replies, in order
        int logsKept;
        bool closed;
    } cases[] = {
        {"a body in pieces",
         {{logHead + "Content-Length: 10\r\n\r\n{\"co", ""}, {"de\":1", ""}, {"}" + probe, ""}},
         {"200", "200"},
         1,
         false},
        {"a body sent once confirmed",
         {{logHead + "Expect: 100-continue\r\nContent-Length: 10\r\n\r\n", "100 Continue\r\n\r\n"},
          {"{\"code\":1}", ""}},
         {"100", "200"},
         1,
         false},
        {"a body above the cap asked to be confirmed",
         {{logHead + "Expect: 100-continue\r\nContent-Length: " + capped + "\r\n\r\n", ""}},
         {"413"},
         0,
         true},
        {"a body above the cap sent at once",
         {{logHead + "Content-Length: " + capped + "\r\n\r\n" + std::string(1 << 20, 'x'), ""},
          {std::string(Tools::PlatformService::kMaxBodyBytes + 1 - (1 << 20), 'x') + probe, ""}},
         {"413", "200"},
         0,
         false},
        {"a body the call does not read",
         {{"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\n\r\nGET /" + probe, ""}},
         {"200", "200"},
         0,
         false},
        {"a length that is not a number",
         {{logHead + "Content-Length: 10x\r\n\r\n{\"code\":1}", ""}},
         {},
         0,
         true},
        {"two lengths",
         {{logHead + "Content-Length: 10\r\nContent-Length: 0\r\n\r\n{\"code\":1}", ""}},
         {},
         0,
         true},
    };
    for (const Case& c : cases) {
        const std::size_t logs = f.service->Store().ErrorLogCount();
        Peer peer(f.service->Port());
        bool open = true;
        for (const Step& step : c.steps) {
            ASSERT_TRUE(peer.Send(step.send)) << c.what;
            const auto until = std::chrono::steady_clock::now() + 2s;
            do {
                // Read comes first so that it runs in each round, while `open` stays false once
                // the connection has been seen closed.
                open = peer.Read(step.awaited.empty() ? 100ms : 10ms) && open;
            } while (open && !step.awaited.empty() && peer.received.find(step.awaited) == std::string::npos &&
                     std::chrono::steady_clock::now() < until);
        }
        // A fresh deadline for the replies still outstanding after the last step.
        const auto until = std::chrono::steady_clock::now() + 2s;
        // Until every reply is there, and for a connection to be closed, until it is.
        while (open && std::chrono::steady_clock::now() < until &&
               (c.closed || StatusesOf(peer.received).size() < c.statuses.size()))
            open = peer.Read(10ms);
        EXPECT_EQ(StatusesOf(peer.received), c.statuses) << c.what;
        EXPECT_EQ(f.service->Store().ErrorLogCount(), logs + c.logsKept) << c.what;
        // Catches both a connection left open that should have ended and one closed that should
        // have gone on.
        EXPECT_EQ(!open, c.closed) << c.what;
    }
}

// Drives the balance to both ends of its range, 0 and 2147483647, and tries to step over each. The
// steps run in order on one user, so the balance after a step is the start of the next.
TEST(PlatformServiceLoopback, HardCurrencyStaysWithin32Bits) {
    Fixture f;
    f.LogInAsGuest("device-aaaa-0001");
    const std::int64_t userId = f.UserId();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::string int64Max = std::to_string(std::numeric_limits<std::int64_t>::max());
    // A spend adds its negative cost: 2147483647 - 2147483647 = 0 is accepted, while a cost of
    // -2147483648 would end at -1 and is refused. The amounts near the 64-bit maximum would
    // overflow even a 64-bit sum, and 18446744073709551615 does not fit a signed 64-bit number at
    // all.
    struct Step {
        const char* path;
        std::string body;
        bool accepted;
        std::int64_t balance; // afterwards
    } steps[] = {
        {"earn", R"({"source":"s","amount":)" + std::to_string(kMax) + "}", true, kMax},
        {"earn", R"({"source":"s","amount":)" + std::to_string(kMax) + "}", false,
         kMax}, // again at the limit
        {"earn", R"({"source":"s","amount":1})", false, kMax},
        {"earn", R"({"source":"s","amount":)" + std::to_string(kMax + 1) + "}", false, kMax},
        {"earn", R"({"source":"s","amount":)" + int64Max + "}", false, kMax},
        {"earn", R"({"source":"s","amount":18446744073709551615})", false, kMax},
        {"earn", R"({"source":"s","amount":-1})", false, kMax},
        {"spend", R"({"item":"i","quantity":1,"cost":-)" + int64Max + "}", false, kMax},
        {"spend", R"({"item":"i","quantity":1,"cost":-)" + std::to_string(kMax + 1) + "}", false, kMax},
        {"spend", R"({"item":"i","quantity":1,"cost":-)" + std::to_string(kMax) + "}", true, 0},
        {"initialise", R"({"source":"s","start_balance":)" + std::to_string(kMax + 1) + "}", false, 0},
        {"initialise", R"({"source":"s","start_balance":)" + int64Max + "}", false, 0},
        {"initialise", R"({"source":"s","start_balance":-1})", false, 0},
        {"initialise", R"({"source":"s","start_balance":)" + std::to_string(kMax) + "}", true, kMax},
    };
    for (const Step& step : steps) {
        const Engine::HttpResponse reply = f.Post(std::string("/roostel/api/hc/") + step.path, step.body);
        const auto json = Engine::Json::Value::parse(reply.body, nullptr, false);
        // A reply without "errors" yields a null value, which counts as empty and so as accepted.
        EXPECT_EQ(json.value("errors", Engine::Json::Value()).empty(), step.accepted) << step.body;
        if (step.accepted) {
            // The fallback of -1 matches none of the expected balances, so a missing field fails
            // here.
            EXPECT_EQ(json.value("current_hc", std::int64_t{-1}), step.balance) << step.body;
        }
        // Read from the store after refusals too, to show that they left the balance alone.
        EXPECT_EQ(f.service->Store().FindUser(userId)->hcBalance, step.balance) << step.body;
    }
}

TEST(PlatformServiceLoopback, AGuestAccountCannotBeLinkedToAnotherUser) {
    Fixture f;
    f.LogInAsGuest("device-bbbb-0002");
    // Remembered now, because the login at the end moves the client to another user.
    const std::int64_t caller = f.UserId();
    // A guest's account id is its device id, so linking one would tie somebody else's device to
    // this user. Accounts of the other two types are accepted.
    struct Case {
        Constants::AccountTypes type;
        const char* accountId;
        std::vector<std::int32_t> errors;
    } cases[] = {
        {Constants::AccountTypes::GUEST, "device-cccc-0003", {10}}, // another device's guest id
        {Constants::AccountTypes::FACEBOOK, "fb-1", {}},
        {Constants::AccountTypes::GOOGLE_PLAY, "gp-1", {}},
    };
    for (const Case& c : cases) {
        UserAccountStruct account{"", static_cast<int>(c.type), c.accountId, "Robin"};
        EXPECT_EQ(Await<EmptyData>([&](auto cb) { f.client->AddAccount(account, cb); }).errors, c.errors)
            << c.accountId;
    }
    f.LogInAsGuest("device-cccc-0003");
    // Had the refused link been stored after all, this login would lead to the first user.
    EXPECT_NE(f.UserId(), caller);
}

TEST(PlatformServiceLoopback, ANewLoginEndsTheAccountsEarlierSessionsOnThatDeviceOnly) {
    Fixture f;
    Server otherDevice(f.service->Address(), "roostel", f.http, f.device);
    // Logs in with one and the same account whatever the device, so the sessions below differ only
    // by device and by age.
    const auto logIn = [&](Server& client, const std::string& deviceId) {
        const LoginData login = Await<LoginData>([&](auto cb) {
            client.Login(deviceId, "fb-9", std::nullopt, Constants::AccountTypes::FACEBOOK, "token", cb);
        });
        client.AccessToken = login.access_token;
        return login.access_token;
    };
    const std::string first = logIn(*f.client, "device-aaaa-0001");
    const std::string elsewhere = logIn(otherDevice, "device-bbbb-0002");
    // Must come after the login on the other device: only then does the 200 for `elsewhere` show
    // that a new login spares other devices' sessions.
    const std::string second = logIn(*f.client, "device-aaaa-0001");
    struct Case {
        Server& client;
        std::string token;
        long status;
    } cases[] = {{*f.client, first, 401}, {*f.client, second, 200}, {otherDevice, elsewhere, 200}};
    for (const Case& c : cases) {
        c.client.AccessToken = c.token;
        EXPECT_EQ(Await<User_>([&](auto cb) { c.client.GetUser(cb); }).StatusCode, c.status);
    }
}

TEST(PlatformServiceLoopback, TheWorldIsAnsweredAsTheTextItWasSavedAs) {
    Fixture f;
    f.LogInAsGuest("device-aaaa-0001");
    // The space after the first colon, the escaped letter and the key order differ from what
    // writing a World would give, so a service that parsed and rewrote the text would be noticed.
    const std::string bucket = R"({"Coins": 12, "Name":"caf\u00e9","HappinessStepsCompleted":[true]})";
    const Engine::HttpResponse saved = f.Post("/roostel/api/user", "{\"userGameBucket\":" + bucket + "}");
    // Compares the raw reply, since the client's own parsing would hide such differences.
    EXPECT_NE(saved.body.find("\"userGameBucket\":" + bucket + ","), std::string::npos) << saved.body;
    const User_ loaded = Await<User_>([&](auto cb) { f.client->GetUser(cb); });
    EXPECT_FALSE(loaded.HasErrors());
    // The client hands the world on as sent (in its order, compact) for the world holder to read.
    EXPECT_EQ(loaded.userGameBucketsJson,
              "{\"Coins\":12,\"Name\":\"caf\xc3\xa9\",\"HappinessStepsCompleted\":[true]}");
}

TEST(PlatformServiceLoopback, ContentLinksLeadingOutOfTheContentFolderAreNotServed) {
    Fixture f;
    namespace fs = std::filesystem;
    const fs::path content = f.folder.Path() / "content";
    // Both files outside exist, so a 404 for them comes from where the links lead and not from a
    // missing target.
    Engine::Files::WriteTextAtomic(f.folder.Path() / "secret.json", "secret");
    Engine::Files::WriteTextAtomic(f.folder.Path() / "outside" / "secret.json", "secret");
    // This link stays inside the content folder and is served, so links as such are not refused.
    fs::create_symlink(content / "_manifest.json", content / "alias.json");
    fs::create_symlink(f.folder.Path() / "secret.json", content / "leak.json");
    fs::create_directory_symlink(f.folder.Path() / "outside", content / "linked");
    struct Case {
        const char* path;
        long status;
    } cases[] = {{"alias.json", 200}, {"leak.json", 404}, {"linked/secret.json", 404}};
    for (const Case& c : cases) {
        Engine::HttpRequest request;
        request.url = f.service->Address() + "/content/latest/" + c.path;
        EXPECT_EQ(Raw(*f.http, request).statusCode, c.status) << c.path;
    }
}

TEST(PlatformServiceLoopback, AFullDiskIsLoggedWithItsReasonAndAnsweredAsUnknown) {
    // The login fits into 256 KiB, but the 512 KiB name sent next does not.
    Fixture f([](Tools::PlatformService::Options& options) { options.maxDataBytes = 256 * 1024; });
    f.LogInAsGuest("device-aaaa-0001");
    const Engine::HttpResponse reply = f.Post("/roostel/api/user", "{\"userGameBucket\":{\"Name\":\"" +
                                                                       std::string(512 * 1024, 'x') + "\"}}");
    EXPECT_EQ(reply.body, R"({"errors":[0]})");
    // This is SQLite's own message, so the log gives the real cause while the caller gets just an
    // error code.
    EXPECT_TRUE(f.log.Contains(Engine::LogLevel::Error, "database or disk is full"));
    EXPECT_FALSE(Await<User_>([&](auto cb) { f.client->GetUser(cb); }).HasErrors()); // still answering
}

TEST(PlatformServiceLoopback, HelpPrintsTheUsageAndSucceeds) {
    // The two literals are joined at compile time, so PLATFORM_SERVICE_BINARY must be a string
    // literal.
    FILE* out = popen(PLATFORM_SERVICE_BINARY " --help", "r");
    ASSERT_NE(out, nullptr);
    char first[256] = {};
    ASSERT_NE(std::fgets(first, sizeof first, out), nullptr);
    EXPECT_EQ(std::string(first).rfind("usage: platform-service", 0), 0u);
    // Waits for the program and answers a wait status, so the exit code has to be unpacked from
    // it.
    const int status = pclose(out);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
