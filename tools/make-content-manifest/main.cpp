// make-content-manifest: writes the plain content manifest {"Items":[...]} for data files, one entry
// per file with its name, type and the MD5 of its plain text (what the game compares after decrypting).
//   make-content-manifest OUTPUT FILE...
// File names must be letters, digits, '_' or '-' with the extension ".json". Exit status 1 on any error.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/content/ContentFileNames.h"
#include "core/content/DLCManager.h"
#include "core/data/AuxiliaryData.h"
#include "engine/io/Files.h"
#include "shared/extensions/JsonHelper.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-content-manifest OUTPUT FILE...\n");
        return 1;
    }
    std::vector<Quillmere::ManifestItemData> items;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        Quillmere::ManifestItemData item;
        item.file = path.stem().string();
        item.type = path.extension().string().substr(path.has_extension() ? 1 : 0);
        item.id = item.file;
        if (!Quillmere::ContentFileNames::IsPlainName(item.file) ||
            !Quillmere::ContentFileNames::IsAcceptedType(item.type)) {
            std::fprintf(stderr, "make-content-manifest: %s is not a plain .json file name\n", argv[i]);
            return 1;
        }
        auto text = Engine::Files::ReadText(path);
        if (!text) {
            std::fprintf(stderr, "make-content-manifest: cannot read %s\n", argv[i]);
            return 1;
        }
        item.md5 = Quillmere::DLCManager::CalculateMD5(*text);
        items.push_back(std::move(item));
    }
    if (!Engine::Files::WriteTextAtomic(argv[1], Tarnwick::Extensions::JsonHelper::ToJson(items))) {
        std::fprintf(stderr, "make-content-manifest: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
