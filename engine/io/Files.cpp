#include "engine/io/Files.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "engine/base/Log.h"

namespace Engine {

std::optional<std::filesystem::path> Files::SafeJoin(const std::filesystem::path& base, std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    std::filesystem::path relative{std::string(name)};
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return std::nullopt;
    std::filesystem::path normal = relative.lexically_normal();
    if (normal.empty() || normal == ".") return std::nullopt;
    for (const auto& part : normal) {
        if (part == "..") return std::nullopt;
    }
    return base / normal;
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::optional<std::string> Files::ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        Log::Error("Could not read " + path.string());
        return std::nullopt;
    }
    return buffer.str();
}

bool Files::WriteTextAtomic(const std::filesystem::path& path, std::string_view text) {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Error("Could not write " + path.string());
            return false;
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            Log::Error("Could not write " + path.string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Log::Error("Could not replace " + path.string() + ": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool Files::CreateFolder(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return !error && std::filesystem::is_directory(path, error);
}

bool Files::Delete(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    return !Exists(path);
}

std::optional<std::filesystem::path> Files::KeepAside(const std::filesystem::path& path) {
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = path;
        aside += ".bad-" + std::to_string(n);
        if (Exists(aside)) continue;
        std::filesystem::rename(path, aside, error);
        if (error) break;
        Log::Warning("Kept the unreadable file " + path.filename().string() + " aside as " +
                     aside.filename().string());
        return aside;
    }
    Log::Error("Could not move the unreadable file " + path.string() + " aside");
    return std::nullopt;
}

} // namespace Engine
