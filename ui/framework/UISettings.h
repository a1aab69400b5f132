#pragma once
// The interface's button layout constants, in canvas units.

namespace Quillmere {

struct UISettings {
    static constexpr float BaseButtonSize = 100.0f;
    static constexpr float BaseButtonSpacing = 10.0f;
    static constexpr float SubButtonSize = 50.0f;
    static constexpr float SubButtonSpacing = 10.0f;
};

} // namespace Quillmere
