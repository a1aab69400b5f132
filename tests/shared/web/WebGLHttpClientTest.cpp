/*
 * Runs the web client against a scripted transport and checks what callers get for good, failed,
 * aborted and refused requests. Sending only starts a request; the callback comes while the
 * fixture runs frames, so a test scripts its reply, sends, runs frames and then looks at the
 * captured response. A transport that throws is the exception and is answered within the call. The
 * log is checked as well, since it may show statuses and header names but not header values or
 * bodies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/FrameFixture.h"
#include "shared/ScriptedHttpClient.h"
#include "shared/web/WebGLHttpClient.h"
#include "support/LogCapture.h"

using namespace Tarnwick;
using Engine::LogLevel;

namespace {

class WebGLHttpClientTest : public TestSupport::FrameFixture {
protected:
    TestSupport::LogCapture log;
    // Shared by the test and the client, so the test can script replies and read the sent requests
    // afterwards. It must be declared before client, which is initialised from it.
    std::shared_ptr<TestSupport::ScriptedHttpClient> http =
        std::make_shared<TestSupport::ScriptedHttpClient>();
    WebGLHttpClient client{http};
};

} // namespace

TEST_F(WebGLHttpClientTest, GetAnswersTextAndFailuresCarryStatusAndReason) {
    http->Reply("https://x/ok", "hello");
    // An empty optional means that the callback has not run yet.
    std::optional<HttpStringResponse> ok, missing;
    client.GetString("https://x/ok", [&](HttpStringResponse r) { ok = std::move(r); });
    // No reply is scripted for this address, so the transport answers 404. The failure comes
    // through the same callback as a success.
    client.GetString("https://x/missing", [&](HttpStringResponse r) { missing = std::move(r); });
    EXPECT_FALSE(ok.has_value()) << "answers come on a later frame";
    RunFrames(2);
    ASSERT_TRUE(ok && missing);
    EXPECT_EQ(ok->StatusCode, 200);
    EXPECT_EQ(ok->Data, "hello");
    EXPECT_EQ(ok->ContentLength, 5u);
    EXPECT_EQ(ok->TotalContentRead, 5u);
    EXPECT_EQ(missing->StatusCode, 404);
    EXPECT_EQ(missing->ReasonPhrase, "HTTP/1.1 404 Not Found");
    EXPECT_TRUE(missing->Data.empty()) << "a failed GET carries no body";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "RunGetString Result = 200"));
    // A failed GET is logged with a fixed text in place of the status number.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "RunGetString Result = Http Error"));
}

TEST_F(WebGLHttpClientTest, PostSendsJsonWithHeadersAndKeepsTheErrorBody) {
    // The reply has a body as well as an error status. Unlike GET, POST must pass that body on, so
    // the caller can read the server's error details.
    http->Reply("https://x/save", "{\"error\":7}", 404);
    client.Headers[HttpRequestHeader::IfModifiedSince] = "yesterday";
    client.Headers[HttpRequestHeader::ContentType] = "text/plain";
    client.CustomHeaders["X-Token"] = "secret-value";
    std::optional<HttpBytesResponse> reply;
    client.Post("https://x/save", "{\"a\":1}", [&](HttpBytesResponse r) { reply = std::move(r); });
    RunFrames(2);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->StatusCode, 404);
    EXPECT_EQ(std::string(reply->Data.begin(), reply->Data.end()), "{\"error\":7}");
    EXPECT_EQ(reply->ReasonPhrase, "HTTP/1.1 404");

    ASSERT_EQ(http->sent.size(), 1u);
    const Engine::HttpRequest& sent = http->sent[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, "{\"a\":1}");
    // Looks for an exact pair, with case and hyphens counting, because similar names such as
    // Content-Type and ContentType can be sent together.
    auto has = [&](const std::string& name, const std::string& value) {
        for (const auto& header : sent.headers) {
            if (header.first == name && header.second == value) return true;
        }
        return false;
    };
    EXPECT_TRUE(has("Content-Type", "application/json"));
    EXPECT_TRUE(has("accept", "application/json"));
    EXPECT_TRUE(has("If-Modified-Since", "yesterday"));
    // The caller's entry goes out under its own spelling beside the client's JSON type and does
    // not replace it.
    EXPECT_TRUE(has("ContentType", "text/plain"));
    EXPECT_TRUE(has("X-Token", "secret-value"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "WebGLHttpClient header X-Token"));
    EXPECT_FALSE(log.AnyContains("secret-value")) << "header values stay out of the log";
    EXPECT_FALSE(log.AnyContains("{\"a\":1}")) << "bodies stay out of the log";
}

TEST_F(WebGLHttpClientTest, AbortEndsRequestsWithoutCallbacks) {
    // Abort is static and takes no client, so it has to cope with there being no request to end.
    WebGLHttpClient::Abort(); // nothing to abort yet
    http->Reply("https://x/ok", "hello");
    bool called = false;
    client.GetString("https://x/ok", [&](HttpStringResponse) { called = true; });
    WebGLHttpClient::Abort();
    // Two frames are enough to deliver an answer, so running three shows that the callback is
    // dropped and not just late.
    RunFrames(3);
    EXPECT_FALSE(called);

    // The flag is still false here, so only this second request can set it.
    client.GetString("https://x/ok", [&](HttpStringResponse) { called = true; });
    RunFrames(2);
    EXPECT_TRUE(called) << "the dispatcher stays after an abort";
}

TEST_F(WebGLHttpClientTest, ARequestThatCannotStartAnswersWithItsException) {
    // Fails inside Send and never calls its completion, so the client has to turn the exception
    // into a response itself.
    struct Refusing : Engine::IHttpClient {
        void Send(Engine::HttpRequest, Completion) override { throw std::invalid_argument("bad address"); }
    };
    WebGLHttpClient refusing(std::make_shared<Refusing>());
    std::optional<HttpStringResponse> reply;
    refusing.GetString("::", [&](HttpStringResponse r) { reply = std::move(r); });
    // No frame has been run: the answer must already have arrived inside GetString, and the
    // exception must not reach the caller.
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->Exception);
    // 0 means that there was no HTTP answer at all, so a caller tells this case from a server
    // error by Exception.
    EXPECT_EQ(reply->StatusCode, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "WebGLHttpClient.RaiseErrorResponse bad address"));
}
