#pragma once
// What world persistence reaches of the game's world record holder, without knowing the record's type;
// P is the public data published with a server save.

#include <cstdint>
#include <string>
#include <string_view>

namespace Tarnwick {

template <class P> class IWorldManager {
public:
    virtual ~IWorldManager() = default;

    // The held record is trustworthy and may be saved locally.
    virtual bool DataValid() const = 0;
    virtual void SetDataValid(bool valid) = 0;
    // Replaces the held record by a fresh default one (a new world).
    virtual void InitialiseState() = 0;
    // Flag inside the record: drop it and start anew when it is next loaded.
    virtual bool ResetStateOnLoad() const = 0;
    virtual void SetResetStateOnLoad(bool value) = 0;
    // Flag inside the record: the world was just created.
    virtual bool IsNewSave() const = 0;
    virtual void SetIsNewSave(bool value) = 0;

    // The whole record as JSON text, and back. FromJson leaves the record as it was and answers false,
    // with the reason in `error`, when the text is not a valid record.
    virtual std::string ToJson() const = 0;
    virtual bool FromJson(std::string_view jsonSave, std::string& error) = 0;

    virtual P GetGameSpecificData() const = 0;
    virtual std::int64_t SaveVersion() const = 0;
    virtual void SetSaveVersion(std::int64_t version) = 0;
};

} // namespace Tarnwick
