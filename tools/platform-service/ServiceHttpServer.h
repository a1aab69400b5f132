#pragma once
// The HTTP server under the local platform service: cpp-httplib's routing and replies, with its own
// handling of connections so that slow or idle peers cannot starve the rest. A connection holds a
// worker only once a whole request has arrived, its head and the body its Content-Length states:
// idle kept-open connections and requests that trickle in wait in one epoll set without a worker, and
// a request must arrive whole within a fixed time. Replies go out without Nagle's delay.

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include <httplib.h>

#include "tools/platform-service/ServingLimits.h"

namespace Tools {

class ServiceHttpServer : public httplib::Server {
public:
    explicit ServiceHttpServer(ServingLimits limits);
    ~ServiceHttpServer() override;

    // Binds 127.0.0.1:`port` (0 picks a free port) with a full-sized accept queue, so that a burst of
    // connections is not made to retry its handshake a second later. The bound port, or -1.
    int BindLoopback(int port);

    // For a handler that answers without reading the whole request: the connection closes after the
    // reply, so that unread bytes are never taken for the next request. Only from a handler's thread.
    static void CloseAfterReply();

private:
    struct Connection;
    class Queue;
    using Clock = std::chrono::steady_clock;
    enum class Received { Closed, Partial, Request };

    bool process_and_close_socket(socket_t sock) override;

    // Serving (from listen's start to its end)
    void Begin();
    void End();
    Received Receive(Connection& connection) const;
    Received Frame(Connection& connection) const;
    void Serve(std::shared_ptr<Connection> connection);
    void Park(std::shared_ptr<Connection> connection);
    Clock::time_point Deadline(const Connection& connection) const;
    void WatchParked();

    ServingLimits _limits;
    std::unique_ptr<httplib::ThreadPool> _pool;
    std::thread _watcher;
    int _epoll = -1;
    int _wake = -1; // an eventfd that interrupts the watcher's wait

    std::mutex _mutex;
    bool _stopping = false;
    Clock::time_point _watcherWakes; // when the watcher's current wait ends
    std::unordered_map<int, std::shared_ptr<Connection>> _parked;
    std::unordered_set<int> _busy; // sockets being served, shut down on End to end their waits
};

} // namespace Tools
