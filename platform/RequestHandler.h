#pragma once
// One request to the platform service: its URL and headers, sent once as a GET or a JSON POST through
// the HTTP client. The URL is logged; headers and bodies never are.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/IHttpClient.h"

namespace Tarnwick {

class RequestHandler {
public:
    // The reply of a GET (body as text) and of a POST (body as bytes); both run on the main thread.
    using ProcessDataDelegateString = std::function<void(const Engine::HttpResponse&)>;
    using ProcessDataDelegateBytes = std::function<void(const Engine::HttpResponse&)>;

    explicit RequestHandler(std::shared_ptr<Engine::IHttpClient> http, std::string uri = "");

    // Set-up. A header name may be set once; setting it again throws std::invalid_argument.
    void SetServerUri(std::string uri) { server_uri = std::move(uri); }
    void SetHeader(const std::string& name, std::string value);
    void UnsetHeader(const std::string& name);

    // Sending: each runs its handler exactly once.
    void PerformGet(ProcessDataDelegateString handler);
    void PostJson(std::string payload, ProcessDataDelegateBytes handler);

    std::string server_uri;
    std::vector<std::pair<std::string, std::string>> headers; // in the order set

private:
    std::shared_ptr<Engine::IHttpClient> _http;
};

} // namespace Tarnwick
