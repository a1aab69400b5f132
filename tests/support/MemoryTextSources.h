#pragma once
// The built-in resources and the bundle's text assets, from memory; an answer to an asset request waits
// until the test calls `deliver`.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/IDataBlobSource.h"
#include "core/data/ITextAssetSource.h"

namespace TestSupport {

class MemoryTextSources : public Quillmere::IDataBlobSource, public Quillmere::ITextAssetSource {
public:
    std::map<std::string, std::string, std::less<>> resources;
    std::optional<std::string> bundleText;
    std::function<void()> deliver;

    std::optional<std::string> LoadDataBlobText(std::string_view name) override {
        return LoadResourceText(name);
    }
    std::optional<std::string> LoadResourceText(std::string_view name) override {
        auto found = resources.find(name);
        if (found == resources.end()) return std::nullopt;
        return found->second;
    }
    void GetTextAssetAsync(std::string_view,
                           std::function<void(std::optional<std::string>)> onLoaded) override {
        deliver = [this, onLoaded = std::move(onLoaded)] { onLoaded(bundleText); };
    }
};

} // namespace TestSupport
