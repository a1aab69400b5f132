#pragma once
// Credential storage for tests: entries in a public map; `refuse` makes every Store fail.

#include <map>

#include "engine/device/ICredentialStore.h"

namespace Engine {

class ScriptedCredentialStore : public ICredentialStore {
public:
    bool Store(std::string_view name, std::string_view secret) override {
        if (refuse) return false;
        entries[std::string(name)] = std::string(secret);
        return true;
    }
    std::optional<std::string> Load(std::string_view name) const override {
        auto it = entries.find(std::string(name));
        if (it == entries.end()) return std::nullopt;
        return it->second;
    }
    bool Remove(std::string_view name) override {
        entries.erase(std::string(name));
        return true;
    }

    std::map<std::string, std::string> entries;
    bool refuse = false;
};

} // namespace Engine
