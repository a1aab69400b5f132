#pragma once
// Where the data manager gets its JSON blobs: the data-file service (downloaded content or the built-in
// resource), and the built-in resources alone.

#include <optional>
#include <string>
#include <string_view>

namespace Quillmere {

class IDataBlobSource {
public:
    virtual ~IDataBlobSource() = default;
    // The blob's JSON text from wherever the content says it comes from; nothing (logged) when unreadable.
    virtual std::optional<std::string> LoadDataBlobText(std::string_view name) = 0;
    // The built-in resource "Data/<name>"; nothing (logged) when it is missing.
    virtual std::optional<std::string> LoadResourceText(std::string_view name) = 0;
};

} // namespace Quillmere
