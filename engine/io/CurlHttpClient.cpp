#include "engine/io/CurlHttpClient.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/runtime/MainThreadQueue.h"

namespace Engine {
namespace {

std::once_flag curlGlobalInit;

// The reply body as it arrives, up to the request's limit.
struct BodySink {
    std::string body;
    std::size_t limit = 0;
    bool overflowed = false;
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto& sink = *static_cast<BodySink*>(target);
    const std::size_t length = size * count;
    if (length > sink.limit - sink.body.size()) {
        // Answering fewer bytes than given makes curl abort the transfer.
        sink.overflowed = true;
        return 0;
    }
    sink.body.append(data, length);
    return length;
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

} // namespace

// The sessions behind the workers' requests. Each curl session keeps the connections it opened, so a
// request takes the session that was given back last: one after another, requests to a host go over
// one kept-open connection, whichever worker runs them. Requests at the same time take sessions of
// their own (a session is used by one request at a time); these share TLS sessions and host names,
// so that their handshakes are resumed ones. The sessions' sockets are kept track of, so that the
// client's end can abort what is under way.
class CurlHttpClient::SharedConnections {
public:
    SharedConnections() : _share(curl_share_init()) {
        if (!_share) return;
        curl_share_setopt(_share, CURLSHOPT_LOCKFUNC, Lock);
        curl_share_setopt(_share, CURLSHOPT_UNLOCKFUNC, Unlock);
        curl_share_setopt(_share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }
    // No request is under way by then (the workers are joined first).
    ~SharedConnections() {
        for (CURL* session : _idle)
            curl_easy_cleanup(session);
        if (_share) curl_share_cleanup(_share);
    }
    SharedConnections(const SharedConnections&) = delete;
    SharedConnections& operator=(const SharedConnections&) = delete;

    // A session with no options set and its connections kept; null when curl cannot make one.
    CURL* Take() {
        {
            std::lock_guard lock(_idleMutex);
            if (!_idle.empty()) {
                CURL* session = _idle.back();
                _idle.pop_back();
                return session;
            }
        }
        CURL* session = curl_easy_init();
        if (session && _share) curl_easy_setopt(session, CURLOPT_SHARE, _share);
        return session;
    }
    // Clears the options at once: they point into the request that just ended. The share stays.
    void GiveBack(CURL* session) {
        curl_easy_reset(session);
        std::lock_guard lock(_idleMutex);
        _idle.push_back(session);
    }

    // Lets `session` be aborted: its sockets are this object's, and it asks this object as it runs.
    void Watch(CURL* session) {
        curl_easy_setopt(session, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
        curl_easy_setopt(session, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(session, CURLOPT_CLOSESOCKETFUNCTION, CloseSocket);
        curl_easy_setopt(session, CURLOPT_CLOSESOCKETDATA, this);
        curl_easy_setopt(session, CURLOPT_XFERINFOFUNCTION, Progress);
        curl_easy_setopt(session, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(session, CURLOPT_NOPROGRESS, 0L);
    }
    // Ends every transfer under way and refuses new ones. curl asks only about once a second while a
    // peer is silent, so the open sockets are shut down too: that wakes a waiting transfer at once.
    void Abort() {
        _aborted = true;
        std::lock_guard lock(_socketsMutex);
        for (curl_socket_t socket : _sockets)
            ::shutdown(socket, SHUT_RDWR);
    }
    bool Aborted() const { return _aborted; }

private:
    static curl_socket_t OpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
        auto& connections = *static_cast<SharedConnections*>(self);
        std::lock_guard lock(connections._socketsMutex);
        if (connections._aborted) return CURL_SOCKET_BAD;
        const curl_socket_t socket =
            ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
        if (socket != CURL_SOCKET_BAD) connections._sockets.insert(socket);
        return socket;
    }
    // Under the lock, so that Abort never shuts down a number the system has given out again.
    static int CloseSocket(void* self, curl_socket_t socket) {
        auto& connections = *static_cast<SharedConnections*>(self);
        std::lock_guard lock(connections._socketsMutex);
        connections._sockets.erase(socket);
        return ::close(socket);
    }
    static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<SharedConnections*>(self)->_aborted ? 1 : 0;
    }

    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
        static_cast<SharedConnections*>(self)->MutexFor(data).lock();
    }
    static void Unlock(CURL*, curl_lock_data data, void* self) {
        static_cast<SharedConnections*>(self)->MutexFor(data).unlock();
    }
    std::mutex& MutexFor(curl_lock_data data) {
        const auto index = static_cast<std::size_t>(data);
        return _shareLocks[index < _shareLocks.size() ? index : 0];
    }

    CURLSH* _share;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> _shareLocks;
    std::mutex _idleMutex;
    std::vector<CURL*> _idle; // the one given back last at the end
    std::atomic<bool> _aborted{false};
    std::mutex _socketsMutex;
    std::unordered_set<curl_socket_t> _sockets; // open, of every session
};

CurlHttpClient::CurlHttpClient(std::size_t workerCount) {
    std::call_once(curlGlobalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _connections = std::make_unique<SharedConnections>();
    if (workerCount == 0) workerCount = 1;
    _workers.reserve(workerCount);
    for (std::size_t i = 0; i < workerCount; ++i)
        _workers.emplace_back([this] { WorkerLoop(); });
}

CurlHttpClient::~CurlHttpClient() {
    std::deque<std::pair<HttpRequest, Completion>> abandoned;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        abandoned.swap(_pending);
    }
    _connections->Abort();
    _wake.notify_all();
    for (auto& worker : _workers)
        worker.join();
    for (auto& [request, onComplete] : abandoned)
        Complete(std::move(onComplete), Failure("HTTP client stopped"));
}

void CurlHttpClient::Send(HttpRequest request, Completion onComplete) {
    Log::Info("HTTP " + request.method + " " + request.url);
    {
        std::lock_guard lock(_mutex);
        if (!_stopping) {
            _pending.emplace_back(std::move(request), std::move(onComplete));
            _wake.notify_one();
            return;
        }
    }
    Complete(std::move(onComplete), Failure("HTTP client stopped"));
}

void CurlHttpClient::WorkerLoop() {
    for (;;) {
        std::pair<HttpRequest, Completion> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_pending.empty(); });
            if (_pending.empty()) return;
            job = std::move(_pending.front());
            _pending.pop_front();
        }
        HttpResponse response = Perform(job.first);
        if (!response.error.empty())
            Log::Warning("HTTP " + job.first.method + " " + job.first.url + " failed: " + response.error);
        Complete(std::move(job.second), std::move(response));
    }
}

