#pragma once
// The device's protected credential storage: small secrets (access tokens) kept under a name, never in
// clear text. A store that cannot protect an entry refuses it rather than keep it in the clear.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class ICredentialStore {
public:
    virtual ~ICredentialStore() = default;

    // False (logged, the secret never) when the entry cannot be kept protected; nothing is kept then.
    virtual bool Store(std::string_view name, std::string_view secret) = 0;
    // Nothing when there is no entry or it cannot be read back (a changed key, a damaged entry).
    virtual std::optional<std::string> Load(std::string_view name) const = 0;
    // True when no entry of that name is left.
    virtual bool Remove(std::string_view name) = 0;
};

} // namespace Engine
