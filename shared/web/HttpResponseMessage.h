#pragma once
// What a request answered: status, error text and the body as text (GET) or bytes (POST). Exception is
// set only when the request could not even be started.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace Tarnwick {

template <class TData> struct HttpResponseMessage {
    long StatusCode = 0;
    std::string ReasonPhrase;
    TData Data{};
    std::size_t ContentLength = 0;    // characters for text, bytes for bytes
    std::size_t TotalContentRead = 0; // the same
    std::exception_ptr Exception;
};

using HttpStringResponse = HttpResponseMessage<std::string>;
using HttpBytesResponse = HttpResponseMessage<std::vector<std::uint8_t>>;

} // namespace Tarnwick
