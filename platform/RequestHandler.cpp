/*
 * Turns the stored URL and headers, plus a POST's payload, into a request for the HTTP client.
 * Each send copies the URL and headers, and its reply callback refers to nothing in this object,
 * so later changes do not reach a request already sent.
 */
#include "platform/RequestHandler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"

namespace Tarnwick {

RequestHandler::RequestHandler(std::shared_ptr<Engine::IHttpClient> http, std::string uri)
    : server_uri(std::move(uri)), _http(std::move(http)) {
    if (!_http) throw std::invalid_argument("RequestHandler needs an HTTP client");
}

void RequestHandler::SetHeader(const std::string& name, std::string value) {
    auto same = [&name](const auto& entry) { return entry.first == name; };
    // The match is exact and case-sensitive. To change a value, call UnsetHeader first, which does
    // nothing for an unknown name.
    if (std::any_of(headers.begin(), headers.end(), same)) {
        throw std::invalid_argument("Header already set: " + name);
    }
    headers.emplace_back(name, std::move(value));
}

void RequestHandler::UnsetHeader(const std::string& name) {
    std::erase_if(headers, [&name](const auto& entry) { return entry.first == name; });
}

void RequestHandler::PerformGet(ProcessDataDelegateString handler) {
    Engine::HttpRequest request;
    request.method = "GET";
    request.url = server_uri;
    request.headers = headers;
    Engine::Log::Info("Getting: " + server_uri);
    _http->Send(std::move(request),
                [handler = std::move(handler)](Engine::HttpResponse reply) { handler(reply); });
}

void RequestHandler::PostJson(std::string payload, ProcessDataDelegateBytes handler) {
    Engine::HttpRequest request;
    request.method = "POST";
    request.url = server_uri;
    request.headers = headers;
    // Goes on the request's copy, so a later send from this object does not inherit it.
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = std::move(payload);
    // The URL is captured by value because its log line is written only when the reply arrives.
    _http->Send(std::move(request),
                [handler = std::move(handler), url = server_uri](Engine::HttpResponse reply) {
                    Engine::Log::Info("Getting: " + url);
                    handler(reply);
                });
}

} // namespace Tarnwick
