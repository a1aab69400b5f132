// The local platform service under saves (goals: a 200 KB save under 1 ms of service CPU; 64 clients
// on kept-open connections at 1,000 saves a second or more, the slowest 1% under 200 ms). The service
// runs in this process over loopback with its database in a folder on disk.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/io/JsonRecord.h"
#include "tools/platform-service/PlatformService.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads a CPU clock as seconds. BM_Save200KB passes the process clock, which sums the time of all
// threads, and the thread clock, which counts the calling thread alone, and subtracts one from the
// other.
double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A world of about `bytes`, shaped as saved worlds are: many small records of ids, stamps and flags.
std::string WorldOfAbout(std::size_t bytes) {
    // The array is left open here so that records can be appended until the size is reached; the
    // return closes it.
    std::string world = R"({"PlayerInstance":{"Level":12,"Coins":4200},"BirdInstances":[)";
    // The size is tested before a record is added, so the text passes the target by at most one
    // record and the two closing brackets. A record has a little over 200 characters, so 200 KB
    // takes about 940 of them.
    for (int i = 0; world.size() < bytes; ++i) {
        if (i > 0) world += ',';
        // The ids cycle, 0 to 8 for DataID and 10 to 59 for SlotID, while the twelve-digit number
        // completes the last group of the furniture id and differs in each record.
        world +=
            R"({"DataID":"_B00)" + std::to_string(i % 9) + R"(","SlotID":"_T0)" +
            std::to_string(10 + i % 50) + R"(","FurnitureInstanceID":"6f1c2a4e-93b1-4c55-8d2e-)" +
            std::to_string(100000000000 + i) + R"(","LastHarvestTime":)" + std::to_string(1767225600 + i) +
            R"(,"HappinessStep":3,"HappinessStepsCompleted":[true,false,false,true,false],"Happiness":0.25})";
    }
    return world + "]}";
}

