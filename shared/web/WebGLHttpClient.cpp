/*
 * Sends GET and POST requests through a transport and gives each answer to a callback as a
 * response message. The transport's completion fills a shared Pending record, while a routine on a
 * scene object waits for its done flag and then builds the message. Exceptions while a request is
 * being prepared or started take another path, through RaiseErrorResponse. The scene object is
 * created at the first request and reused, and Abort stops the routines running on it.
 */
#include "shared/web/WebGLHttpClient.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace Tarnwick {
namespace {

// Sends the request; the transport delivers the completion on the main thread.
std::shared_ptr<WebGLHttpClient::Pending> SendRequest(Engine::IHttpClient& transport,
                                                      Engine::HttpRequest request) {
    // Owned jointly by the completion handler and the waiting routine, so a late answer still has
    // a valid place to be stored after Abort has ended the routine.
    auto pending = std::make_shared<WebGLHttpClient::Pending>();
    transport.Send(std::move(request), [pending](Engine::HttpResponse response) {
        pending->response = std::move(response);
        // Set last: the routine reads the response as soon as it sees this flag.
        pending->done = true;
    });
    return pending;
}

// Status 0 stands for no HTTP answer. IsHttpError excludes it, so a response is never both kinds
// of error.
bool IsNetworkError(const Engine::HttpResponse& response) {
    return response.statusCode == 0;
}
bool IsHttpError(const Engine::HttpResponse& response) {
    return response.statusCode != 0 && !response.success;
}

std::string ErrorText(const Engine::HttpResponse& response) {
    // The transport's own text has priority. A 404 without one gives "HTTP/1.1 404"; a status of 0
    // without one gives an empty string.
    if (!response.error.empty()) return response.error;
    return IsHttpError(response) ? "HTTP/1.1 " + std::to_string(response.statusCode) : "";
}

} // namespace

WebGLHttpClient::WebGLHttpClient(std::shared_ptr<Engine::IHttpClient> transport)
    : _transport(std::move(transport)) {}

WebGLHttpClient::Dispatcher& WebGLHttpClient::EnsureDispatcher() {
    if (!_routineObject)
        _routineObject = Engine::SceneObject::Create(DispatcherName)->AddComponent<Dispatcher>();
    return *_routineObject;
}

// Stops the waiting routines but does not tell the transport, so a request already sent may still
// complete unseen. Before the first request there is no dispatcher and nothing happens.
void WebGLHttpClient::Abort() {
    if (Dispatcher* dispatcher = _routineObject.Get()) dispatcher->StopAllRoutines();
}

std::vector<std::pair<std::string, std::string>> WebGLHttpClient::HeaderList() const {
    std::vector<std::pair<std::string, std::string>> headers;
    // Entries are appended without merging, so a name present in both collections appears twice,
    // the enumerated one first.
    for (const auto& [header, value] : Headers)
        headers.emplace_back(HeaderName(header), value);
    for (const auto& [name, value] : CustomHeaders)
        headers.emplace_back(name, value);
    // Only names are logged; a value such as Authorization's would put credentials in the log.
    for (const auto& header : headers)
        Engine::Log::Info("WebGLHttpClient header " + header.first);
    return headers;
}

// Must be called from within a catch block: outside one, current_exception is null and must not be
// rethrown.
template <class TMessage, class Callback> void WebGLHttpClient::RaiseErrorResponse(const Callback& callback) {
    std::exception_ptr error = std::current_exception();
    std::string text = "unknown error";
    try {
        // Rethrowing is the way to reach the exception's text; a type not derived from
        // std::exception keeps "unknown error".
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    Engine::Log::Error("WebGLHttpClient.RaiseErrorResponse " + text);
    if (callback) {
        // StatusCode stays 0 here, as it does for a network error, so callers tell the two apart
        // by Exception being set.
        TMessage message;
        message.Exception = error;
        callback(std::move(message));
    }
}

void WebGLHttpClient::GetString(const std::string& address, StringCallback callback) {
    try {
        Engine::HttpRequest request;
        request.url = address;
        request.headers = HeaderList();
        // Obtained before sending, so that a failure to create the scene object is reported
        // without a request having gone out.
        Dispatcher& dispatcher = EnsureDispatcher();
        Engine::Log::Info("RunGetString.SendWebRequest()");
        // The callback is copied rather than moved, because the catch block still needs it if this
        // line throws.
        dispatcher.StartRoutine(RunGetString(SendRequest(*_transport, std::move(request)), callback));
    } catch (...) {
        RaiseErrorResponse<HttpStringResponse>(callback);
    }
}

void WebGLHttpClient::Post(const std::string& address, const std::string& json, BytesCallback callback,
                           ProgressCallback /*uploadProgress*/) {
    try {
        Engine::HttpRequest request;
        request.method = "POST";
        request.url = address;
        request.body = json;
        request.headers = {{"Content-Type", "application/json"}, {"accept", "application/json"}};
        // The caller's headers follow the two JSON ones and do not replace them.
        for (auto& header : HeaderList())
            request.headers.push_back(std::move(header));
        Dispatcher& dispatcher = EnsureDispatcher();
        Engine::Log::Info("WebGLHttpClient.Post " + address);
        dispatcher.StartRoutine(RunPost(SendRequest(*_transport, std::move(request)), callback));
    } catch (...) {
        RaiseErrorResponse<HttpBytesResponse>(callback);
    }
}

// Parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once GetString returns.
Engine::Routine WebGLHttpClient::RunGetString(std::shared_ptr<Pending> pending, StringCallback callback) {
    Engine::WaitUntil reply{[pending] { return pending->done; }}; // named: see AssetBundleManager
    co_await reply;
    const Engine::HttpResponse& response = pending->response;
    Engine::Log::Info("RunGetString Result = " + std::string(IsNetworkError(response) ? "Network Error"
                                                             : IsHttpError(response)
                                                                 ? "Http Error"
                                                                 : std::to_string(response.statusCode)));
    HttpStringResponse message;
    message.StatusCode = response.statusCode;
    // A failed GET passes on the status and error text but not the body, leaving Data empty and
    // both lengths 0.
    if (IsNetworkError(response) || IsHttpError(response)) {
        message.ReasonPhrase = ErrorText(response);
    } else {
        message.Data = response.body;
        message.ContentLength = message.TotalContentRead = message.Data.size();
    }
    if (callback) callback(std::move(message));
}

Engine::Routine WebGLHttpClient::RunPost(std::shared_ptr<Pending> pending, BytesCallback callback) {
    Engine::WaitUntil reply{[pending] { return pending->done; }};
    co_await reply;
    const Engine::HttpResponse& response = pending->response;
    HttpBytesResponse message;
    message.StatusCode = response.statusCode;
    // Unlike GET, the body is kept on failure too, so a caller can read what the server sent with
    // a 400, for example.
    message.Data.assign(response.body.begin(), response.body.end());
    message.ContentLength = message.TotalContentRead = message.Data.size();
    if (IsNetworkError(response) || IsHttpError(response)) {
        Engine::Log::Info(
            std::string("WebGLHttpClient.IsNetworkError:") + (IsNetworkError(response) ? "True" : "False") +
            ", IsHttpError:" + (IsHttpError(response) ? "True" : "False") + ", Error:" + ErrorText(response));
        message.ReasonPhrase = ErrorText(response);
    }
    if (callback) callback(std::move(message));
}

} // namespace Tarnwick
