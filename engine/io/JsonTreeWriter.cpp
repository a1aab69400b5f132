/*
 * Puts each value into the innermost open container, or makes it the root when none is open.
 */
#include "engine/io/JsonTreeWriter.h"

#include "engine/io/ShortestFloat.h"

namespace Engine::Json {

void JsonTreeWriter::Float(float value) {
    Put(ShortestFloat(value));
}

// Open keeps the address of the result, so it must refer to the stored value.
Value& JsonTreeWriter::Put(Value value) {
    if (_open.empty()) return _root = std::move(value);
    Value& container = *_open.back();
    if (container.is_object()) return container[_key] = std::move(value);
    container.push_back(std::move(value));
    return container.back();
}

} // namespace Engine::Json
