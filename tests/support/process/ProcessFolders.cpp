// Linked into every test program: what the tests write through the game's folders (and what the game
// processes they start write, which inherit the environment) goes into a folder of this process, never
// into the user's home folder, and the folder goes when the process ends. Runs before main, so before
// anything has asked for the folders.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ProcessFolders {
public:
    ProcessFolders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "roostel-tests-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("roostel tests: cannot make the process's folder");
            std::abort();
        }
        _root = pattern;
        for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            const std::filesystem::path folder = _root / variable;
            std::filesystem::create_directories(folder);
            ::setenv(variable, folder.c_str(), 1);
        }
    }
    ~ProcessFolders() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    ProcessFolders(const ProcessFolders&) = delete;
    ProcessFolders& operator=(const ProcessFolders&) = delete;

private:
    std::filesystem::path _root;
};

const ProcessFolders folders;

} // namespace
