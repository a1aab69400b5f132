#pragma once
// An HTTP client for tests: answers from a table of replies by URL (404 for anything else) and, like
// the real client, delivers each completion on the main-thread queue, so it arrives with the next
// drain. While holding, replies wait until released, as if the network were slow.

#include <functional>
#include <map>
#include <string>
#include <utility>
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
        std::function<void()> reply = [onComplete = std::move(onComplete),
                                       response = std::move(response)]() mutable {
            onComplete(std::move(response));
        };
        if (holding) {
            _held.push_back(std::move(reply));
        } else {
            Engine::MainThreadQueue::Main().Post(std::move(reply));
        }
    }
    // Posts the held replies, in sending order, and stops holding.
    void Release() {
        holding = false;
        for (auto& reply : std::exchange(_held, {}))
            Engine::MainThreadQueue::Main().Post(std::move(reply));
    }

    int CountRequests(const std::string& url) const {
        int count = 0;
        for (const auto& sent : requests)
            count += sent == url ? 1 : 0;
        return count;
    }

    std::vector<std::string> requests;     // the URLs, in sending order
    std::vector<Engine::HttpRequest> sent; // the whole requests
    bool holding = false;

private:
    std::map<std::string, Engine::HttpResponse> _replies;
    std::vector<std::function<void()>> _held;
};

} // namespace TestSupport
