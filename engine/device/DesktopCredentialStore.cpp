/*
 * Keeps named secrets on disk, one sealed file each in a credentials folder, with a single key
 * file beside that folder. Store obtains or makes the key, seals the secret, encodes it as Base64
 * and swaps the file into place; Load takes the same steps backwards. Both locate the file through
 * EntryPath and the key through Key, so losing or replacing the key file makes earlier entries
 * unreadable.
 */
#include "engine/device/DesktopCredentialStore.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"

namespace Engine {
namespace {

constexpr std::size_t kKeySize = 32;

// Writes `bytes` to a new file only the user can read; false when it exists or cannot be written.
bool WritePrivateFile(const std::filesystem::path& path, std::string_view bytes) {
    // O_EXCL makes the call fail when the path already exists, so the content of an existing file
    // is never overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The umask can clear bits of the mode given to open; this sets exactly 0600.
    bool ok = ::fchmod(fd, 0600) == 0;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            ok = false;
        else
            written += static_cast<std::size_t>(n);
    }
    // fsync and close stand left of && so that they run even after a failed write; otherwise the
    // descriptor would leak.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// Replaces `path` with a private file holding `bytes`, through a temporary beside it.
bool ReplacePrivateFile(const std::filesystem::path& path, std::string_view bytes) {
    // The temporary lies in the same folder because rename cannot move a file across file systems.
    std::filesystem::path temporary = path;
    temporary += ".tmp-" + Crypto::RandomHex(4);
    if (!WritePrivateFile(temporary, bytes)) return false;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

DesktopCredentialStore::DesktopCredentialStore(std::filesystem::path configFolder)
    : _folder(std::move(configFolder)) {}

std::filesystem::path DesktopCredentialStore::EntryPath(std::string_view name) const {
    // Names come from records; hashing keeps them out of the path.
    return _folder / "credentials" / (Crypto::Sha256Hex(name) + ".entry");
}

std::optional<std::string> DesktopCredentialStore::Key(bool create) const {
    const std::filesystem::path path = KeyPath();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (!create) return std::nullopt;
        std::error_code ec;
        std::filesystem::create_directories(_folder, ec);
        // When the exclusive create fails but the file now exists, something else made it in
        // between, and that key is used.
        if (!WritePrivateFile(path, Crypto::RandomBytes(kKeySize)) && ::stat(path.c_str(), &info) != 0) {
            Log::Error("Credential store: cannot create its key file in " + _folder.string());
            return std::nullopt;
        }
        if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    }
    // Masking with 077 leaves the group and other bits: 0600 gives 0 and passes, 0640 gives 040
    // and is refused.
    if ((info.st_mode & 077) != 0 || info.st_uid != ::getuid() || !S_ISREG(info.st_mode)) {
        Log::Error("Credential store: its key file " + path.string() +
                   " can be read by others or is not the user's; refusing to use it");
        return std::nullopt;
    }
    auto key = Files::ReadText(path);
    if (!key || key->size() != kKeySize) {
        Log::Error("Credential store: its key file " + path.string() + " is damaged");
        return std::nullopt;
    }
    return key;
}

bool DesktopCredentialStore::Store(std::string_view name, std::string_view secret) {
    auto key = Key(true);
    if (!key) return false;
    // The name goes into the seal too, and Load has to pass the same one to open it.
    auto sealed = Crypto::Aes256GcmSeal(*key, secret, name);
    const std::filesystem::path path = EntryPath(name);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (!sealed || !ReplacePrivateFile(path, Crypto::Base64Encode(*sealed))) {
        Log::Error("Credential store: cannot write an entry in " + path.parent_path().string());
        return false;
    }
    return true;
}

std::optional<std::string> DesktopCredentialStore::Load(std::string_view name) const {
    const std::filesystem::path path = EntryPath(name);
    if (!Files::Exists(path)) return std::nullopt;
    // No key is made here, as a new one could not open an entry sealed earlier.
    auto key = Key(false);
    if (!key) return std::nullopt;
    auto text = Files::ReadText(path);
    auto sealed = text ? Crypto::Base64Decode(*text) : std::nullopt;
    auto secret = sealed ? Crypto::Aes256GcmOpen(*key, *sealed, name) : std::nullopt;
    if (!secret) Log::Warning("Credential store: an entry cannot be read back and is ignored");
    return secret;
}

bool DesktopCredentialStore::Remove(std::string_view name) {
    return Files::Delete(EntryPath(name));
}

} // namespace Engine
