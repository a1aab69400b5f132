#pragma once
// The game's catalogue over the content-bundle manager: which of the thirteen bundles holds each kind of
// asset, the preload of the bundles the main scene needs at once, and the routing of item and icon ids
// to the bundle that holds their sprite. Answers arrive through callbacks, in later frames; a missing
// bundle or asset is warned about by the bundle manager and answered with null. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/ITextAssetSource.h"
#include "engine/bundle/BundleAssets.h"
#include "engine/runtime/Routine.h"
#include "shared/bundles/AssetBundleManager.h"

namespace Quillmere {

class AssetManager : public ITextAssetSource {
public:
    using BundleManager = Tarnwick::Extensions::Managers::AssetBundleManager;
    template <class T> using Callback = std::function<void(std::shared_ptr<const T>)>;
    using SpriteCallback = Callback<Engine::Sprite>;

    // Bundle ids.
    static constexpr const char* TextData = "textdata";
    static constexpr const char* Music = "music";
    static constexpr const char* Ambience = "ambience";
    static constexpr const char* BirdSounds = "birdsounds";
    static constexpr const char* Effects = "effects";
    static constexpr const char* ItemSprites = "itemsprites";
    static constexpr const char* UISprites = "uisprites";
    static constexpr const char* BirdSprites = "birdsprites";
    static constexpr const char* AccessorySprites = "accessorysprites";
    static constexpr const char* GeneralSprites = "generalsprites";
    static constexpr const char* FruitSprites = "fruitsprites";
    static constexpr const char* BirdMaterials = "birdmaterials";
    static constexpr const char* Fonts = "fonts";

    // Set-up (injected; Initialize is the preload routine, not the injected method).
    static auto InjectedMethod() { return &AssetManager::InitialiseCatalogue; }
    void InitialiseCatalogue(BundleManager& assetBundleManager) { _assetBundleManager = &assetBundleManager; }

    // Preloading: the first run loads the main scene's bundles, all downloads at once, and then warms up
    // the bird materials; later runs (also while the first still loads) wait one frame and end.
    Engine::Routine Initialize();

    // Lookups by bundle.
    template <class T>
    void GetAssetFromBundleAsync(std::string bundleId, std::string assetName, Callback<T> callback) {
        Bundles().GetAssetFromBundleAsync<T>(std::move(bundleId), std::move(assetName), std::move(callback),
                                             false);
    }
    // Text assets of "textdata", answered with their text (nothing when missing).
    void GetTextAssetAsync(std::string_view id,
                           std::function<void(std::optional<std::string>)> onLoaded) override;
    void GetUISpriteByIDAsync(std::string id, SpriteCallback callback);
    void GetItemSpriteAsync(std::string id, SpriteCallback callback);
    void GetBirdSpriteAsync(std::string id, SpriteCallback callback);
    void GetAccessorySpriteAsync(std::string id, SpriteCallback callback);
    void GetFruitSpriteByIDAsync(std::string id, SpriteCallback callback);
    void GetMaterialByMatNameAsync(std::string name, Callback<Engine::Material> callback);
    void GetFontByNameAsync(std::string name, Callback<Engine::FontFile> callback);
    void GetTMPFontByNameAsync(std::string name, Callback<Engine::FontFile> callback);
    void GetBirdAudioClipByNameAsync(std::string name, Callback<Engine::AudioClipFile> callback);
    // "generalsprites", else a built-in sprite resource of the same name; no callback when neither has it.
    void GetGeneralSpriteByID(std::string id, SpriteCallback callback);

    // Synchronous getters: only from a bundle that is open.
    std::shared_ptr<const Engine::Sprite> GetItemSprite(std::string_view id);
    std::shared_ptr<const Engine::Sprite> GetBirdSprite(std::string_view id);
    std::shared_ptr<const Engine::Sprite> GetUISprite(std::string_view id);
    std::shared_ptr<const Engine::Sprite> GetGeneralSprite(std::string_view id);

    // Sprites by item or icon id. The empty ids (null, "", "-") get no request and no callback. Requests
    // for an id whose load is under way share it: each callback is answered, in the order asked.
    // The bundle an id's sprite lives in, or nothing for the empty ids.
    static std::optional<std::string> SpriteBundleForID(std::string_view id);
    void GetSpriteByIDAsync(std::string id, SpriteCallback callback);
    // One callback with every answer, in arrival order, once all have answered.
    void
    GetSpritesByIDAsync(const std::vector<std::string>& ids,
                        std::function<void(std::vector<std::shared_ptr<const Engine::Sprite>>)> callback);
    std::shared_ptr<const Engine::Sprite> GetSpriteByIDSync(std::string_view id);
    // The family icon of a bird ("Icon_Parrots", "Icon_Kingfishers", "Icon_SmallBirds"), as a sprite.
    static std::string BirdIconIDForBirdID(std::string_view birdId);
    void GetBirdIconByBirdIDAsync(std::string_view birdId, SpriteCallback callback);

    // A built-in sprite resource ("Sprites/UI/LoginBackgroundPhone"), or null when there is none.
    static std::shared_ptr<const Engine::Sprite> LoadBuiltInSprite(const std::string& id);
    // A material of the built-in resources in the bundles' material form ("<path>.mat.json" under the
    // resources folder); null when the path leaves the folder or the file is missing or malformed.
    static std::shared_ptr<const Engine::Material> LoadBuiltInMaterial(std::string_view path);

private:
    // Throws std::logic_error before the bundle manager was injected.
    BundleManager& Bundles() const;

    // The callbacks waiting for one sprite load. The load's own callback holds it; the table only looks
    // it up, so a load that is dropped unanswered (its routine stopped) leaves nothing to join.
    struct PendingSprite {
        std::vector<SpriteCallback> callbacks;
    };
    using PendingSprites = std::unordered_map<std::string, std::weak_ptr<PendingSprite>>;

    BundleManager* _assetBundleManager = nullptr;
    bool _isInitialised = false;
    std::shared_ptr<PendingSprites> _pendingSprites = std::make_shared<PendingSprites>();
};

} // namespace Quillmere
