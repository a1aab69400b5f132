// The platform service's handling of a call: the first line is the method and the path, the rest the
// body. Each input goes to a running service over loopback as a signed-in guest's request, with its
// length stated, so that the route and the body reach the handlers; a reply that does not come is a
// hang, and ends the run.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tools/platform-service/PlatformService.h"

namespace {

constexpr const char* kDevice = "fuzz-device-0001";

class Caller {
public:
    Caller() {
        _service = std::make_unique<Tools::PlatformService>(Tools::PlatformService::Options{});
        if (!_service->Start()) std::abort();
        const std::string reply = Call("POST", "/roostel/api/loginNative", R"({"socialType":6})", "");
        const std::size_t at = reply.find("\"access_token\":\"");
        if (at == std::string::npos) std::abort();
        _token = reply.substr(at + 16, reply.find('"', at + 16) - at - 16);
    }

    // The whole reply; aborts when none comes in time.
    std::string Call(std::string_view method, std::string_view path, std::string_view body,
                     std::string_view token) {
        std::string request =
            std::string(method) + " " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        request += "Content-Type: application/json\r\ndevice-id: " + std::string(kDevice) + "\r\n";
        if (!token.empty()) request += "Authorization: Bearer " + std::string(token) + "\r\n";
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        request += body;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (_socket < 0) Connect();
            if (::send(_socket, request.data(), request.size(), MSG_NOSIGNAL) ==
                static_cast<ssize_t>(request.size())) {
                std::string reply;
                if (Receive(reply, method != "HEAD")) return reply;
            }
            Disconnect(); // closed after the last reply: once more on a new connection
        }
        return "";
    }
    const std::string& Token() const { return _token; }

private:
    void Connect() {
        _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(_service->Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
    }
    void Disconnect() {
        if (_socket >= 0) ::close(_socket);
        _socket = -1;
    }
    // A reply with its whole body (none for HEAD), or false once the connection has closed.
    bool Receive(std::string& reply, bool hasBody) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const std::size_t head = reply.find("\r\n\r\n");
            if (head != std::string::npos) {
                const std::size_t length = reply.find("Content-Length: ");
                const std::size_t body = hasBody && length != std::string::npos && length < head
                                             ? std::stoul(reply.substr(length + 16))
                                             : 0;
                if (reply.size() >= head + 4 + body) {
                    if (reply.find("Connection: close") < head) Disconnect();
                    return true;
                }
            }
            if (std::chrono::steady_clock::now() >= until) std::abort(); // the service hangs
            pollfd ready{_socket, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) continue;
            char bytes[16 * 1024];
            const ssize_t n = ::recv(_socket, bytes, sizeof bytes, 0);
            if (n <= 0) return false;
            reply.append(bytes, static_cast<std::size_t>(n));
        }
    }

    std::unique_ptr<Tools::PlatformService> _service;
    int _socket = -1;
    std::string _token;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Caller caller;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view line = input.substr(0, input.find('\n'));
    const std::string_view body =
        line.size() < input.size() ? input.substr(line.size() + 1) : std::string_view();
    // A request line broken by the input would state headers of its own: that is the framing's case, not
    // the handlers'.
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || line.find_first_of("\r ", space + 1) != std::string_view::npos)
        return 0;
    caller.Call(line.substr(0, space), line.substr(space + 1), body, caller.Token());
    return 0;
}
