#pragma once
// The sprite ids the game names, each with the first place that names it and the bundle the sprite
// routing (AssetManager::SpriteBundleForID) sends it to. The placeholder tool draws one sprite per id;
// the content lint checks that the packed bundles hold every one.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmere {

class NamedSpriteIds {
public:
    struct Named {
        std::string bundle;
        std::string where; // the first place that names the id
    };

    // Sources; false when the text is not the JSON (or the master data) it should be.
    // The master data: every definition id and the item and interface ids its records name, the
    // pictures and icons of its records, the icons the data manager derives, and the silhouettes
    // ("<id>_outline") of birds, VIPs and accessories.
    bool AddMasterData(std::string_view text, const std::string& where);
    // A template or scene file: the sprite properties of its Image and SpriteRenderer components.
    bool AddObjectTree(std::string_view text, const std::string& where);
    // The ids the code asks for by name, which are kept in one table here, and the fruit sprites.
    void AddCodeIds();
    // The fruit minigames' sprites ("fruitsprites"): each kind's name in lower case, its halves
    // ("<kind>_cut_left", "<kind>_cut_right") and the splats ("splat1", "splat2").
    static std::vector<std::string> FruitSpriteIds();
    // One id; the empty ids ("", "-") name no sprite and are skipped.
    void Add(std::string_view id, const std::string& where);

    const std::map<std::string, Named>& Ids() const { return _ids; }

private:
    std::map<std::string, Named> _ids;
};

} // namespace Quillmere
