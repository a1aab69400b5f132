#pragma once
// Walks the game's C++ sources (.cpp and .h below the given folders of `root`) for the string
// literals a lint checks: every match of `literal` in every line, with its "file:line" place.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <regex>
#include <string>

namespace TestSupport {

using LiteralVisitor = std::function<void(const std::smatch& match, const std::string& place)>;

void ForEachCodeLiteral(const std::filesystem::path& root, std::initializer_list<const char*> folders,
                        const std::regex& literal, const LiteralVisitor& visit);

} // namespace TestSupport
