#pragma once
// A JSON text checked without building a tree: strict syntax with UTF-8 strings, nesting no deeper
// than a limit, and where each member of a top-level object lies. Bodies pass through it before any
// parser sees them (a parse and a dump recurse once per level), and a caller can parse only the
// members it needs and keep the rest as the text it came in.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

class JsonText {
public:
    enum class Problem { None, Syntax, TooDeep };
    // Far above any real world or call; deeper bodies are refused.
    static constexpr int kMaxDepth = 128;

    // `text` must outlive the result, whose member values point into it.
    static JsonText Check(std::string_view text, int maxDepth = kMaxDepth);

    Problem Fault() const { return _problem; }
    bool IsObject() const; // a valid text whose value is an object

    // A top-level member's value text; of repeated keys the last counts, as a parser keeps it.
    std::optional<std::string_view> Member(std::string_view key) const;

private:
    struct Entry {
        std::string key; // unescaped
        std::string_view value;
    };

    Problem _problem = Problem::Syntax;
    bool _object = false;
    std::vector<Entry> _members;
};

} // namespace Tools
