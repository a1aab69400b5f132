#pragma once
// The pool of guest display names.

#include <string>
#include <vector>

namespace Quillmere {

class BirdNameDataProvider {
public:
    static const std::vector<std::string>& BirdNames(); // 97 names
    static const std::string& GetRandomName();          // uniform over the pool
};

} // namespace Quillmere
