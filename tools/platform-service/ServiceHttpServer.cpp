#include "tools/platform-service/ServiceHttpServer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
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
    std::size_t used = 0;           // bytes of `buffer` already served
    Clock::time_point requestStart; // the first byte of the request being received
    Clock::time_point idleSince = Clock::now();
    bool broken = false; // a write failed or ran out of time
    // The request at the front of the unread bytes, once its head has arrived.
    std::size_t headBytes = 0;  // 0 while the head is still arriving
    std::size_t bodyBytes = 0;  // kept in `buffer` with the head
    std::uint64_t dropping = 0; // bytes of a body above the cap still to be thrown away as they arrive
    bool closeAfter = false;    // its body stays unread, so the connection cannot carry another request

    explicit Connection(int socket) : fd(socket) {}
    ~Connection() {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
    std::size_t Unread() const { return buffer.size() - used; }
    // Bytes of the request whose head has arrived still to come.
    std::size_t Missing() const {
        const std::size_t whole = headBytes + bodyBytes;
        return whole > Unread() ? whole - Unread() : 0;
    }
    std::string_view Request() const { return std::string_view(buffer).substr(used, headBytes + bodyBytes); }
    // Past the request just served, whatever part of it httplib read.
    void EndRequest() {
        used += headBytes + bodyBytes;
        headBytes = bodyBytes = 0;
        closeAfter = false;
        Compact();
    }
    void Compact() {
        buffer.erase(0, used);
        used = 0;
    }
};

