#pragma once
// HTTP requests. A request runs on a worker thread; its completion runs exactly once on the main
// thread (posted to MainThreadQueue::Main()), also when the transport fails.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct HttpRequest {
    std::string method = "GET"; // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body; // POST only, sent as it is
    long connectTimeoutSeconds = 10;
    long timeoutSeconds = 30;
    // A reply body longer than this completes as an error with no body, never as a partial one.
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
};

struct HttpResponse {
    long statusCode = 0;  // 0 when no reply arrived
    bool success = false; // a reply with a 2xx status
    std::string body;     // bytes as received
    std::string error;    // why the transport failed; empty when a reply arrived
};

class IHttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;
    virtual ~IHttpClient() = default;
    // Logs the URL (never headers or bodies) and sends. `onComplete` runs once, on the main thread.
    virtual void Send(HttpRequest request, Completion onComplete) = 0;
};

} // namespace Engine
