#pragma once
// A font as the text components use it: a name and the metrics that measure it. The renderer draws a
// text with the font of the same name. There is always a default font ("Arial", fixed advances unless
// the window backend installs the real one).

#include <memory>
#include <string>

#include "engine/ui/IFontMetrics.h"

namespace Engine {

class FontAsset {
public:
    // metrics must not be null (std::invalid_argument).
    FontAsset(std::string name, std::shared_ptr<const IFontMetrics> metrics);

    const std::string& GetName() const { return _name; }
    const IFontMetrics& GetMetrics() const { return *_metrics; }

    // The font of texts that have none. SetDefault(nullptr) restores the built-in fixed-advance font.
    static std::shared_ptr<const FontAsset> GetDefault();
    static void SetDefault(std::shared_ptr<const FontAsset> font);

private:
    std::string _name;
    std::shared_ptr<const IFontMetrics> _metrics;
};

} // namespace Engine
