// make-placeholder-sounds: writes a placeholder sound for every event of the sound table into the bundle
// source folders its file names, so that the packed sound bundles hold every sound the game plays.
//   make-placeholder-sounds SOUND_TABLE BUNDLE_SOURCE_ROOT
// Files already present in the bundle sources (authored sounds) are kept. Exit status 1 on any error.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/device/SoundTable.h"
#include "engine/io/Files.h"
#include "tools/make-placeholder-sounds/PlaceholderSound.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-placeholder-sounds SOUND_TABLE BUNDLE_SOURCE_ROOT\n");
        return 1;
    }
    std::string error;
    auto table = Engine::SoundTable::Load(argv[1], error);
    if (!table) {
        std::fprintf(stderr, "make-placeholder-sounds: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path root = argv[2];
    std::set<std::string> done;
    int written = 0;
    for (const auto& entry : table->Entries()) {
        if (!done.insert(entry.file).second) continue; // the first event naming a file makes it
        auto path = Engine::Files::SafeJoin(root, entry.file);
        if (!path) {
            std::fprintf(stderr, "make-placeholder-sounds: the file %s of %s leaves %s\n", entry.file.c_str(),
                         entry.path.c_str(), argv[2]);
            return 1;
        }
        if (Engine::Files::Exists(*path)) continue;
        if (!Engine::Files::WriteTextAtomic(*path, Quillmere::PlaceholderSound::Wav(*table, entry))) {
            std::fprintf(stderr, "make-placeholder-sounds: cannot write %s\n", path->string().c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d placeholder sounds written to %s\n", written, root.string().c_str());
    return 0;
}
