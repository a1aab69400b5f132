// Checks that the packed bundles hold a sprite for every sprite id the game names: the master data, the
// templates and scenes, and the code (its table of literal ids, and every "_I_" literal in the sources).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundlePacker.h"
#include "engine/io/Files.h"
#include "engine/io/PngCodec.h"
#include "support/CodeLiterals.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/make-placeholder-sprites/NamedSpriteIds.h"

using Quillmere::NamedSpriteIds;

namespace {

// Both roots are macros that the build must define. The lint reads the packed bundles from the
// build tree, so they have to be packed before it runs.
const std::filesystem::path kSource = ROOSTEL_SOURCE_DIR;
const std::filesystem::path kPacked =
    std::filesystem::path(ROOSTEL_BINARY_DIR) / "content" / "AssetBundles" / "Android";

// One line per named id whose bundle (under `packed`) lacks it as a sprite.
std::vector<std::string> MissingSprites(const NamedSpriteIds& ids, const std::filesystem::path& packed) {
    // Each bundle is loaded once and kept by name. A failed load is kept too, as a null pointer,
    // so an absent bundle is not tried again for every id it should hold.
    std::map<std::string, std::shared_ptr<Engine::AssetBundle>> bundles;
    std::vector<std::string> missing;
    for (const auto& [id, named] : ids.Ids()) {
        // For a new name try_emplace inserts a null pointer and sets fresh, which is the cue to
        // load; otherwise it returns the entry already there.
        auto [at, fresh] = bundles.try_emplace(named.bundle);
        if (fresh) at->second = Engine::AssetBundle::LoadFromFile(packed / named.bundle);
        // A bundle that did not load counts as lacking each of its ids, so the report names them
        // all instead of stopping at the first. The lookup asks for a Sprite, so an asset of
        // another kind under the same id does not satisfy it.
        if (!at->second || !at->second->LoadAsset<Engine::Sprite>(id)) {
            missing.push_back("the sprite \"" + id + "\", named by " + named.where +
                              ", is not in the bundle " + named.bundle);
        }
    }
    return missing;
}

// The game's sources, every "_I_" literal (not a prefix that the code completes) with its file and line.
NamedSpriteIds InterfaceLiteralsOfTheCode() {
    // The last character before the closing quote may not be an underscore. This passes over
    // prefixes such as "_I_icon_", while "_I_icon_task01" matches. Group 1 holds the id without
    // its quotes.
    static const std::regex kLiteral(R"re("(_I_[A-Za-z0-9_-]*[A-Za-z0-9-])")re");
    NamedSpriteIds ids;
    TestSupport::ForEachCodeLiteral(
        kSource, {"core", "game", "world", "economy", "ui", "interaction", "tutorial", "app"}, kLiteral,
        [&](const std::smatch& match, const std::string& place) { ids.Add(match[1].str(), place); });
    return ids;
}

// Joining the lines lets a comparison with "" print the whole list of missing sprites in one
// failure.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

TEST(SpriteLint, EveryNamedSpriteIsInItsPackedBundle) {
    TestSupport::LogCapture log;
    NamedSpriteIds ids;
    auto master = Engine::Files::ReadText(kSource / "assets/resources/Data/MasterData.json");
    // The read result is tested first, so it is dereferenced only when the file could be read. A
    // failure here ends the test, because a lint over half the ids would prove little.
    ASSERT_TRUE(master && ids.AddMasterData(*master, "MasterData.json"));
    for (const char* folder : {"templates", "scenes"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / "assets" / folder)) {
            if (entry.path().extension() != ".json") continue;
            auto tree = Engine::Files::ReadText(entry.path());
            // The place is given relative to the assets folder and with forward slashes, so
            // reports read the same on every platform.
            const auto where = entry.path().lexically_relative(kSource / "assets").generic_string();
            ASSERT_TRUE(tree && ids.AddObjectTree(*tree, where)) << where;
        }
    }
    ids.AddCodeIds();
    EXPECT_EQ(Join(MissingSprites(ids, kPacked)), "");
    // The literals are kept apart from the ids above so that a failure can point to the
    // placeholder tool's table, which is where such an id is added.
    const NamedSpriteIds code = InterfaceLiteralsOfTheCode();
    // If the scan found nothing, for instance after a folder was renamed, the check below would
    // pass without having checked anything.
    EXPECT_FALSE(code.Ids().empty()) << "the scan of the sources found no interface sprite";
    EXPECT_EQ(Join(MissingSprites(code, kPacked)), "")
        << "an interface sprite the code names needs its entry in the placeholder tool's table";
}

// The lint itself: a bundle that lacks a named id, or holds it as another kind of asset, is reported with
// the id and where it is named.
TEST(SpriteLint, ReportsAnIdNoBundleHoldsAsASprite) {
    TestSupport::TempDir dir;
    // One pixel is enough, since the lint looks only at the presence and the kind of an asset and
    // not at the picture.
    auto png = Engine::PngCodec::Encode(Engine::RgbaImage(1, 1));
    const std::string image(png->begin(), png->end());
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(dir.Path() / "src/uisprites/_I_radial_info.png", image));
    // The ".texture" part of the name makes the packer store this image as something other than a
    // sprite, under the id "_I_radial_lock".
    ASSERT_TRUE(
        Engine::Files::WriteTextAtomic(dir.Path() / "src/uisprites/_I_radial_lock.texture.png", image));
    ASSERT_TRUE(Engine::BundlePacker::PackAll(dir.Path() / "src", dir.Path() / "packed"));

    NamedSpriteIds ids;
    ids.Add("_I_radial_info", "here");
    ids.Add("_I_radial_lock", "there");
    // No folder for birdsprites was written, so this id takes the path where the bundle itself
    // cannot be loaded.
    ids.Add("_B001", "a bird");
    // The lines come in the order of the ids and not in the order of the Add calls, so "_B001" is
    // first. "_I_radial_info" was packed as a sprite and must not appear.
    EXPECT_EQ(MissingSprites(ids, dir.Path() / "packed"),
              (std::vector<std::string>{
                  "the sprite \"_B001\", named by a bird, is not in the bundle birdsprites",
                  "the sprite \"_I_radial_lock\", named by there, is not in the bundle uisprites"}));
}

