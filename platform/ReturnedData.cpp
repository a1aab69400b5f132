/*
 * Turns an HTTP reply into a status, an error list and, when the body is readable, a JSON object.
 */
#include "platform/ReturnedData.h"

#include "engine/base/Log.h"
#include "platform/Constants.h"

namespace Tarnwick {

bool ReturnedData::HasErrors() const {
    return !IsSuccessStatusCode || !errors.empty();
}

std::optional<Engine::Json::Value> ReturnedData::ReadStatusAndBody(const Engine::HttpResponse& reply,
                                                                   BodyKind kind) {
    StatusCode = static_cast<std::int32_t>(reply.statusCode);
    IsSuccessStatusCode = reply.success;
    if (!reply.success) return std::nullopt;
    // An empty byte body with status 200 adds no error, while an empty text body goes on to the
    // parser and is marked unreadable.
    if (kind == BodyKind::Bytes && reply.body.empty()) return std::nullopt;
    // With false, malformed text yields a discarded value instead of throwing.
    Engine::Json::Value json = Engine::Json::Value::parse(reply.body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        MarkUnreadable("the body is not a JSON object");
        return std::nullopt;
    }
    return json;
}

void ReturnedData::MarkUnreadable(std::string_view why) {
    Engine::Log::Warning("Unreadable reply from the platform service (status " + std::to_string(StatusCode) +
                         "): " + std::string(why));
    // The status stays a success, so this code is what makes HasErrors true.
    errors = {static_cast<std::int32_t>(Constants::errors::ERROR_UNKNOWN)};
}

} // namespace Tarnwick
