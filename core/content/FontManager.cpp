/*
 * Answers font requests by finding a row of the font table and handing its id to the asset
 * manager. GetFontAsync filters the table by language once, keeps the rows in _fontData and
 * searches those on later calls. GetTMFont reads the unfiltered table instead and gathers the
 * fonts that arrive in _TMFonts. Both depend on the pointers stored by Initialise, and a null one
 * leads to the built-in font or a null result rather than a crash.
 */
#include "core/content/FontManager.h"

#include <array>

#include "engine/base/Log.h"

namespace Quillmere {

// Keeps plain pointers without owning them, so the three objects must outlive their use here. No
// row is read yet; the table is consulted at the first request.
void FontManager::Initialise(LocalisationManager* localisationManager, DataManager* dataManager,
                             AssetManager* assetManager) {
    _localisationManager = localisationManager;
    _dataManager = dataManager;
    _assetManager = assetManager;
}

// ---- Fonts ---------------------------------------------------------------------------------------------

FontManager::Font FontManager::BuiltInFont() {
    // Built on the first call and shared by all later ones, so repeated fallbacks hand out the
    // same object.
    static const Font font = std::make_shared<const Engine::FontFile>(BuiltInFontName, std::string());
    return font;
}

void FontManager::GetFontAsync(std::string_view fontType, std::function<void(Font)> callback) {
    const Engine::SystemLanguage language =
        _localisationManager ? _localisationManager->SystemLanguage() : Engine::SystemLanguage::English;
    _systemLanguage = LanguageName(language);
    // An unset optional means "never loaded", while an empty vector is a finished load without
    // rows, so a language that has none is not looked up again. The rows stay until
    // LoadFontsForLanguage replaces them.
    if (!_fontData) _fontData = LoadFontData(_systemLanguage);
    // Points into _fontData, so the vector must not be replaced while this is in use. The first
    // row of the wanted type wins if there are several.
    const FontData* row = nullptr;
    for (const auto& candidate : *_fontData) {
        if (candidate.FontType == fontType) {
            row = &candidate;
            break;
        }
    }
    // Three cases end here: no row for the type, a row that names the built-in font, and no asset
    // manager to load from. Only the first is logged.
    if (!row || row->id == "Arial" || !_assetManager) {
        // A missing or bad font table must not leave the texts (and the start that waits for them) hanging.
        if (!row)
            Engine::Log::Warning("No " + std::string(fontType) + " font for " + _systemLanguage +
                                 "; using the built-in font");
        // Runs before this function returns, so a caller must have its own state ready before
        // asking. The check matters because calling an empty std::function throws.
        if (callback) callback(BuiltInFont());
        return;
    }
    // The asset is looked up by the row's id, not by the font type the caller passed.
    _assetManager->GetFontByNameAsync(row->id, std::move(callback));
}

FontManager::Font FontManager::GetTMFont(std::string_view fontName) {
    // The requests go out only while no font has arrived; the first one stored stops further
    // rounds.
    if (_TMFonts.empty() && _dataManager && _assetManager) {
        for (const auto& row : _dataManager->FontDataDB.GetAllItems()) {
            if (row.FontType != "TMP") continue;
            // The answer captures this manager, which must still exist when it runs. Null fonts
            // are dropped here, which lets the search below dereference each entry unchecked.
            _assetManager->GetTMPFontByNameAsync(row.id, [this](Font font) {
                if (font) _TMFonts.push_back(std::move(font));
            });
        }
    }
    // Finds a font in this same call only if its answer has already come; otherwise the caller
    // gets null and has to ask again later.
    for (const auto& font : _TMFonts) {
        if (font->GetName() == fontName) return font;
    }
    return nullptr;
}

// ---- Font rows -----------------------------------------------------------------------------------------

void FontManager::LoadFontsForLanguage(std::string_view language) {
    _fontData = LoadFontData(language);
}

std::vector<FontData> FontManager::LoadFontData(std::string_view language) const {
    std::vector<FontData> rows;
    if (!_dataManager) return rows;
    for (const auto& row : _dataManager->FontDataDB.GetAllItems()) {
        // Matches the exact spelling, so the language must be written as LanguageName gives it,
        // such as "English". Rows are copied, which keeps the result independent of the table.
        if (row.Language == language) rows.push_back(row);
    }
    return rows;
}

std::string FontManager::LanguageName(Engine::SystemLanguage language) {
    // Indexed by the enumeration's numeric value, so the order must follow it: English is 10 and
    // stands eleventh. Inserting or sorting names would shift every later language.
    static constexpr std::array<const char*, 43> kNames = {"Afrikaans",
                                                           "Arabic",
                                                           "Basque",
                                                           "Belarusian",
                                                           "Bulgarian",
                                                           "Catalan",
                                                           "Chinese",
                                                           "Czech",
                                                           "Danish",
                                                           "Dutch",
                                                           "English",
                                                           "Estonian",
                                                           "Faroese",
                                                           "Finnish",
                                                           "French",
                                                           "German",
                                                           "Greek",
                                                           "Hebrew",
                                                           "Hungarian",
                                                           "Icelandic",
                                                           "Indonesian",
                                                           "Italian",
                                                           "Japanese",
                                                           "Korean",
                                                           "Latvian",
                                                           "Lithuanian",
                                                           "Norwegian",
                                                           "Polish",
                                                           "Portuguese",
                                                           "Romanian",
                                                           "Russian",
                                                           "SerboCroatian",
                                                           "Slovak",
                                                           "Slovenian",
                                                           "Spanish",
                                                           "Swedish",
                                                           "Thai",
                                                           "Turkish",
                                                           "Ukrainian",
                                                           "Vietnamese",
                                                           "ChineseSimplified",
                                                           "ChineseTraditional",
                                                           "Unknown"};
    // A negative value turns into a huge unsigned number, so the one upper-bound check below
    // covers both ends and gives "Unknown".
    const auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

} // namespace Quillmere
