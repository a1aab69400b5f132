#pragma once
// The kinds of parsed JSON values the record reader tells apart. Whole numbers without a fraction or
// exponent are Int when they fit in 64 bits signed, else Uint; every other number is Double.

namespace Engine::Json {

enum class NodeKind { Null, Bool, Int, Uint, Double, String, Array, Object };

} // namespace Engine::Json