namespace {

// Each header of a request head, by lines as httplib splits them.
template <class Visit> void ForEachHeader(std::string_view head, Visit&& visit) {
    head.remove_prefix(std::min(head.size(), head.find('\n') + 1)); // the request line
    while (!head.empty()) {
        std::string_view line = head.substr(0, head.find('\n'));
        const std::size_t lineBytes = std::min(head.size(), line.size() + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            const std::size_t start = value.find_first_not_of(" \t");
            value = start == std::string_view::npos ? std::string_view() : value.substr(start);
            value = value.substr(0, value.find_last_not_of(" \t") + 1);
            visit(line.substr(0, colon), value, head.size() - lineBytes);
        }
        head.remove_prefix(lineBytes);
    }
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// What a request head says of its body.
struct BodyFraming {
    bool valid = true; // false: a Content-Length that is not one number
    std::uint64_t length = 0;
    std::optional<std::size_t> expectLine; // the Expect: 100-continue line, as an offset from the head's end
};

BodyFraming FramingOf(std::string_view head) {
    BodyFraming framing;
    bool stated = false;
    ForEachHeader(head, [&](std::string_view name, std::string_view value, std::size_t fromEnd) {
        if (SameName(name, "Expect") && SameName(value, "100-continue")) framing.expectLine = fromEnd;
        if (!SameName(name, "Content-Length")) return;
        const char* end = value.data() + value.size();
        const auto [stop, error] = std::from_chars(value.data(), end, framing.length);
        framing.valid = framing.valid && !stated && !value.empty() && error == std::errc() && stop == end;
        stated = true;
    });
    return framing;
}

// httplib's view of a connection during one request: the request's bytes, all arrived, and replies
// written with a bounded wait.
class RequestStream : public httplib::Stream {
public:
    RequestStream(const ServingLimits& limits, int fd, std::string_view request, bool& broken)
        : _limits(limits), _fd(fd), _request(request), _broken(broken) {}

    bool is_readable() const override { return !_request.empty(); }
    bool is_writable() const override { return WaitWritable(); }

    // The end of the request reads as the end of the stream.
    ssize_t read(char* ptr, size_t size) override {
        const std::size_t n = std::min(size, _request.size());
        std::memcpy(ptr, _request.data(), n);
        _request.remove_prefix(n);
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        for (;;) {
            const ssize_t n = ::send(_fd, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n >= 0) return n;
            if ((errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) || !WaitWritable()) {
                _broken = true;
                return -1;
            }
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(_fd, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(_fd, false, ip, port); }
    socket_t socket() const override { return _fd; }

private:
    bool WaitWritable() const {
        const auto until = std::chrono::steady_clock::now() + _limits.writeWait;
        pollfd poll{_fd, POLLOUT, 0};
        int ready = 0;
        do {
            ready = ::poll(&poll, 1, MillisecondsUntil(until));
        } while (ready < 0 && errno == EINTR);
        return ready > 0 && (poll.revents & (POLLOUT | POLLHUP | POLLERR)) != 0;
    }

    const ServingLimits& _limits;
    int _fd;
    std::string_view _request;
    bool& _broken;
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
    switch (Receive(*connection)) {
    case Received::Closed:
        return false;
    case Received::Partial:
        Park(std::move(connection));
        return true;
    case Received::Request:
        Serve(std::move(connection));
        return true;
    }
    return true;
}

// Reads what has arrived without waiting: a head a chunk at a time and, once it is in, as much of its
// body as has arrived at once, so that a large body costs a wake-up or two rather than one per chunk.
ServiceHttpServer::Received ServiceHttpServer::Receive(Connection& connection) const {
    connection.Compact();
    for (;;) {
        const bool headKnown = connection.headBytes > 0;
        const std::size_t had = connection.buffer.size();
        std::size_t want = kReadChunk;
        int queued = 0;
        if (headKnown && connection.dropping == 0 && ::ioctl(connection.fd, FIONREAD, &queued) == 0)
            want =
                std::max(want, std::min(static_cast<std::size_t>(std::max(queued, 0)), connection.Missing()));
        connection.buffer.resize(had + want);
        const ssize_t n = ::recv(connection.fd, connection.buffer.data() + had, want, MSG_DONTWAIT);
        connection.buffer.resize(had + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return Received::Closed;
        if (had == 0 && n > 0) connection.requestStart = Clock::now();
        const Received received = Frame(connection);
        // A head that has just come in may have brought its body with it.
        if (received != Received::Partial || headKnown || connection.headBytes == 0 || n <= 0)
            return received;
    }
}

// A request is whole once its head and the body its Content-Length states have arrived. A body above
// the cap is thrown away as it arrives and the head handed over alone, for httplib to refuse it; asked
// to confirm such a body first, the service refuses it unsent. A head whose length is not one number
// ends the connection, as one too long does.
ServiceHttpServer::Received ServiceHttpServer::Frame(Connection& connection) const {
    if (connection.headBytes == 0) {
        const std::string_view unread = std::string_view(connection.buffer).substr(connection.used);
        const std::size_t end = unread.find("\r\n\r\n");
        if (end == std::string_view::npos)
            return unread.size() > _limits.maxHeadBytes ? Received::Closed : Received::Partial;
        const BodyFraming framing = FramingOf(unread.substr(0, end + 4));
        if (!framing.valid) return Received::Closed;
        connection.headBytes = end + 4;
        const bool capped = framing.length > payload_max_length_;
        if (framing.expectLine) {
            // The confirmation is the service's to give: httplib must not give it again.
            const std::size_t lineEnd = connection.used + connection.headBytes - *framing.expectLine;
            const std::size_t lineStart = connection.buffer.rfind('\n', lineEnd - 2) + 1;
            connection.buffer.erase(lineStart, lineEnd - lineStart);
            connection.headBytes -= lineEnd - lineStart;
            if (!capped && framing.length > connection.Unread() - connection.headBytes) {
                constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
                [[maybe_unused]] auto sent =
                    ::send(connection.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            }
        }
        if (capped) {
            connection.closeAfter = framing.expectLine.has_value();
            connection.dropping = connection.closeAfter ? 0 : framing.length;
        } else {
            connection.bodyBytes = static_cast<std::size_t>(framing.length);
        }
    }
    if (connection.dropping > 0) {
        const std::size_t bodyStart = connection.used + connection.headBytes;
        const auto dropped = static_cast<std::size_t>(
            std::min<std::uint64_t>(connection.dropping, connection.buffer.size() - bodyStart));
        connection.buffer.erase(bodyStart, dropped);
        connection.dropping -= dropped;
        if (connection.dropping > 0) return Received::Partial;
    }
    return connection.Unread() >= connection.headBytes + connection.bodyBytes ? Received::Request
                                                                              : Received::Partial;
}

void ServiceHttpServer::Serve(std::shared_ptr<Connection> connection) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _busy.insert(connection->fd);
    }
    Received next = Received::Request;
    bool keep = true;
    while (keep && next == Received::Request) {
        RequestStream stream(_limits, connection->fd, connection->Request(), connection->broken);
        bool closed = false;
        tCloseAfterReply = false;
        const bool answered = process_request(stream, false, closed, nullptr);
        keep = answered && !closed && !tCloseAfterReply && !connection->broken && !connection->closeAfter;
        connection->EndRequest();
        connection->requestStart = Clock::now();
        if (keep) next = Frame(*connection);
    }
    {
        std::lock_guard lock(_mutex);
        _busy.erase(connection->fd);
        keep = keep && next != Received::Closed && !_stopping;
    }
    if (!keep) return;
    if (connection->Unread() == 0) connection->idleSince = Clock::now();
    Park(std::move(connection));
}

// A parked connection waits for the rest of a request, or idle for the next one.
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
            switch (Receive(*it->second)) {
            case Received::Partial: {
                epoll_event again{};
                again.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
                again.data.fd = fd;
                epoll_ctl(_epoll, EPOLL_CTL_MOD, fd, &again);
                continue;
            }
            case Received::Request:
                ready.push_back(it->second);
                break;
            case Received::Closed:
                break;
            }
            epoll_ctl(_epoll, EPOLL_CTL_DEL, fd, nullptr);
            _parked.erase(it);
        }
        // Idle connections and requests that took too long are closed.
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