TEST(SpriteLint, FindsTheSpritesEverySourceNames) {
    TestSupport::LogCapture log;
    NamedSpriteIds ids;
    ASSERT_TRUE(ids.AddMasterData(R"({
        "birdData": [{"id": "_B003"}],
        "VIPData": [{"id": "_V001", "birdID": "_B003"}],
        "accessoryData": [{"id": "_X002"}],
        "cashShopItemData": [{"id": "CS001", "ImagePath": "CS001"}, {"id": "CS002", "ImagePath": ""}],
        "faqData": [{"id": "FAQ01", "IconPath": "_I_radial_question", "ImagePaths": ["FAQ01_IMG1", "-"]}],
        "treeSlotData": [{"id": "_T001", "UnlockCost": {"id": "-", "quantity": 0}}],
        "miscData": {"backing": "_I_itemBacking-green", "note": "TUTORIAL_BIRD"}})",
                                  "M.json"));
    // Text that cannot be parsed is refused, and the ids gathered before it stay, as the checks
    // further down rely on them.
    EXPECT_FALSE(ids.AddMasterData("{", "broken.json"));
    // Sprite and OverrideSprite count on the components that draw a picture. The same property on
    // a Text component does not, which is what "NotASprite" tests.
    ASSERT_TRUE(ids.AddObjectTree(R"({"name": "Panel",
        "components": [{"type": "Image", "properties": {"Sprite": "_I_greypanel", "Colour": "#FFFFFF"}}],
        "children": [{"name": "Icon", "components": [
            {"type": "SpriteRenderer", "properties": {"OverrideSprite": "Coin"}},
            {"type": "Text", "properties": {"Sprite": "NotASprite"}}]}]})",
                                  "templates/T.json"));
    // A scene holds a list of objects where a template is a single object, and the path in a
    // report starts at the listed object, as in "Root/Leaf". The "-" on Root stands for no sprite.
    ASSERT_TRUE(ids.AddObjectTree(
        R"({"scene": "S", "objects": [{"name": "Root", "components": [{"type": "Image", "properties": {"Sprite": "-"}}],
            "children": [{"name": "Leaf", "components": [{"type": "Image", "properties": {"Sprite": "Leaf Art"}}]}]}]})",
        "scenes/S.json"));
    EXPECT_FALSE(ids.AddObjectTree("[1, 2]", "scenes/List.json"));

    struct Case {
        const char* id;
        const char* bundle;
        const char* where;
    };
    // Ids found in the data carry the path of their value, while derived ones, such as silhouettes
    // and icons, carry a description. "_I_attention_bath" is expected although the sample never
    // mentions _F007, so reading master data adds it regardless.
    for (const Case& c :
         {Case{"_B003", "birdsprites", "M.json /birdData/0/id"},
          Case{"_B003_outline", "birdsprites", "M.json: the silhouette of _B003"},
          Case{"_V001_outline", "birdsprites", "M.json: the silhouette of _V001"},
          Case{"_X002_outline", "accessorysprites", "M.json: the silhouette of _X002"},
          Case{"Icon_Parrots", "generalsprites", "M.json: the family icon of _B003"},
          Case{"CS001", "generalsprites", "M.json /cashShopItemData/0/ImagePath"},
          Case{"FAQ01_IMG1", "generalsprites", "M.json /faqData/0/ImagePaths/0"},
          Case{"_I_radial_question", "uisprites", "M.json /faqData/0/IconPath"},
          Case{"_I_itemBacking-green", "uisprites", "M.json /miscData/backing"},
          Case{"_I_attention_bath", "uisprites", "M.json: the amenity icon of _F007"},
          Case{"_I_greypanel", "uisprites", "templates/T.json Panel (Image.Sprite)"},
          Case{"Coin", "generalsprites", "templates/T.json Panel/Icon (SpriteRenderer.OverrideSprite)"},
          Case{"Leaf Art", "generalsprites", "scenes/S.json Root/Leaf (Image.Sprite)"}}) {
        auto it = ids.Ids().find(c.id);
        // Stops the test here, since the lines below would otherwise dereference the end iterator.
        ASSERT_NE(it, ids.Ids().end()) << c.id;
        EXPECT_EQ(it->second.bundle, c.bundle) << c.id;
        EXPECT_EQ(it->second.where, c.where) << c.id;
    }
    // An empty path or "-" names nothing, an FAQ's own id is not a picture, and text in miscData
    // is not taken for a sprite just because it is a string.
    for (const char* notASprite : {"-", "", "CS002", "FAQ01", "NotASprite", "TUTORIAL_BIRD"})
        EXPECT_FALSE(ids.Ids().count(notASprite)) << notASprite;

    // Added last, so that the checks above see only what the data and the object trees named.
    ids.AddCodeIds();
    for (const char* id : {"_I_icon_task01", "_I_icon_task16", "_I_itemBacking-yellow", "_XP"})
        EXPECT_TRUE(ids.Ids().count(id)) << id;
}
