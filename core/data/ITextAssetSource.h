#pragma once
// Text assets of the content bundles, delivered through a callback (at once or in a later frame).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Quillmere {

class ITextAssetSource {
public:
    virtual ~ITextAssetSource() = default;
    // Calls `onLoaded` exactly once, on the main thread, with the text or nothing when it is unavailable.
    virtual void GetTextAssetAsync(std::string_view name,
                                   std::function<void(std::optional<std::string>)> onLoaded) = 0;
};

} // namespace Quillmere
