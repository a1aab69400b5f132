#pragma once
// A three-way flag of UIManager::SetInputBlockers: Undefined leaves the setting as it is.

#include <cstdint>

namespace Quillmere {

enum class SetBlockerFlag : std::int32_t { True = 0, False = 1, Undefined = 2 };

} // namespace Quillmere
