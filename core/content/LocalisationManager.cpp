/*
 * Fills one id-to-text table and serves lookups from it, replacing numbered slots with the
 * caller's values on the way out. Built-in rows and bundle rows both pass through
 * ProcessLocalizationData, which picks the language column and rebuilds the table, and
 * OnLocalisationDataLoaded is raised after each successful fill. Initialize must run first, since
 * it stores the collaborators and does the first fill. The list of offered languages is also set
 * during a fill and is empty before it.
 */
#include "core/content/LocalisationManager.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>

#include "engine/base/Log.h"
#include "shared/extensions/JsonHelper.h"

namespace Quillmere {

// The pointers must be stored before the load, which reads the rows through the data manager and
// the language through the device manager.
void LocalisationManager::Initialize(ITextAssetSource* textAssetSource, DataManager* dataManager,
                                     const Tarnwick::DeviceManager* deviceManager) {
    _assetManager = textAssetSource;
    _dataManager = dataManager;
    _deviceManager = deviceManager;
    LoadLocalOrFallbackLocalizationData();
}

// ---- Loading -------------------------------------------------------------------------------------------

void LocalisationManager::ProcessLocalizationData(const std::vector<LocalisationData>& rows) {
    // Each row holds column code, display name and the language's enumeration number as text. The
    // dropdown functions rely on these positions.
    localisedLanguages = {{"en", "English", "10"}};
    // Stays in force when no offered row has the device's number: 10 selects "en" by its row, and
    // 14 matches nothing and also ends with "en".
    std::string code = "en";
    const std::string language = std::to_string(static_cast<int>(SystemLanguage()));
    for (const auto& row : localisedLanguages) {
        if (row[2] == language) code = row[0];
    }
    // The old table is gone from here on, so a throw below leaves only the new rows added so far.
    _localizedStrings.clear();
    for (const auto& row : rows) {
        // An unknown code gives a null column and the id is stored with an empty text, so looking
        // it up returns "" and not the missing-key message.
        const std::string* text = Column(row, code);
        if (!_localizedStrings.emplace(row.ID, text ? *text : std::string()).second) {
            throw std::runtime_error("An item with the same key has already been added. Key: " + row.ID);
        }
    }
}

// The result points into the given row and is valid only as long as that row; null means no column
// has this code. A new language needs an entry here as well as in localisedLanguages.
const std::string* LocalisationManager::Column(const LocalisationData& row, std::string_view code) {
    const std::pair<const char*, const std::string*> columns[] = {
        {"en", &row.en},         {"fr", &row.fr},         {"it", &row.it}, {"de", &row.de}, {"es", &row.es},
        {"zhHans", &row.zhHans}, {"zhHant", &row.zhHant}, {"ja", &row.ja}, {"ko", &row.ko}};
    for (const auto& [name, value] : columns) {
        if (code == name) return value;
    }
    return nullptr;
}

bool LocalisationManager::LoadLocalOrFallbackLocalizationData() {
    // A list without rows counts as a failure, so it never reaches ProcessLocalizationData, where
    // it would empty the table.
    auto load = [this]() -> std::optional<LocalisationDataList> {
        if (!_dataManager) return std::nullopt;
        auto list = _dataManager->LoadLocalLocalizationData(LOCALISATION_DATA);
        if (!list || list->LocalisationData.empty()) return std::nullopt;
        return list;
    };
    auto list = load();
    if (!list) {
        Engine::Log::Warning(std::string("Error loading ") + LOCALISATION_DATA +
                             " local data: falling back to fallback localization.");
        list = load();
        if (!list) {
            Engine::Log::Error(
                "CRITICAL ERROR - fallback localization data not found - no language to fall back to.");
            return false;
        }
    }
    try {
        ProcessLocalizationData(list->LocalisationData);
    } catch (const std::exception& e) {
        // The built-in texts have no further fallback; the rows before the repeated id stay.
        Engine::Log::Error(std::string("Error loading ") + LOCALISATION_DATA + " local data: " + e.what());
        return false;
    }
    // Raised only after the table is complete, so listeners can look texts up at once. Both
    // failure paths return before it.
    OnLocalisationDataLoaded.Raise();
    return true;
}

Engine::Routine LocalisationManager::LoadLocalizationDataFromAssetBundle() {
    if (!_assetManager) {
        LoadLocalOrFallbackLocalizationData();
        co_return;
    }
    // Shared with the answer, which may come after this routine was stopped.
    auto handled = std::make_shared<bool>(false);
    // The answer uses this manager even if the routine has been stopped, so the manager must
    // outlive the request.
    _assetManager->GetTextAssetAsync(LOCALISATION_DATA, [this, handled](std::optional<std::string> text) {
        *handled = true;
        try {
            if (!text) throw std::runtime_error("the text asset is missing");
            // Parsing comes before the table is touched: a malformed text throws while the earlier
            // texts are still in place.
            auto rows = Tarnwick::Extensions::JsonHelper::FromJson<LocalisationData>(*text);
            Engine::Log::Info(std::string("Localization ") + LOCALISATION_DATA +
                              " remote data loaded successfully.");
            // A repeated id throws after the table was cleared; the handler below then rebuilds it
            // from the built-in texts.
            ProcessLocalizationData(rows);
            OnLocalisationDataLoaded.Raise();
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("Error loading ") + LOCALISATION_DATA +
                                 " remote data: falling back to local data.");
            Engine::Log::Warning(e.what());
            LoadLocalOrFallbackLocalizationData();
        }
    });
    // If the answer came during the request itself, the flag is already set and the routine ends
    // without waiting a frame.
    while (!*handled)
        co_await Engine::NextFrame{};
}