// One kept-open HTTP/1.1 connection, as the game's client keeps one.
class Connection {
public:
    // Connects at once, so a constructed Connection is ready for Post; a refused connection throws
    // from here.
    explicit Connection(int port) : _port(port) { Open(); }
    ~Connection() { close(_fd); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Sends a POST and answers the reply's body. Like an HTTP client, it opens a new connection once
    // when the service has closed the kept-open one before a reply began.
    std::string Post(const std::string& path, const std::string& body) {
        try {
            return Exchange(path, body);
        } catch (const std::runtime_error&) {
            // Bytes in _in mean a reply had begun, and sending the body again could save it twice,
            // so the failure goes to the caller. With _in empty the request is sent once more on a
            // new socket, and a second failure is not caught.
            if (!_in.empty()) throw;
            close(_fd);
            Open();
            return Exchange(path, body);
        }
    }

    // The device id is set before the request because Exchange sends it as a header. A first login
    // carries no Authorization header, since token is still empty; later posts carry both.
    void LogIn(const std::string& device) {
        deviceId = device;
        token = Engine::Json::Value::parse(
            Post("/roostel/api/loginNative", R"({"socialType":6})"))["access_token"];
    }

    std::string deviceId;
    std::string token;

private:
    void Open() {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Failure is a runtime_error like those of Exchange, but the reopening in Post happens
        // outside its try block, so it ends the call rather than starting another attempt.
        if (connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect");
        const int on = 1;
        // Without this, the last short piece of a request could be held back until the peer
        // acknowledges earlier data, and that wait would show up as save latency.
        setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }

    // Sends one request and blocks until its whole reply is in, so a connection has at most one
    // request under way. Headers and body go out as a single string.
    std::string Exchange(const std::string& path, const std::string& body) {
        std::string request =
            "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
        if (!deviceId.empty()) request += "device-id: " + deviceId + "\r\n";
        if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        request += body;
        // send may take only part of a 200 KB request, so the loop goes on from the first unsent
        // byte. MSG_NOSIGNAL turns a write to a closed socket into an error return, which Post can
        // handle, instead of a signal that would end the process.
        for (std::size_t sent = 0; sent < request.size();) {
            const ssize_t n = send(_fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) throw std::runtime_error("send failed");
            sent += static_cast<std::size_t>(n);
        }
        std::size_t head = std::string::npos;
        // Headers may arrive in several pieces, so the search runs again after each read until the
        // blank line that ends them is there.
        while ((head = _in.find("\r\n\r\n")) == std::string::npos)
            Fill();
        const std::size_t at = _in.find("Content-Length: ");
        // The header's name, colon and space make 16 characters; stoul reads the digits after them
        // and stops at the line's end.
        const std::size_t length = std::stoul(_in.substr(at + 16));
        // The body begins four bytes after head, past the blank line. With head at 80 and a length
        // of 20, reading goes on until 104 bytes are held.
        while (_in.size() < head + 4 + length)
            Fill();
        std::string reply = _in.substr(head + 4, length);
        // Removes exactly this reply. An empty _in between requests is what lets Post tell that no
        // part of the next reply has come.
        _in.erase(0, head + 4 + length);
        return reply;
    }

    void Fill() {
        char bytes[64 * 1024];
        const ssize_t n = recv(_fd, bytes, sizeof bytes, 0);
        // Zero means the peer closed the connection and a negative value is an error. Both throw,
        // since the loops in Exchange would otherwise never end.
        if (n <= 0) throw std::runtime_error("connection closed");
        _in.append(bytes, static_cast<std::size_t>(n));
    }

    int _port;
    int _fd = -1;
    // Bytes received but not yet handed out as a reply.
    std::string _in;
};

// A running service with a data folder of its own, which lasts as long as this object. A client
// connects to the port the service reports, so the object must be made before its clients.
struct Service {
    // The process id keeps two runs at the same time out of each other's database.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("service-bench-" + std::to_string(getpid()));
    std::unique_ptr<Tools::PlatformService> service;

    Service() {
        Engine::Log::SetConsoleEnabled(false); // a line per call would cost more than the call
        Tools::PlatformService::Options options;
        options.dataDir = folder;
        service = std::make_unique<Tools::PlatformService>(options);
        service->Start();
    }
    ~Service() {
        // The service goes first, so that its database is not deleted while it is still running.
        service.reset();
        std::filesystem::remove_all(folder);
    }
};

const std::string& SaveBody() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The world is embedded as a JSON object, not as a quoted string.
    static const std::string body =
        R"({"userGame":{"public":{"level":12},"gdpr_acceptance":true},"userGameBucket":)" +
        WorldOfAbout(200 * 1024) + "}";
    return body;
}

// One client saving a 200 KB world again and again; the service's CPU is the process's less this
// thread's.
void BM_Save200KB(benchmark::State& state) {
    // Declared before the client, so the client's socket is closed before the service is
    // destroyed.
    Service service;
    Connection client(service.service->Port());
    client.LogIn("bench-device-0001");
    const std::string& body = SaveBody();
    double serviceCpu = 0;
    for (auto _ : state) {
        const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID),
                     own = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        benchmark::DoNotOptimize(client.Post("/roostel/api/user", body));
        // If the process used 1.5 ms during the post and this thread 0.6 ms of it, 0.9 ms is
        // charged to the service.
        serviceCpu +=
            (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process) - (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - own);
    }
    state.counters["service_cpu_ms"] = serviceCpu * 1e3 / static_cast<double>(state.iterations());
    state.counters["body_KB"] = static_cast<double>(body.size()) / 1024.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
// This thread mostly waits for replies, so wall time rather than its own CPU time decides how many
// iterations are run.
BENCHMARK(BM_Save200KB)->UseRealTime()->Unit(benchmark::kMillisecond);

// Many clients, each on its own kept-open connection, saving their own worlds for a while.
void BM_KeptOpenClients(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const std::size_t worldBytes = static_cast<std::size_t>(state.range(1)) * 1024;
    const std::string body = R"({"userGameBucket":)" + WorldOfAbout(worldBytes) + "}";
    Service service;
    for (auto _ : state) {
        // One list per client, all made before the threads start. A thread appends to its own list
        // and the outer vector never grows, so no lock is needed.
        std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
        std::vector<std::thread> threads;
        std::atomic<bool> go{false};
        std::atomic<int> ready{0};
        const auto duration = std::chrono::seconds(3);
        for (int i = 0; i < clients; ++i) {
            // The index is captured by value because the loop goes on changing it while the
            // threads run; the rest is shared by reference and outlives them, as they are joined
            // below.
            threads.emplace_back([&, i] {
                Connection client(service.service->Port());
                client.LogIn("bench-device-" + std::to_string(1000 + i));
                // Connecting and logging in are done by now, so neither counts in the latencies or
                // the rate.
                ++ready;
                while (!go)
                    std::this_thread::yield();
                const auto end = Clock::now() + duration;
                // The time is tested before a save begins, so a save under way at the end is still
                // finished and recorded.
                while (Clock::now() < end) {
                    const auto start = Clock::now();
                    client.Post("/roostel/api/user", body);
                    latencies[static_cast<std::size_t>(i)].push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                }
            });
        }
        while (ready < clients)
            std::this_thread::yield();
        // Taken before the gate opens, so no save can start ahead of the measured span.
        const auto start = Clock::now();
        go = true;
        for (auto& thread : threads)
            thread.join();
        // The last saves can run past the three seconds, so the rate is divided by the time that
        // really passed.
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::vector<double> all;
        for (const auto& each : latencies)
            all.insert(all.end(), each.begin(), each.end());
        std::sort(all.begin(), all.end());
        state.counters["saves_per_s"] = static_cast<double>(all.size()) / seconds;
        // The sorted list is indexed directly: with 1,000 saves the median is entry 500 and the
        // 99th percentile entry 990, counted from zero.
        state.counters["p50_ms"] = all[all.size() / 2];
        state.counters["p99_ms"] = all[all.size() * 99 / 100];
        state.counters["max_ms"] = all.back();
    }
}
BENCHMARK(BM_KeptOpenClients)
    ->ArgNames({"clients", "world_KB"})
    ->Args({64, 200})
    ->Args({64, 20})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
