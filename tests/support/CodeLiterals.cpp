/*
 * Visits files folder by folder and line by line, so a literal split over two lines is not
 * matched.
 */
#include "support/CodeLiterals.h"

#include <fstream>

namespace TestSupport {

void ForEachCodeLiteral(const std::filesystem::path& root, std::initializer_list<const char*> folders,
                        const std::regex& literal, const LiteralVisitor& visit) {
    for (const char* folder : folders) {
        std::error_code error;
        // A folder missing under `root` is skipped without an error.
        if (!std::filesystem::is_directory(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, error)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            std::ifstream in(entry.path());
            std::string line;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            for (int number = 1; std::getline(in, line); ++number) {
                // The match points into `line`, which the next getline overwrites, so a visitor
                // must copy what it keeps beyond its call.
                for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
                    visit(*it, file + ":" + std::to_string(number));
            }
        }
    }
}

} // namespace TestSupport