void CurlHttpClient::Complete(Completion onComplete, HttpResponse response) {
    MainThreadQueue::Main().Post(
        [onComplete = std::move(onComplete), response = std::move(response)]() mutable {
            if (onComplete) onComplete(std::move(response));
        });
}

HttpResponse CurlHttpClient::Perform(const HttpRequest& request) {
    const bool post = request.method == "POST";
    if (!post && request.method != "GET") return Failure("unsupported HTTP method " + request.method);
    // A line break in a header would let a value smuggle in headers of its own.
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value))
            return Failure("malformed request header");
    }

    // The session goes back with its connection, also when the request fails half-way.
    auto giveBack = [this](CURL* session) { _connections->GiveBack(session); };
    std::unique_ptr<CURL, decltype(giveBack)> curl(_connections->Take(), giveBack);
    if (!curl) return Failure("could not create an HTTP session");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
    auto addHeader = [&headers](const std::string& line) {
        curl_slist* next = curl_slist_append(headers.get(), line.c_str());
        if (next) {
            headers.release();
            headers.reset(next);
        }
        return next != nullptr;
    };
    for (const auto& [name, value] : request.headers) {
        if (!addHeader(name + ": " + value)) return Failure("could not build the request headers");
    }
    if (post && !addHeader("Expect:")) return Failure("could not build the request headers");

    BodySink sink;
    sink.limit = request.maxBodyBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    // Refuses at once a reply whose announced length is too long; the sink catches the others.
    const auto announcedLimit = static_cast<curl_off_t>(
        std::min<std::uint64_t>(request.maxBodyBytes, std::numeric_limits<curl_off_t>::max()));
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, announcedLimit);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    _connections->Watch(handle);
    if (post) {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK && _connections->Aborted()) return Failure("HTTP client stopped");
    if (sink.overflowed || result == CURLE_FILESIZE_EXCEEDED)
        return Failure("the reply is longer than the " + std::to_string(request.maxBodyBytes) +
                       " bytes allowed");
    if (result != CURLE_OK) {
        std::string why = curl_easy_strerror(result);
        if (errorText[0] != '\0') why += std::string(": ") + errorText;
        return Failure(why);
    }
    HttpResponse response;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.statusCode);
    response.success = response.statusCode >= 200 && response.statusCode <= 299;
    response.body = std::move(sink.body);
    return response;
}

} // namespace Engine
