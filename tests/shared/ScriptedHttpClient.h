#pragma once
// An HTTP client for tests: answers from a table of replies by URL (404 for anything else) and, like
// the real client, delivers each completion on the main-thread queue, so it arrives with the next frame.

#include <map>
#include <string>
#include <vector>

#include "engine/io/IHttpClient.h"
#include "engine/runtime/MainThreadQueue.h"

namespace TestSupport {

class ScriptedHttpClient : public Engine::IHttpClient {
public:
    void Reply(const std::string& url, std::string body, long statusCode = 200) {
        Engine::HttpResponse response;
        response.statusCode = statusCode;
        response.success = statusCode >= 200 && statusCode < 300;
        response.body = std::move(body);
        if (!response.success) response.error = "HTTP/1.1 " + std::to_string(statusCode);
        _replies[url] = std::move(response);
    }
    void Unreachable(const std::string& url) {
        Engine::HttpResponse response;
        response.error = "Could not resolve host";
        _replies[url] = std::move(response);
    }

    void Send(Engine::HttpRequest request, Completion onComplete) override {
        requests.push_back(request.url);
        sent.push_back(request);
        Engine::HttpResponse response;
        auto found = _replies.find(request.url);
        if (found != _replies.end()) {
            response = found->second;
        } else {
            response.statusCode = 404;
            response.error = "HTTP/1.1 404 Not Found";
        }
        Engine::MainThreadQueue::Main().Post(
            [onComplete = std::move(onComplete), response = std::move(response)]() mutable {
                onComplete(std::move(response));
            });
    }

    int CountRequests(const std::string& url) const {
        int count = 0;
        for (const auto& sent : requests)
            count += sent == url ? 1 : 0;
        return count;
    }

    std::vector<std::string> requests;     // the URLs, in sending order
    std::vector<Engine::HttpRequest> sent; // the whole requests

private:
    std::map<std::string, Engine::HttpResponse> _replies;
};

} // namespace TestSupport
