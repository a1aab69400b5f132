#pragma once
// Random (version 4) GUIDs in their standard text form: 8-4-4-4-12 lower-case hexadecimal.

#include <string>
#include <string_view>

namespace Engine {

class Guid {
public:
    static std::string NewGuidText();
    // True for the standard text form (either case).
    static bool IsGuidText(std::string_view text);
};

} // namespace Engine