// ---- Texts ---------------------------------------------------------------------------------------------

std::string LocalisationManager::GetStringByID(std::string_view id,
                                               const std::vector<std::string>* keys) const {
    if (id.empty()) return {};
    auto found = _localizedStrings.find(id);
    if (found == _localizedStrings.end()) {
        Engine::Log::Warning("Missing localisation string with ID: " + std::string(id));
        return "KEY NOT FOUND: " + std::string(id);
    }
    const std::string& text = found->second;
    if (!keys) return text;
    // Counts opening brackets, not distinct numbers, so "[0] and [0]" with one key logs the
    // warning yet fills both. The mismatch is only reported; replacement still goes ahead.
    const auto slots = static_cast<std::size_t>(std::count(text.begin(), text.end(), '['));
    if (slots != keys->size()) {
        Engine::Log::Warning("The number of key slots and keys is not equal, are you missing a key?");
    }
    std::string result;
    // A view of the stored text that shrinks from the front. Inserted values go only to the
    // result, so brackets inside a key are not treated as slots.
    std::string_view rest = text;
    for (std::size_t i = 0; i < slots; ++i) {
        const auto open = rest.find('[');
        const auto close = rest.find(']');
        // Stops at the first unpaired bracket, and the remaining text is then appended unchanged:
        // "a] [0]" comes back as it was.
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) break;
        result += rest.substr(0, open);
        const std::string_view number = rest.substr(open + 1, close - open - 1);
        std::size_t index = 0;
        const auto parsed = std::from_chars(number.data(), number.data() + number.size(), index);
        // The whole content must be digits that fit the index type, so "[]", "[x]" and "[1a]" are
        // all rejected. With the single key "Ann", "Hi [0], [5]" becomes "Hi Ann, [5]", because 5
        // is past the end of the keys.
        const bool valid =
            !number.empty() && parsed.ec == std::errc() && parsed.ptr == number.data() + number.size();
        if (valid && index < keys->size()) {
            result += (*keys)[index];
        } else {
            result += rest.substr(open, close - open + 1); // a slot that names no key stays as written
        }
        rest = rest.substr(close + 1);
    }
    result += rest;
    return result;
}

// ---- Languages -----------------------------------------------------------------------------------------

std::vector<std::string> LocalisationManager::GetAvailableLanguages() const {
    std::vector<std::string> names;
    for (const auto& row : localisedLanguages)
        names.push_back(row[1]);
    return names;
}

Engine::SystemLanguage LocalisationManager::GetSystemLanguageForDropdownIndex(int index) const {
    // Also covers the time before the first fill, when the list is empty and even index 0 is out
    // of range.
    if (index < 0 || static_cast<std::size_t>(index) >= localisedLanguages.size())
        return Engine::SystemLanguage::English;
    return static_cast<Engine::SystemLanguage>(
        std::stoi(localisedLanguages[static_cast<std::size_t>(index)][2]));
}

// Reverses the lookup above by comparing numbers as text. An unlisted language selects entry 0.
int LocalisationManager::GetLanguageIndexForDropdown(Engine::SystemLanguage language) const {
    const std::string number = std::to_string(static_cast<int>(language));
    for (std::size_t i = 0; i < localisedLanguages.size(); ++i) {
        if (localisedLanguages[i][2] == number) return static_cast<int>(i);
    }
    return 0;
}

Engine::SystemLanguage LocalisationManager::SystemLanguage() const {
    return _deviceManager ? _deviceManager->GetCurrentLanguage() : Engine::SystemLanguage::English;
}

} // namespace Quillmere
