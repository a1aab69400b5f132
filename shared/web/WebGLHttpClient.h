#pragma once
// A GET answered with text and a POST of JSON answered with bytes, over the engine's HTTP requests,
// each run as a routine on one shared dispatcher object so that callbacks arrive on the main thread.
// Header values are never logged.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Handle.h"
#include "engine/io/IHttpClient.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "shared/web/HttpRequestHeader.h"
#include "shared/web/HttpResponseMessage.h"

namespace Tarnwick {

class WebGLHttpClient {
public:
    // The component that hosts every request routine, on the scene object "EngineHttpClientDispatcher".
    class Dispatcher : public Engine::Component {};
    static constexpr const char* DispatcherName = "EngineHttpClientDispatcher";

    using StringCallback = std::function<void(HttpStringResponse)>;
    using BytesCallback = std::function<void(HttpBytesResponse)>;
    using ProgressCallback = std::function<void(float)>;

    explicit WebGLHttpClient(std::shared_ptr<Engine::IHttpClient> transport);

    // Requests. Transport failures and error statuses arrive in the callback with StatusCode and
    // ReasonPhrase set; nothing is thrown. The upload-progress callback is never called.
    void GetString(const std::string& address, StringCallback callback);
    void Post(const std::string& address, const std::string& json, BytesCallback callback,
              ProgressCallback uploadProgress = nullptr);

    // Ends every request of every client in flight, without their callbacks; the dispatcher stays.
    static void Abort();

    // Headers set on every request, after its own.
    std::map<HttpRequestHeader, std::string> Headers;
    std::map<std::string, std::string> CustomHeaders;

    // A sent request until its completion arrives.
    struct Pending {
        bool done = false;
        Engine::HttpResponse response;
    };

private:
    static Dispatcher& EnsureDispatcher();
    std::vector<std::pair<std::string, std::string>> HeaderList() const;
    static Engine::Routine RunGetString(std::shared_ptr<Pending> pending, StringCallback callback);
    static Engine::Routine RunPost(std::shared_ptr<Pending> pending, BytesCallback callback);
    // Logs a failure to start and answers it through the callback, when there is one.
    template <class TMessage, class Callback> static void RaiseErrorResponse(const Callback& callback);

    std::shared_ptr<Engine::IHttpClient> _transport;
    static inline Engine::Handle<Dispatcher> _routineObject;
};

} // namespace Tarnwick
