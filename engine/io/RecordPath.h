#pragma once
// Where a read is in the document: a chain of steps on the stack, turned into text ("$.Items[1].Count")
// only when a read fails.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Json {

class RecordPath {
public:
    // Records deeper than this are not read: the reader recurses once per level.
    static constexpr int kMaxDepth = 256;

    static RecordPath Root() { return RecordPath(); }
    RecordPath(const RecordPath& parent, std::string_view key)
        : _parent(&parent), _key(key), _depth(parent._depth + 1) {
        if (_depth > kMaxDepth) TooDeep();
    }
    RecordPath(const RecordPath& parent, std::size_t index)
        : _parent(&parent), _index(index), _isIndex(true), _depth(parent._depth + 1) {
        if (_depth > kMaxDepth) TooDeep();
    }

    std::string Text() const;

    // Failing the read: throws RecordError "\"<path>\" is not <wanted>".
    [[noreturn]] void WrongType(std::string_view wanted) const;
    // Throws RecordError "\"<path>\" is missing" or "... is null".
    [[noreturn]] void Missing(bool null) const;

private:
    RecordPath() = default;
    [[noreturn]] static void TooDeep();

    const RecordPath* _parent = nullptr;
    std::string_view _key;
    std::size_t _index = 0;
    bool _isIndex = false;
    int _depth = 0;
};

} // namespace Engine::Json
