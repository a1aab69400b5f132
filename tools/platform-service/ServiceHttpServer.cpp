#include "tools/platform-service/ServiceHttpServer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Tools {
namespace {

thread_local bool tCloseAfterReply = false;

constexpr std::size_t kReadChunk = 16 * 1024;

int MillisecondsUntil(std::chrono::steady_clock::time_point when) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<std::int64_t>(left.count() + 1, 0, 60'000));
}

void AddressOf(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int result = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                            : getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    if (result != 0) return;
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
        port = ntohs(v6.sin6_port);
    }
    ip = text.data();
}

} // namespace

// A peer's socket and the bytes read from it but not yet used.
struct ServiceHttpServer::Connection {
    int fd;
    std::string buffer;
    std::size_t used = 0;           // bytes of `buffer` already taken by httplib
    Clock::time_point requestStart; // the first byte of the request being received
    Clock::time_point idleSince = Clock::now();
    bool broken = false; // a read or write failed or ran out of time

    explicit Connection(int socket) : fd(socket) {}
    ~Connection() {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
    std::size_t Unread() const { return buffer.size() - used; }
    bool HasHead() const {
        return std::string_view(buffer).substr(used).find("\r\n\r\n") != std::string_view::npos;
    }
    void Compact() {
        buffer.erase(0, used);
        used = 0;
    }
};

namespace {

// httplib's view of a connection during one request: reads come from the connection's buffer first,
// and every wait ends at the request's deadline.
class RequestStream : public httplib::Stream {
public:
    RequestStream(const ServingLimits& limits, int fd, std::string& buffer, std::size_t& used, bool& broken,
                  std::chrono::steady_clock::time_point deadline)
        : _limits(limits), _fd(fd), _buffer(buffer), _used(used), _broken(broken), _deadline(deadline) {}

    bool is_readable() const override { return _used < _buffer.size() || Wait(POLLIN, true); }
    bool is_writable() const override { return Wait(POLLOUT, false); }

    ssize_t read(char* ptr, size_t size) override {
        if (_used == _buffer.size()) {
            _buffer.clear();
            _used = 0;
            if (!Fill()) return -1;
        }
        const std::size_t n = std::min(size, _buffer.size() - _used);
        std::memcpy(ptr, _buffer.data() + _used, n);
        _used += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        for (;;) {
            const ssize_t n = ::send(_fd, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n >= 0) return n;
            if ((errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) || !Wait(POLLOUT, false)) {
                _broken = true;
                return -1;
            }
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(_fd, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(_fd, false, ip, port); }
    socket_t socket() const override { return _fd; }

private:
    // Waits for the socket; reads also stop at the request's deadline.
    bool Wait(short events, bool reading) const {
        auto until = std::chrono::steady_clock::now() + _limits.readWait;
        if (reading) until = std::min(until, _deadline);
        pollfd poll{_fd, events, 0};
        int ready = 0;
        do {
            ready = ::poll(&poll, 1, MillisecondsUntil(until));
        } while (ready < 0 && errno == EINTR);
        return ready > 0 && (poll.revents & (events | POLLHUP | POLLERR)) != 0;
    }

    bool Fill() {
        _buffer.resize(kReadChunk);
        for (;;) {
            const ssize_t n = ::recv(_fd, _buffer.data(), _buffer.size(), MSG_DONTWAIT);
            if (n > 0) {
                _buffer.resize(static_cast<std::size_t>(n));
                return true;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) && Wait(POLLIN, true))
                continue;
            _buffer.clear();
            _broken = true;
            return false;
        }
    }

    const ServingLimits& _limits;
    int _fd;
    std::string& _buffer;
    std::size_t& _used;
    bool& _broken;
    std::chrono::steady_clock::time_point _deadline;
};

} // namespace

// The task queue httplib's accept loop hands its sockets to; its shutdown ends serving.
class ServiceHttpServer::Queue : public httplib::TaskQueue {
public:
    explicit Queue(ServiceHttpServer& server) : _server(server) { _server.Begin(); }
    void enqueue(std::function<void()> fn) override { _server._pool->enqueue(std::move(fn)); }
    void shutdown() override { _server.End(); }

private:
    ServiceHttpServer& _server;
};

ServiceHttpServer::ServiceHttpServer(ServingLimits limits) : _limits(limits) {
    new_task_queue = [this] { return new Queue(*this); };
    set_tcp_nodelay(true);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(_limits.keepAliveWait).count();
    set_keep_alive_timeout(std::max<time_t>(1, seconds));
}

ServiceHttpServer::~ServiceHttpServer() {
    if (_watcher.joinable()) End();
}

int ServiceHttpServer::BindLoopback(int port) {
    int bound = -1;
    if (port == 0) {
        bound = bind_to_any_port("127.0.0.1");
    } else if (bind_to_port("127.0.0.1", port)) {
        bound = port;
    }
    // httplib listens with a queue of 5; listening again only widens it.
    if (bound > 0 && ::listen(svr_sock_, SOMAXCONN) != 0) return -1;
    return bound;
}

void ServiceHttpServer::CloseAfterReply() {
    tCloseAfterReply = true;
}

void ServiceHttpServer::Begin() {
    _stopping = false;
    _epoll = epoll_create1(EPOLL_CLOEXEC);
    _wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = _wake;
    epoll_ctl(_epoll, EPOLL_CTL_ADD, _wake, &event);
    _watcherWakes = Clock::time_point::max();
    _pool = std::make_unique<httplib::ThreadPool>(std::max<std::size_t>(1, _limits.workers));
    _watcher = std::thread([this] { WatchParked(); });
}

void ServiceHttpServer::End() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        for (int fd : _busy)
            ::shutdown(fd, SHUT_RDWR);
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(_wake, &one, sizeof one);
    if (_watcher.joinable()) _watcher.join();
    _pool->shutdown(); // queued connections see the stop and close
    _pool.reset();
    {
        std::lock_guard lock(_mutex);
        _parked.clear();
    }
    ::close(_epoll);
    ::close(_wake);
    _epoll = _wake = -1;
}

bool ServiceHttpServer::process_and_close_socket(socket_t sock) {
    const int on = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto connection = std::make_shared<Connection>(sock);
    switch (Receive(*connection, _limits.maxHeadBytes)) {
    case Received::Closed:
        return false;
    case Received::Partial:
        Park(std::move(connection));
        return true;
    case Received::Head:
        Serve(std::move(connection));
        return true;
    }
    return true;
}

// Reads what has arrived without waiting.
ServiceHttpServer::Received ServiceHttpServer::Receive(Connection& connection, std::size_t maxHeadBytes) {
    connection.Compact();
    const std::size_t had = connection.buffer.size();
    connection.buffer.resize(had + kReadChunk);
    const ssize_t n = ::recv(connection.fd, connection.buffer.data() + had, kReadChunk, MSG_DONTWAIT);
    connection.buffer.resize(had + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
        return Received::Closed;
    if (had == 0 && n > 0) connection.requestStart = Clock::now();
    if (connection.HasHead()) return Received::Head;
    return connection.buffer.size() > maxHeadBytes ? Received::Closed : Received::Partial;
}

void ServiceHttpServer::Serve(std::shared_ptr<Connection> connection) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _busy.insert(connection->fd);
    }
    bool keep = true;
    while (keep) {
        RequestStream stream(_limits, connection->fd, connection->buffer, connection->used,
                             connection->broken, connection->requestStart + _limits.requestWait);
        bool closed = false;
        tCloseAfterReply = false;
        const bool answered = process_request(stream, false, closed, nullptr);
        keep = answered && !closed && !tCloseAfterReply && !connection->broken;
        connection->Compact();
        if (!keep || !connection->HasHead()) break;
        connection->requestStart = Clock::now();
    }
    {
        std::lock_guard lock(_mutex);
        _busy.erase(connection->fd);
        keep = keep && !_stopping;
    }
    if (!keep) return;
    if (connection->Unread() > 0) {
        connection->requestStart = Clock::now();
    } else {
        connection->idleSince = Clock::now();
    }
    Park(std::move(connection));
}

