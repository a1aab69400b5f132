/*
 * Holds the process-wide default font in a replaceable slot and falls back to a built-in font,
 * created on first use, while the slot is empty.
 */
#include "engine/ui/FontAsset.h"

#include <stdexcept>

#include "engine/ui/Canvas.h"
#include "engine/ui/FixedAdvanceFontMetrics.h"

namespace Engine {
namespace {

std::shared_ptr<const FontAsset> BuiltInFont() {
    static const auto font =
        std::make_shared<const FontAsset>("Arial", std::make_shared<const FixedAdvanceFontMetrics>());
    return font;
}

std::shared_ptr<const FontAsset>& DefaultSlot() {
    static std::shared_ptr<const FontAsset> slot;
    return slot;
}

} // namespace

FontAsset::FontAsset(std::string name, std::shared_ptr<const IFontMetrics> metrics)
    : _name(std::move(name)), _metrics(std::move(metrics)) {
    // Rejecting null here is what lets GetMetrics dereference the pointer without a test.
    if (!_metrics) throw std::invalid_argument("A font needs metrics");
}

std::shared_ptr<const FontAsset> FontAsset::GetDefault() {
    const auto& slot = DefaultSlot();
    // The fallback is chosen on each call, so clearing the slot takes effect at the next lookup.
    return slot ? slot : BuiltInFont();
}

void FontAsset::SetDefault(std::shared_ptr<const FontAsset> font) {
    DefaultSlot() = std::move(font);
    Canvas::MarkAllLayoutsDirty(); // texts without a font of their own measure in it
}

} // namespace Engine
