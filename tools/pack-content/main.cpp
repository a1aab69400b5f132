// pack-content: builds the content bundles and their manifest from the bundle source folders.
//   pack-content SOURCE_ROOT OUTPUT_DIR [--manifest-name NAME]
// Every folder SOURCE_ROOT/<id>/ becomes OUTPUT_DIR/<id>; OUTPUT_DIR/NAME (default "Android") is the
// manifest bundle. Prints one line per bundle: its id and content hash. Exit status 1 on any error.

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/bundle/BundlePacker.h"

int main(int argc, char** argv) {
    std::string manifestName = "Android";
    std::string positional[2];
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--manifest-name" && i + 1 < argc) {
            manifestName = argv[++i];
        } else if (count < 2 && !argument.starts_with("--")) {
            positional[count++] = std::string(argument);
        } else {
            count = -1;
            break;
        }
    }
    if (count != 2) {
        std::fprintf(stderr, "usage: pack-content SOURCE_ROOT OUTPUT_DIR [--manifest-name NAME]\n");
        return 1;
    }
    std::string error;
    auto listing = Engine::BundlePacker::PackAll(positional[0], positional[1], manifestName, &error);
    if (!listing) {
        std::fprintf(stderr, "pack-content: %s\n", error.c_str());
        return 1;
    }
    for (const auto& [id, hash] : *listing)
        std::printf("%s %s\n", id.c_str(), hash.ToString().c_str());
    std::printf("%s (manifest, %zu bundles)\n", manifestName.c_str(), listing->size());
    return 0;
}
