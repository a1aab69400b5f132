/*
 * Turns asset names and item ids into loads from content bundles and hands the results to
 * callbacks. Initialize preloads a fixed set of bundles once; the lookups pass a bundle id and a
 * name to the bundle manager, which must be set before the first of them. Sprite ids are routed by
 * SpriteBundleForID, and GetSpriteByIDAsync keeps a table of running loads so that later requests
 * for the same id join the first. The bird icon and list requests are built on top of it.
 */
#include "core/content/AssetManager.h"

#include <stdexcept>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"

namespace Quillmere {

namespace {

bool IsEmptyItemID(std::string_view id) {
    return id.empty() || id == "-";
}

// A file of the built-in resources ("<name><extension>"), decoded the way a bundle's asset of its kind
// is, so both sources give the same kind of asset; null when the path leaves the folder or the file is
// missing or malformed.
template <class T> std::shared_ptr<const T> LoadBuiltIn(const std::string& name, std::string_view extension) {
    // The name may hold folders, since the extension is simply added to it. SafeJoin gives nothing
    // for a path that leads outside the resources folder, and the lookup ends there.
    auto path = Engine::Files::SafeJoin(Engine::AppFolders::ResourcesPath(), name + std::string(extension));
    if (!path || !Engine::Files::Exists(*path)) return nullptr;
    auto bytes = Engine::Files::ReadText(*path);
    if (!bytes) return nullptr;
    return Engine::BundleAssetType<T>::Decode(
        Engine::BundleEntry{name, Engine::BundleAssetType<T>::Kind, std::move(*bytes)}, nullptr);
}

} // namespace

AssetManager::BundleManager& AssetManager::Bundles() const {
    if (!_assetBundleManager)
        throw std::logic_error("AssetManager used before its bundle manager was injected");
    return *_assetBundleManager;
}

// ---- Preloading ----------------------------------------------------------------------------------------

Engine::Routine AssetManager::Initialize() {
    if (_isInitialised) {
        co_await Engine::NextFrame{};
        co_return;
    }
    // Set before the first wait, so a second run started while the bundles still load takes the
    // short path above and doesn't start the preload again.
    _isInitialised = true;
    Engine::Routine preload = Bundles().LoadAssetBundlesRoutine(
        {TextData, Music, Ambience, BirdSounds, Effects, ItemSprites, UISprites}, nullptr);
    co_await preload;
    // Warms the materials bundle up; nobody waits for the answer.
    GetMaterialByMatNameAsync("_B099", [](std::shared_ptr<const Engine::Material>) {});
}

// ---- Lookups by bundle ---------------------------------------------------------------------------------

void AssetManager::GetTextAssetAsync(std::string_view id,
                                     std::function<void(std::optional<std::string>)> onLoaded) {
    GetAssetFromBundleAsync<Engine::TextAsset>(
        TextData, std::string(id),
        [onLoaded = std::move(onLoaded)](std::shared_ptr<const Engine::TextAsset> asset) {
            // An asset with empty text still answers with a string; only a missing asset gives
            // nullopt. onLoaded must hold a function, as both branches call it.
            if (asset) {
                onLoaded(asset->GetText());
            } else {
                onLoaded(std::nullopt);
            }
        });
}

void AssetManager::GetUISpriteByIDAsync(std::string id, SpriteCallback callback) {
    GetAssetFromBundleAsync<Engine::Sprite>(UISprites, std::move(id), std::move(callback));
}
void AssetManager::GetItemSpriteAsync(std::string id, SpriteCallback callback) {
    GetAssetFromBundleAsync<Engine::Sprite>(ItemSprites, std::move(id), std::move(callback));
}
void AssetManager::GetBirdSpriteAsync(std::string id, SpriteCallback callback) {
    GetAssetFromBundleAsync<Engine::Sprite>(BirdSprites, std::move(id), std::move(callback));
}
void AssetManager::GetAccessorySpriteAsync(std::string id, SpriteCallback callback) {
    GetAssetFromBundleAsync<Engine::Sprite>(AccessorySprites, std::move(id), std::move(callback));
}
void AssetManager::GetFruitSpriteByIDAsync(std::string id, SpriteCallback callback) {
    GetAssetFromBundleAsync<Engine::Sprite>(FruitSprites, std::move(id), std::move(callback));
}
void AssetManager::GetMaterialByMatNameAsync(std::string name, Callback<Engine::Material> callback) {
    GetAssetFromBundleAsync<Engine::Material>(BirdMaterials, std::move(name), std::move(callback));
}
void AssetManager::GetFontByNameAsync(std::string name, Callback<Engine::FontFile> callback) {
    GetAssetFromBundleAsync<Engine::FontFile>(Fonts, std::move(name), std::move(callback));
}
void AssetManager::GetTMPFontByNameAsync(std::string name, Callback<Engine::FontFile> callback) {
    GetAssetFromBundleAsync<Engine::FontFile>(Fonts, std::move(name), std::move(callback));
}
void AssetManager::GetBirdAudioClipByNameAsync(std::string name, Callback<Engine::AudioClipFile> callback) {
    GetAssetFromBundleAsync<Engine::AudioClipFile>(BirdSounds, std::move(name), std::move(callback));
}

void AssetManager::GetGeneralSpriteByID(std::string id, SpriteCallback callback) {
    GetAssetFromBundleAsync<Engine::Sprite>(
        GeneralSprites, id,
        [id, callback = std::move(callback)](std::shared_ptr<const Engine::Sprite> sprite) {
            if (sprite) {
                if (callback) callback(std::move(sprite));
                return;
            }
            if (auto builtIn = LoadBuiltInSprite(id)) {
                Engine::Log::Info(
                    "Loaded " + id +
                    " from resources instead, remember to move it to GeneralSprites at some point");
                if (callback) callback(std::move(builtIn));
                return;
            }
            // The callback isn't called here. When it is the shared answer of GetSpriteByIDAsync,
            // its waiting list goes away with this lambda, and the next request for the id finds
            // an expired entry and starts a new load.
            Engine::Log::Info("Couldn't find " + id + " in resources either...");
        });
}

std::shared_ptr<const Engine::Sprite> AssetManager::LoadBuiltInSprite(const std::string& id) {
    return LoadBuiltIn<Engine::Sprite>(id, ".png");
}

std::shared_ptr<const Engine::Material> AssetManager::LoadBuiltInMaterial(std::string_view path) {
    return LoadBuiltIn<Engine::Material>(std::string(path), ".mat.json");
}

// ---- Synchronous getters -------------------------------------------------------------------------------

std::shared_ptr<const Engine::Sprite> AssetManager::GetItemSprite(std::string_view id) {
    // ItemSprites and UISprites are among the bundles Initialize preloads. BirdSprites and
    // GeneralSprites are not, so something else must have opened those two before their
    // synchronous getters can find a sprite.
    return Bundles().GetAssetFromBundle<Engine::Sprite>(ItemSprites, id);
}
std::shared_ptr<const Engine::Sprite> AssetManager::GetBirdSprite(std::string_view id) {
    return Bundles().GetAssetFromBundle<Engine::Sprite>(BirdSprites, id);
}
std::shared_ptr<const Engine::Sprite> AssetManager::GetUISprite(std::string_view id) {
    return Bundles().GetAssetFromBundle<Engine::Sprite>(UISprites, id);
}
std::shared_ptr<const Engine::Sprite> AssetManager::GetGeneralSprite(std::string_view id) {
    return Bundles().GetAssetFromBundle<Engine::Sprite>(GeneralSprites, id);
}

// ---- Sprites by id -------------------------------------------------------------------------------------

std::optional<std::string> AssetManager::SpriteBundleForID(std::string_view id) {
    if (IsEmptyItemID(id)) return std::nullopt;
    if (id[0] != '_') return GeneralSprites;
    // Ids shorter than three characters are read as if padded with nothing: "_B" is a bird id.
    const char second = id.size() > 1 ? id[1] : '\0';
    const char third = id.size() > 2 ? id[2] : '\0';
    switch (second) {
    case 'B':
        return third == 'C' ? ItemSprites : BirdSprites;
    case 'F':
    case 'V':
        return BirdSprites;
    case 'I':
        return UISprites;
    case 'X':
        return third == 'P' ? ItemSprites : AccessorySprites;
    default:
        return ItemSprites;
    }
}

void AssetManager::GetSpriteByIDAsync(std::string id, SpriteCallback callback) {
    auto bundle = SpriteBundleForID(id);
    if (!bundle) return;
    // A thousand guests' timers ask for the same few icons: each load is made once.
    if (auto found = _pendingSprites->find(id); found != _pendingSprites->end()) {
        // The table holds weak pointers, so lock fails when the earlier load was dropped without
        // an answer. The code then goes on and puts a new entry over the old one.
        if (auto pending = found->second.lock()) {
            pending->callbacks.push_back(std::move(callback));
            return;
        }
    }
    auto pending = std::make_shared<PendingSprite>();
    pending->callbacks.push_back(std::move(callback));
    (*_pendingSprites)[id] = pending;
    // The answer owns the waiting list but only watches the table. If the manager is destroyed
    // first, the table step is skipped and the waiting callbacks still get their sprite.
    auto answer = [pending, table = std::weak_ptr<PendingSprites>(_pendingSprites),
                   id](std::shared_ptr<const Engine::Sprite> sprite) {
        if (auto pendingSprites = table.lock()) {
            auto found = pendingSprites->find(id);
            // The entry is removed only if it still belongs to this load, as a newer one may have
            // taken its place. This happens before the callbacks run, so one that asks for the
            // same id again starts a fresh load instead of joining a list that is already being
            // answered.
            if (found != pendingSprites->end() && found->second.lock() == pending)
                pendingSprites->erase(found);
        }
        // Taking the list out leaves the shared one empty, so no callback is answered twice. A
        // null sprite is passed on to the waiters like a found one.
        for (const SpriteCallback& waiting : std::exchange(pending->callbacks, {}))
            if (waiting) waiting(sprite);
    };
    if (*bundle == GeneralSprites) {
        GetGeneralSpriteByID(std::move(id), std::move(answer));
    } else {
        GetAssetFromBundleAsync<Engine::Sprite>(*bundle, std::move(id), std::move(answer));
    }
}

void AssetManager::GetSpritesByIDAsync(
    const std::vector<std::string>& ids,
    std::function<void(std::vector<std::shared_ptr<const Engine::Sprite>>)> callback) {
    struct Collector {
        std::size_t expected = 0;
        std::vector<std::shared_ptr<const Engine::Sprite>> sprites;
        std::function<void(std::vector<std::shared_ptr<const Engine::Sprite>>)> done;
    };
    if (ids.empty()) return; // nothing would ever complete the list
    // The lambdas share the collector and keep it alive. Answers are counted, not matched to ids,
    // so a null sprite counts too and a repeated id counts twice: {"_B003", "_B003"} expects two
    // answers and gets both from one shared load.
    auto collector = std::make_shared<Collector>();
    collector->expected = ids.size();
    collector->done = std::move(callback);
    for (const auto& id : ids) {
        GetSpriteByIDAsync(id, [collector](std::shared_ptr<const Engine::Sprite> sprite) {
            collector->sprites.push_back(std::move(sprite));
            if (collector->sprites.size() == collector->expected && collector->done)
                collector->done(collector->sprites);
        });
    }
}

std::shared_ptr<const Engine::Sprite> AssetManager::GetSpriteByIDSync(std::string_view id) {
    if (IsEmptyItemID(id)) return nullptr;
    if (id[0] != '_') return GetGeneralSprite(id);
    const char second = id.size() > 1 ? id[1] : '\0';
    const char third = id.size() > 2 ? id[2] : '\0';
    if (second == 'I') return GetUISprite(id);
    if (second == 'F' || (second == 'B' && third != 'C')) return GetBirdSprite(id);
    return GetItemSprite(id);
}

std::string AssetManager::BirdIconIDForBirdID(std::string_view birdId) {
    // The second piece when the id is split at every "B": the digits of "_B003".
    std::string_view piece;
    // For "_B003" the 'B' is at 1, the rest is "003" and holds no further 'B', so piece is "003"
    // and the answer "Icon_Parrots". An id without a 'B' leaves piece empty, matches no number and
    // falls through to "Icon_SmallBirds".
    const auto first = birdId.find('B');
    if (first != std::string_view::npos) {
        piece = birdId.substr(first + 1);
        piece = piece.substr(0, piece.find('B'));
    }
    for (const char* number : {"003", "019", "020", "021", "028", "029", "031"}) {
        if (piece == number) return "Icon_Parrots";
    }
    for (const char* number : {"012", "016", "017", "018", "024", "025", "026", "027"}) {
        if (piece == number) return "Icon_Kingfishers";
    }
    return "Icon_SmallBirds";
}

// The icon ids have no leading underscore, so they go to GeneralSprites with its built-in
// fallback. Birds of one family give the same icon id, so their requests share one load while it
// is under way.
void AssetManager::GetBirdIconByBirdIDAsync(std::string_view birdId, SpriteCallback callback) {
    GetSpriteByIDAsync(BirdIconIDForBirdID(birdId), std::move(callback));
}

} // namespace Quillmere
