#pragma once
// Blobs and text assets read from the built-in resources ("Data/<name>.json" under the resources folder):
// the stand-in until downloaded content and bundles are plugged in, and the source of tests.

#include "core/data/IDataBlobSource.h"
#include "core/data/ITextAssetSource.h"

namespace Quillmere {

class BuiltInDataSource : public IDataBlobSource, public ITextAssetSource {
public:
    std::optional<std::string> LoadDataBlobText(std::string_view name) override {
        return LoadResourceText(name);
    }
    std::optional<std::string> LoadResourceText(std::string_view name) override;
    // Answers at once.
    void GetTextAssetAsync(std::string_view name,
                           std::function<void(std::optional<std::string>)> onLoaded) override;
};

} // namespace Quillmere
