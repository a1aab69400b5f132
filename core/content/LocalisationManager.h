#pragma once
// Turns localisation ids into the player's texts: one table from id to text in the chosen language,
// filled from the built-in texts at once and from the "Localisation" text of the bundle "textdata" once
// the main scene has its bundles, falling back to the built-in texts when that fails. Texts may hold
// numbered slots ("[0]", "[1]") that take run-time values.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/AuxiliaryData.h"
#include "core/data/DataManager.h"
#include "core/data/ITextAssetSource.h"
#include "engine/base/Event.h"
#include "engine/device/SystemLanguage.h"
#include "engine/runtime/Routine.h"
#include "platform/DeviceManager.h"

namespace Quillmere {

class LocalisationManager {
public:
    static constexpr const char* LOCALISATION_DATA = "Localisation";

    // Set-up (injected): stores the collaborators and fills the table from the built-in texts.
    void Initialize(ITextAssetSource* textAssetSource, DataManager* dataManager,
                    const Tarnwick::DeviceManager* deviceManager);

    // Loading. The routine ends once the bundle's answer has been handled, whatever it was.
    Engine::Routine LoadLocalizationDataFromAssetBundle();
    // Fills the table from the built-in texts; false when they cannot be read (the table stays).
    bool LoadLocalOrFallbackLocalizationData();

    // Texts. The empty id gives ""; a missing id gives "KEY NOT FOUND: <id>". With keys, each slot
    // "[n]" takes keys[n]; a slot naming no key is left as it stands.
    std::string GetStringByID(std::string_view id, const std::vector<std::string>* keys = nullptr) const;
    std::string GetStringByID(std::string_view id, const std::vector<std::string>& keys) const {
        return GetStringByID(id, &keys);
    }

    // Languages offered.
    std::vector<std::string> GetAvailableLanguages() const;
    Engine::SystemLanguage GetSystemLanguageForDropdownIndex(int index) const;
    int GetLanguageIndexForDropdown(Engine::SystemLanguage language) const;
    Engine::SystemLanguage SystemLanguage() const;

    // Events.
    Engine::Event<> OnLocalisationDataLoaded;

private:
    // Throws std::runtime_error for a repeated id; the rows before it stay in the table.
    void ProcessLocalizationData(const std::vector<LocalisationData>& rows);
    static const std::string* Column(const LocalisationData& row, std::string_view code);

    std::map<std::string, std::string, std::less<>> _localizedStrings;
    std::vector<std::vector<std::string>> localisedLanguages;
    ITextAssetSource* _assetManager = nullptr;
    DataManager* _dataManager = nullptr;
    const Tarnwick::DeviceManager* _deviceManager = nullptr;
};

} // namespace Quillmere