// A parked connection waits for the rest of a request's head, or idle for the next request.
ServiceHttpServer::Clock::time_point ServiceHttpServer::Deadline(const Connection& connection) const {
    return connection.Unread() > 0 ? connection.requestStart + _limits.requestWait
                                   : connection.idleSince + _limits.keepAliveWait;
}

void ServiceHttpServer::Park(std::shared_ptr<Connection> connection) {
    const Clock::time_point deadline = Deadline(*connection);
    std::lock_guard lock(_mutex);
    if (_stopping) return;
    const int fd = connection->fd;
    _parked[fd] = std::move(connection);
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    event.data.fd = fd;
    epoll_ctl(_epoll, EPOLL_CTL_ADD, fd, &event);
    if (deadline < _watcherWakes) {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(_wake, &one, sizeof one);
    }
}

void ServiceHttpServer::WatchParked() {
    std::array<epoll_event, 64> events{};
    std::vector<std::shared_ptr<Connection>> ready;
    for (;;) {
        int timeout = -1;
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
            _watcherWakes = Clock::time_point::max();
            for (const auto& [fd, connection] : _parked)
                _watcherWakes = std::min(_watcherWakes, Deadline(*connection));
            if (_watcherWakes != Clock::time_point::max()) timeout = MillisecondsUntil(_watcherWakes);
        }
        const int count = epoll_wait(_epoll, events.data(), static_cast<int>(events.size()), timeout);
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        for (int i = 0; i < count; ++i) {
            const int fd = events[static_cast<std::size_t>(i)].data.fd;
            if (fd == _wake) {
                std::uint64_t drained = 0;
                [[maybe_unused]] auto got = ::read(_wake, &drained, sizeof drained);
                continue;
            }
            auto it = _parked.find(fd);
            if (it == _parked.end()) continue;
            switch (Receive(*it->second, _limits.maxHeadBytes)) {
            case Received::Partial: {
                epoll_event again{};
                again.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
                again.data.fd = fd;
                epoll_ctl(_epoll, EPOLL_CTL_MOD, fd, &again);
                continue;
            }
            case Received::Head:
                ready.push_back(it->second);
                break;
            case Received::Closed:
                break;
            }
            epoll_ctl(_epoll, EPOLL_CTL_DEL, fd, nullptr);
            _parked.erase(it);
        }
        // Idle connections and heads that took too long are closed.
        const auto now = Clock::now();
        for (auto it = _parked.begin(); it != _parked.end();) {
            if (Deadline(*it->second) > now) {
                ++it;
                continue;
            }
            epoll_ctl(_epoll, EPOLL_CTL_DEL, it->first, nullptr);
            it = _parked.erase(it);
        }
        for (auto& connection : ready)
            _pool->enqueue([this, connection] { Serve(connection); });
        ready.clear();
    }
}

} // namespace Tools
