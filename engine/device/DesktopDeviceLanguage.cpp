/*
 * Maps the locale settings of the environment to one of the game's languages. GetSystemLanguage
 * picks the variable and its first entry, and FromLocaleName reduces that to a lower-case language
 * code and looks it up in the table. Chinese with a region, and the C and POSIX locales, are
 * decided before the table is reached.
 */
#include "engine/device/DesktopDeviceLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace Engine {
namespace {

// ISO 639-1 codes (and the older ones some systems still report) of the languages the game knows.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

} // namespace

SystemLanguage DesktopDeviceLanguage::GetSystemLanguage() const {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset. The first one with text decides, even
        // when its language turns out to be Unknown.
        if (value == nullptr || *value == '\0') continue;
        std::string_view text(value);
        // With "de:en" this passes on "de"; without a colon, find gives npos and substr keeps the
        // whole text.
        return FromLocaleName(text.substr(0, text.find(':'))); // LANGUAGE may list several
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DesktopDeviceLanguage::FromLocaleName(std::string_view locale) {
    std::string name;
    // Cuts off the encoding and modifier and unifies the separator: "de_DE.UTF-8" becomes "de_de"
    // and "pt-BR" becomes "pt_br". The cast to unsigned char is needed because tolower is
    // undefined for negative values other than EOF.
    for (char c : locale.substr(0, locale.find_first_of(".@"))) {
        name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c == '-' ? '_' : c))));
    }
    if (name == "c" || name == "posix") return SystemLanguage::English;
    const std::string language = name.substr(0, name.find('_'));
    // A language of "zh" in a longer name means that the third character is the underscore, so
    // substr(3) stays in range. "zh_TW" gives the region "tw" and Traditional, "zh_CN" gives
    // Simplified, and a bare "zh" goes on to the table as Chinese.
    if (language == "zh" && name.size() > 2) {
        const std::string region = name.substr(3);
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    for (const auto& [code, value] : kCodes) {
        if (code == language) return value;
    }
    return SystemLanguage::Unknown;
}

} // namespace Engine
