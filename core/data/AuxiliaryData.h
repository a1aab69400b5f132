#pragma once
// Records outside the master data: font rows, tree definitions, content-manifest entries, localisation
// rows and the public data sent with every server save.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/BaseDataItem.h"

namespace Quillmere {

// One row of the font table; "id" is the font asset's name.
struct FontData : BaseDataItem {
    std::string Language; // a system-language name ("English")
    std::string FontType; // "Header", "Footer", "Body", "InterstitialBody", "SettingsBody" or "TMP"

    const char* TypeName() const override { return "FontData"; }
    ROOSTEL_RECORD_DERIVED(FontData, BaseDataItem, Language, FontType)
};

struct GameTreeData : BaseDataItem {
    std::int32_t GrowthLevel = 0;
    float Scale = 0.0f;
    float Rotation = 0.0f;
    std::int32_t UnlockLevel = 0;

    const char* TypeName() const override { return "GameTreeData"; }
    ROOSTEL_RECORD_DERIVED(GameTreeData, BaseDataItem, GrowthLevel, Scale, Rotation, UnlockLevel)
};

// One entry of the content-download manifest.
struct ManifestItemData : BaseDataItem {
    std::string file;
    std::string type; // the file's extension
    std::string md5;

    const char* TypeName() const override { return "ManifestItemData"; }
    std::string FullPath() const { return file + "." + type; }
    ROOSTEL_RECORD_DERIVED(ManifestItemData, BaseDataItem, file, type, md5)
};

// One text in every language.
struct LocalisationData {
    std::string ID;
    std::string en, fr, it, de, es, zhHans, zhHant, ja, ko;
    ROOSTEL_RECORD(LocalisationData, ID, en, fr, it, de, es, zhHans, zhHant, ja, ko)
};

// The built-in localisation file's root.
struct LocalisationDataList {
    std::int32_t jsonVersion = 0;
    std::vector<Quillmere::LocalisationData> LocalisationData;
    ROOSTEL_RECORD(LocalisationDataList, jsonVersion, LocalisationData)
};

struct LocalisationTextData {
    std::string ID;
    std::string Text;
    ROOSTEL_RECORD(LocalisationTextData, ID, Text)
};

// The public part of every server save.
struct QuillmerePublicData {
    std::int64_t level = 0;
    ROOSTEL_RECORD(QuillmerePublicData, level)
};

// The {"Items": [...]} wrapper in which lists of records travel as JSON text.
template <class T> struct ItemsWrapper {
    std::vector<T> Items;
    ROOSTEL_RECORD(ItemsWrapper, Items)
};

} // namespace Quillmere
