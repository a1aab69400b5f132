// encrypt-data: writes an encrypted copy of a data file, as the content server serves it.
//   encrypt-data INPUT OUTPUT [--key-file FILE]
// Without --key-file the build's data-file key setting is used. Exit status 1 on any error.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "engine/io/Files.h"
#include "platform/EncryptionSettings.h"
#include "tools/encrypt-data/DataFileEncryptor.h"

int main(int argc, char** argv) {
    std::string positional[2];
    std::string keyFile;
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // A --key-file without a value fails this test and, starting with "--", also the next one,
        // so it ends in the usage message. When the option is repeated, the last file wins.
        if (argument == "--key-file" && i + 1 < argc) {
            keyFile = argv[++i];
        } else if (count < 2 && !argument.starts_with("--")) {
            positional[count++] = std::string(argument);
        } else {
            // Can never equal 2, so an unknown option or a third name is reported below just like
            // a missing name.
            count = -1;
            break;
        }
    }
    if (count != 2) {
        std::fprintf(stderr, "usage: encrypt-data INPUT OUTPUT [--key-file FILE]\n");
        return 1;
    }
    std::string key = Tarnwick::EncryptionSettings{}.DataFileKey;
    // A key file replaces the built-in setting, and an unusable one ends the run instead of
    // falling back to it.
    if (!keyFile.empty()) {
        auto read = Tools::DataFileEncryptor::ReadKeyFile(keyFile);
        if (!read) {
            std::fprintf(stderr, "encrypt-data: %s does not hold a 16-character key\n", keyFile.c_str());
            return 1;
        }
        key = *read;
    }
    auto plain = Engine::Files::ReadText(positional[0]);
    if (!plain) {
        std::fprintf(stderr, "encrypt-data: cannot read %s\n", positional[0].c_str());
        return 1;
    }
    try {
        // Encryption finishes before the write begins, so a key of the wrong length or a failed
        // encryption throws with the output file untouched.
        if (!Engine::Files::WriteTextAtomic(positional[1], Tools::DataFileEncryptor(key).Encrypt(*plain))) {
            std::fprintf(stderr, "encrypt-data: cannot write %s\n", positional[1].c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "encrypt-data: %s\n", e.what());
        return 1;
    }
    return 0;
}
