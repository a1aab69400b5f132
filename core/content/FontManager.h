#pragma once
// Picks the fonts that go with the device language from the font table: engine fonts by font type, and
// signed-distance-field fonts by asset name. The built-in font stands in whenever the table has no
// answer, so that nothing waits for a font that will never come.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/AuxiliaryData.h"
#include "core/data/DataManager.h"
#include "engine/bundle/BundleAssets.h"

namespace Quillmere {

class FontManager {
public:
    using Font = std::shared_ptr<const Engine::FontFile>;
    // The engine's built-in font: the renderer draws it for any text whose font has no file of its own.
    static constexpr const char* BuiltInFontName = "Arial.ttf";

    // Set-up (injected).
    void Initialise(LocalisationManager* localisationManager, DataManager* dataManager,
                    AssetManager* assetManager);

    // Fonts. "Arial", and any type the language has no row for, answers at once with the built-in font;
    // other fonts come from the bundle "fonts" (null when missing there).
    void GetFontAsync(std::string_view fontType, std::function<void(Font)> callback);
    // A loaded signed-distance-field font; while none has arrived, asks for every "TMP" row's font again.
    Font GetTMFont(std::string_view fontName);
    static Font BuiltInFont();

    // Font rows.
    void LoadFontsForLanguage(std::string_view language);
    std::vector<FontData> LoadFontData(std::string_view language) const;
    // The language's name in the engine's enumeration ("English").
    static std::string LanguageName(Engine::SystemLanguage language);

private:
    std::vector<Font> _TMFonts;
    std::optional<std::vector<FontData>> _fontData;
    std::string _systemLanguage;
    AssetManager* _assetManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    DataManager* _dataManager = nullptr;
};

} // namespace Quillmere
