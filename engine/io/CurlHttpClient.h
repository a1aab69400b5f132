#pragma once
// The HTTP client over libcurl: requests run on a small pool of worker threads and each completion is
// posted to MainThreadQueue::Main() exactly once, also when the transport fails (status 0, `error` set).
// TLS certificates and host names are always verified; only http and https are spoken; redirects are
// not followed. The URL is logged, headers and bodies never. Connections are kept open and reused
// (requests one after another to a host go over one connection), and TLS sessions are shared between
// the workers, so that a request does not pay a connect and a full TLS handshake each.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/io/IHttpClient.h"

namespace Engine {

class CurlHttpClient : public IHttpClient {
public:
    explicit CurlHttpClient(std::size_t workerCount = 4);
    // Aborts the requests under way and waits for their workers; these and the requests that have
    // not started yet complete with the error "HTTP client stopped".
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // Sending
    void Send(HttpRequest request, Completion onComplete) override;

private:
    class SharedConnections;

    void WorkerLoop();
    // Runs one request on the calling worker.
    HttpResponse Perform(const HttpRequest& request);
    static void Complete(Completion onComplete, HttpResponse response);

    std::unique_ptr<SharedConnections> _connections;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::pair<HttpRequest, Completion>> _pending;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

} // namespace Engine
