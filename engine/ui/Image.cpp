#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::SetFillOrigin(int origin) {
    _fillOrigin = std::clamp(origin, 0, 3);
}

namespace {

// Canvas units per sprite pixel: a sprite made at the reference density of 100 shows pixel for unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

float NativeLength(const Sprite* sprite, bool width) {
    if (!sprite) return 0.0f;
    float pixels = width ? sprite->GetRect().width : sprite->GetRect().height;
    return pixels * kReferencePixelsPerUnit / sprite->GetPixelsPerUnit();
}

} // namespace

float Image::GetPreferredWidth() const {
    return NativeLength(GetActiveSprite().get(), true);
}

float Image::GetPreferredHeight() const {
    return NativeLength(GetActiveSprite().get(), false);
}

void Image::SetNativeSize() {
    GetRectTransform().SetSizeDelta({GetPreferredWidth(), GetPreferredHeight()});
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace Engine
