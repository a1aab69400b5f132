#pragma once
// The base of every reply of the platform service: the service's error codes and the HTTP status.
// A reply has errors when its status is not 2xx or the service listed any code.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/IHttpClient.h"
#include "engine/io/JsonRecord.h"

namespace Tarnwick {

struct ReturnedData {
    std::vector<std::int32_t> errors; // Constants::errors values
    std::int32_t StatusCode = 0;
    bool IsSuccessStatusCode = false;

    virtual ~ReturnedData() = default;
    bool HasErrors() const;

    ROOSTEL_RECORD(ReturnedData, errors)

protected:
    enum class BodyKind { Text, Bytes };
    // Copies the status. For a successful reply answers its body as a JSON object to read from; nothing
    // when there is nothing to read. An empty byte body is nothing to read; a body that is not a JSON
    // object makes the reply an error reply (ERROR_UNKNOWN), so a caller never uses half a record.
    std::optional<Engine::Json::Value> ReadStatusAndBody(const Engine::HttpResponse& reply, BodyKind kind);
    void MarkUnreadable(std::string_view why);
};

// The common shape of a reply record: made with its caller's callback, filled from one reply, then
// handed to the callback exactly once, whatever the reply was.
template <class Self> struct ReplyRecord : ReturnedData {
    using Callback = std::function<void(Self&)>;

    explicit ReplyRecord(Callback callback = {}) : _callback(std::move(callback)) {}

protected:
    // Reads the body's keys over the record's fields (lists replaced whole, unknown keys ignored); a
    // body with a wrong type anywhere leaves the record as it was and marks it an error reply.
    void ReadFields(const Engine::HttpResponse& reply, BodyKind kind) {
        if (auto json = ReadStatusAndBody(reply, kind)) {
            std::string why;
            if (!Engine::Json::FromValueOverwrite(*json, static_cast<Self&>(*this), &why))
                MarkUnreadable(why);
        }
    }
    void Finish() {
        if (_callback) _callback(static_cast<Self&>(*this));
    }

private:
    Callback _callback;
};

} // namespace Tarnwick
