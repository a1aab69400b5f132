#pragma once
// Credential storage on a desktop: each entry is sealed with AES-256-GCM under a per-installation key
// kept in a file that only the user may read (mode 0600) in the app's config folder. A key file that
// others can read, or that cannot be made, makes every Store fail: there is no clear-text fallback.

#include <filesystem>

#include "engine/device/ICredentialStore.h"

namespace Engine {

class DesktopCredentialStore : public ICredentialStore {
public:
    // `configFolder` is the app's config folder (AppFolders::ConfigPath() in the game).
    explicit DesktopCredentialStore(std::filesystem::path configFolder);

    bool Store(std::string_view name, std::string_view secret) override;
    std::optional<std::string> Load(std::string_view name) const override;
    bool Remove(std::string_view name) override;

    std::filesystem::path KeyPath() const { return _folder / "credential-store.key"; }

private:
    // The key, made on first use when `create` is set; nothing (logged) when it is missing, has the
    // wrong size or can be read by others.
    std::optional<std::string> Key(bool create) const;
    std::filesystem::path EntryPath(std::string_view name) const;

    std::filesystem::path _folder;
};

} // namespace Engine
