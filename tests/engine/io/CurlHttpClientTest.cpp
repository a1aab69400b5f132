/*
 * Runs the HTTP client against real loopback sockets: a small server that reports what it
 * received, a port where nobody listens, and a listener that never answers. Send returns at once,
 * and a reply reaches its callback only when the test pumps the main-thread queue, so the
 * callbacks can write to local variables without a lock. The tests cover what goes over the wire,
 * what is logged, how failures are reported, the limit on a reply's size and the reuse of
 * connections. Replies may come in a different order from the requests, so they are matched by
 * content or index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include "engine/io/CurlHttpClient.h"
#include "support/LogCapture.h"
#include "support/MainQueuePump.h"

namespace {

// A loopback server that echoes what it received, so the tests can see exactly what was sent.
class EchoServer {
public:
    // The routes are set and the port is bound before the thread starts, so the port is known as
    // soon as the constructor returns and no handler is added while the server runs.
    EchoServer() {
        // A header that was not sent adds an empty string. A request with neither header therefore
        // gives "GET" followed by two spaces, which a later test relies on.
        _server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("GET " + req.get_header_value("X-Test") + " " +
                                req.get_header_value("Authorization"),
                            "text/plain");
        });
        _server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // A success code other than 200, so that the client is also tested on the rest of the
            // 2xx range.
            res.status = 201;
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // The client's end of the connection the request came on.
        _server.Get("/peer", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        // A body of n bytes, with its length announced or sent in chunks of unannounced length.
        _server.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
        });
        // Called repeatedly with the offset reached so far, and sends at most 1000 bytes each
        // time. For n = 5001 that makes five full pieces and one of a single byte; the next call
        // finds offset 5001 and ends the body.
        _server.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.get_param_value("n"));
            res.set_chunked_content_provider(
                "text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    const std::string piece(std::min<std::size_t>(1000, total - offset), 'x');
                    return sink.write(piece.data(), piece.size());
                });
        });
        // Else each reply's body waits for the client's delayed acknowledgement on a kept-open connection.
        _server.set_tcp_nodelay(true);
        port = _server.bind_to_any_port("127.0.0.1");
        // The lambda uses this object from another thread, so the server must stay where it is
        // until the destructor has joined.
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~EchoServer() {
        // Stopping makes the listening call return. The join would wait forever without it, and
        // destroying a thread that is still joinable ends the program.
        _server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    int port = 0;

private:
    httplib::Server _server;
    std::thread _thread;
};

// A port that was free a moment ago, with nothing listening on it.
int ClosedPort() {
    // The address is zeroed, so port 0 is asked for and the system picks a free one; getsockname
    // then tells which.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe); // bound but never listening, then released
    return ntohs(address.sin_port);
}

// Gathers replies along with the thread each was delivered on. The callbacks hold a pointer to
// this object, so it has to outlive the delivery of every request it was given to.
struct Collected {
    std::vector<Engine::HttpResponse> responses;
    std::vector<std::thread::id> threads;
    Engine::IHttpClient::Completion Collector() {
        return [this](Engine::HttpResponse response) {
            responses.push_back(std::move(response));
            threads.push_back(std::this_thread::get_id());
        };
    }
};

} // namespace

TEST(CurlHttpClient, SendsHeadersAndBodiesAndCompletesOnTheMainThread) {
    TestSupport::LogCapture log;
    // Declared before the client, so the client is destroyed first and has let go of its
    // connections when the server stops.
    EchoServer server;
    Engine::CurlHttpClient client;
    Collected got;

    Engine::HttpRequest get;
    get.url = server.Url("/echo");
    // The token must reach the server and appear in its echo, yet stay out of the log. The body of
    // the POST below is held to the same rule.
    get.headers = {{"X-Test", "one"}, {"Authorization", "Bearer hidden-token"}};
    client.Send(get, got.Collector());
    Engine::HttpRequest post;
    post.method = "POST";
    post.url = server.Url("/echo");
    post.headers = {{"Content-Type", "application/json"}};
    post.body = R"({"secret":"body"})";
    client.Send(post, got.Collector());
    Engine::HttpRequest missing;
    missing.url = server.Url("/missing");
    client.Send(missing, got.Collector());

    // Waits for the number of replies only; the bodies are then searched for, because their order
    // is not fixed.
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return got.responses.size() == 3; }));
    for (auto id : got.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    std::vector<std::string> bodies;
    for (const auto& r : got.responses)
        bodies.push_back(r.body);
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), "GET one Bearer hidden-token"), bodies.end());
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), R"(application/json|{"secret":"body"})"), bodies.end());
    for (const auto& r : got.responses) {
        EXPECT_TRUE(r.error.empty());
        // A 404 is a complete HTTP exchange: the status and body are there and error stays empty,
        // but success is false.
        if (r.body == "nope") {
            EXPECT_EQ(r.statusCode, 404);
            EXPECT_FALSE(r.success);
        } else {
            EXPECT_TRUE(r.success);
        }
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "HTTP POST " + server.Url("/echo")));
    EXPECT_FALSE(log.AnyContains("hidden-token"));
    EXPECT_FALSE(log.AnyContains("secret"));
}

TEST(CurlHttpClient, TransportFailuresCompleteOnceWithAnError) {
    TestSupport::LogCapture log;
    Collected got;
    {
        Engine::CurlHttpClient client(1);
        Engine::HttpRequest closed;
        // The port has just been released and has no listener, so the connection is refused.
        closed.url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x";
        client.Send(closed, got.Collector());
        Engine::HttpRequest smuggled;
        smuggled.url = closed.url;
        // A line break ends a header line in HTTP, so this value would turn into two headers on
        // the wire.
        smuggled.headers = {{"X-Test", "a\r\nInjected: yes"}};
        client.Send(smuggled, got.Collector());
        Engine::HttpRequest otherScheme;
        // A scheme other than HTTP is expected to fail like a lost connection, with an empty body
        // and so with nothing of the file.
        otherScheme.url = "file:///etc/passwd";
        client.Send(otherScheme, got.Collector());
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return got.responses.size() == 3; }));
    }
    Engine::MainThreadQueue::Main().Drain(); // nothing further arrives once the client is gone
    // Counted again after the client is destroyed and the queue emptied, so a second completion
    // for the same request would be noticed.
    ASSERT_EQ(got.responses.size(), 3u);
    for (const auto& r : got.responses) {
        // Status 0 stands for no HTTP reply at all, which sets these failures apart from a 404.
        EXPECT_EQ(r.statusCode, 0);
        EXPECT_FALSE(r.success);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.body.empty());
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "failed"));
}

// A service that takes connections and never answers: the client's end does not wait for the
// requests' time-outs.
TEST(CurlHttpClient, TheEndAbortsRequestsAServiceNeverAnswers) {
    using namespace std::chrono_literals;
    TestSupport::LogCapture log;
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The system completes connections for a listening socket by itself, so the client can connect
    // and send although no reply is ever written.
    ASSERT_EQ(::listen(listener, 8), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/hung";

    Collected got;
    // Kept open until the end of the test. Closing one earlier would end its request by a lost
    // connection instead of by the client's shutdown.
    std::vector<int> accepted;
    auto client = std::make_unique<Engine::CurlHttpClient>(2);
    Engine::HttpRequest get, post;
    get.url = post.url = url;
    post.method = "POST";
    post.body = "{}";
    client->Send(get, got.Collector());
    client->Send(post, got.Collector());
    const auto until = std::chrono::steady_clock::now() + 5s;
    // Polls in steps of 50 ms so that accept is called only when a connection waits. If one never
    // comes, the loop gives up after 5 seconds and the assertion below fails, where a bare accept
    // would hang.
    while (accepted.size() < 2 && std::chrono::steady_clock::now() < until) {
        pollfd ready{listener, POLLIN, 0};
        if (::poll(&ready, 1, 50) == 1) accepted.push_back(::accept(listener, nullptr, nullptr));
    }
    ASSERT_EQ(accepted.size(), 2u);
    for (int socket : accepted) { // both requests have been sent and wait for their replies
        // A connection may be accepted before its request is sent; waiting until there is
        // something to read makes sure that the request is under way.
        pollfd sent{socket, POLLIN, 0};
        ASSERT_EQ(::poll(&sent, 1, 5000), 1);
    }

    const auto start = std::chrono::steady_clock::now();
    // The measured time covers the destructor alone. It leaves both completions in the main queue,
    // and the drain that follows delivers them while got still exists.
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    Engine::MainThreadQueue::Main().Drain();
    ASSERT_EQ(got.responses.size(), 2u);
    for (const auto& r : got.responses) {
        EXPECT_EQ(r.statusCode, 0);
        EXPECT_EQ(r.error, "HTTP client stopped");
    }
    for (int socket : accepted)
        ::close(socket);
    ::close(listener);
}

TEST(CurlHttpClient, ARepliedBodyAboveTheRequestLimitIsAnErrorWithNoBody) {
    TestSupport::LogCapture log;
    EchoServer server;
    Engine::CurlHttpClient client;
    struct Case {
        const char* path;
        std::size_t length;
        std::size_t limit;
        bool fits;
    };
    // A body exactly as long as the limit fits and one byte more does not, with or without an
    // announced length. The 30000-byte row passes its limit of 4500 inside the fifth piece, long
    // before the end. A limit of 0 allows no bytes at all; it does not mean unlimited.
    const std::vector<Case> cases = {
        {"/sized", 5000, 5000, true},    {"/sized", 5001, 5000, false},    {"/chunked", 5000, 5000, true},
        {"/chunked", 5001, 5000, false}, {"/chunked", 30000, 4500, false}, {"/sized", 1, 0, false},
    };
    // Sized in advance so that each reply goes into the slot of its case, in whatever order the
    // replies come.
    std::vector<Engine::HttpResponse> responses(cases.size());
    std::size_t done = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Engine::HttpRequest request;
        request.url = server.Url(std::string(cases[i].path) + "?n=" + std::to_string(cases[i].length));
        request.maxBodyBytes = cases[i].limit;
        // The index is copied because the loop has moved on by the time the reply arrives; the
        // vector and the counter are shared by reference.
        client.Send(request, [&responses, &done, i](Engine::HttpResponse response) {
            responses[i] = std::move(response);
            ++done;
        });
    }
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return done == cases.size(); }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& r = responses[i];
        SCOPED_TRACE(std::string(cases[i].path) + " " + std::to_string(cases[i].length));
        if (cases[i].fits) {
            EXPECT_TRUE(r.success);
            EXPECT_EQ(r.body.size(), cases[i].length);
        } else {
            EXPECT_FALSE(r.success);
            EXPECT_TRUE(r.body.empty());
            EXPECT_EQ(r.error,
                      "the reply is longer than the " + std::to_string(cases[i].limit) + " bytes allowed");
        }
    }
    // A request that sets no limit gets 8 * 1024 * 1024 = 8,388,608 bytes.
    EXPECT_EQ(Engine::HttpRequest{}.maxBodyBytes, 8u * 1024 * 1024);
}

// Requests sent one after another go over one kept-open connection, whichever worker runs them, and a
// reused session carries nothing of the request before it.
TEST(CurlHttpClient, RequestsOneAfterAnotherReuseOneConnectionAndNothingElse) {
    TestSupport::LogCapture log;
    EchoServer server;
    Engine::CurlHttpClient client;
    // Sends one request and pumps until its reply is there, so the next starts only when the
    // connection is idle again. Without a reply it records a failure and returns an empty
    // response.
    auto send = [&](Engine::HttpRequest request) {
        std::optional<Engine::HttpResponse> got;
        client.Send(std::move(request), [&got](Engine::HttpResponse response) { got = std::move(response); });
        EXPECT_TRUE(TestSupport::PumpMainQueueUntil([&] { return got.has_value(); }));
        return got.value_or(Engine::HttpResponse{});
    };
    Engine::HttpRequest peer;
    peer.url = server.Url("/peer");
    std::vector<std::string> ports;
    for (int i = 0; i < 4; ++i)
        ports.push_back(send(peer).body);
    // The server replies with the client's port number, which differs between connections open
    // side by side. Four equal values mean that one connection served all four.
    EXPECT_EQ(std::count(ports.begin(), ports.end(), ports.front()), 4) << "one connection for all";

    Engine::HttpRequest post;
    post.method = "POST";
    post.url = server.Url("/echo");
    // The X-Test header is not part of the POST's echo. It is set so that the GET below, whose
    // echo does show it, would reveal it if the session had kept it.
    post.headers = {{"X-Test", "first"}, {"Content-Type", "text/plain"}};
    post.body = "posted";
    EXPECT_EQ(send(post).body, "text/plain|posted");
    Engine::HttpRequest get;
    // Only the URL is set, so whatever else the reply shows must come from the defaults or from
    // the earlier request.
    get.url = server.Url("/echo");
    const Engine::HttpResponse plain = send(get);
    EXPECT_EQ(plain.statusCode, 200);
    EXPECT_EQ(plain.body, "GET  ") << "no method, header or body left over from the POST";
}
