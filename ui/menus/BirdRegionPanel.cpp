/*
 * Lays birds out over parallel lists of images, buttons and texts, where one index stands for one
 * place on the page. SetBirdData fills the places and records the ids shown; the reveal and the
 * lookup by species then search that record, so they find nothing until it has run. Sprites arrive
 * through callbacks, and the reveal runs over several frames, so both hold handles to icons that
 * may be gone by then. Taps last until the next filling or until the page is disabled.
 */
#include "ui/menus/BirdRegionPanel.h"

#include <algorithm>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/extensions/Easing.h"
#include "ui/framework/PanelPart.h"
#include "ui/menus/LoadSpriteInto.h"
#include "ui/menus/StarBurst.h"
#include "ui/menus/VIBPanel.h"
#include "ui/screens/VIPInfoPanel.h"

namespace Quillmere {

namespace {

// Collects descendants by exact name and leaves out the root itself. The order in which they are
// found becomes the place index.
std::vector<Engine::Image*> NamedImages(Engine::SceneObject& root, const char* name) {
    std::vector<Engine::Image*> images;
    for (Engine::Image* image : root.GetComponentsInChildren<Engine::Image>(true))
        if (image->GetSceneObject().GetName() == name && &image->GetSceneObject() != &root)
            images.push_back(image);
    return images;
}

// Gives null past the end of the list, so callers can test a place without checking its range
// first.
template <class T> T* At(const std::vector<T*>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

} // namespace

void BirdRegionPanel::Initialise(VIPInfoPanel& vipInfoPanel, DataManager& dataManager,
                                 PlayerManager& playerManager, AssetManager& assetManager,
                                 LocalisationManager& localisationManager,
                                 OverlayParticleManager& overlayParticleManager) {
    _vipInfoPanel = &vipInfoPanel;
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _assetManager = &assetManager;
    _localisationManager = &localisationManager;
    _overlayParticleManager = &overlayParticleManager;
}

void BirdRegionPanel::FindParts() {
    if (_partsFound) return;
    // Set before the lookups, so they run once even when parts are missing. A panel that is not
    // found leaves its lists empty, and SetBirdData then shows no birds.
    _partsFound = true;
    Engine::SceneObject& self = GetSceneObject();
    _heading = PanelPart<Engine::Text>(self, HeadingPath);
    if (Engine::SceneObject* images = PanelObject(self, ImagePanelPath)) {
        _silhouettes = NamedImages(*images, SilhouetteName);
        _icons = NamedImages(*images, IconName);
        _buttons = images->GetComponentsInChildren<Engine::Button>(true);
    }
    if (Engine::SceneObject* names = PanelObject(self, NamePanelPath))
        _names = names->GetComponentsInChildren<Engine::Text>(true);
    if (Engine::SceneObject* names = PanelObject(self, ScientificNamePanelPath))
        _scientificNames = names->GetComponentsInChildren<Engine::Text>(true);
}

void BirdRegionPanel::SetBirdData(const std::vector<std::string>& ids) {
    FindParts();
    // The old taps go first; otherwise a reused button would open the previous bird as well as the
    // new one.
    _taps.clear();
    _birdIDs.clear();
    // A place needs all five parts, so the shortest list sets the limit: with six of each part but
    // five buttons, five birds are shown. This also keeps the indexing below within bounds.
    const std::size_t places = std::min(
        {_silhouettes.size(), _icons.size(), _buttons.size(), _names.size(), _scientificNames.size()});
    for (std::size_t i = 0; i < std::min(ids.size(), places); ++i) {
        const std::string& id = ids[i];
        _birdIDs.push_back(id);
        // The silhouette is requested whether or not the bird is discovered, under the id with a
        // suffix: "robin" asks for "robin_outline".
        LoadSpriteInto(*_assetManager, id + "_outline", _silhouettes[i]);
        const BirdData* bird = _dataManager->GetBirdDataByID(id);
        // A discovered id without bird data is treated as undiscovered, since the names come from
        // that data.
        if (bird && _playerManager->IsBirdDiscovered(id)) {
            // The load can finish after the icon is destroyed, so the callback holds a handle and
            // tests it. The icon is enabled only once a sprite has arrived.
            _assetManager->GetSpriteByIDAsync(id, [icon = Engine::Handle<Engine::Image>(_icons[i])](
                                                      std::shared_ptr<const Engine::Sprite> sprite) {
                if (!icon || !sprite) return;
                icon->SetSprite(std::move(sprite));
                icon->SetEnabled(true);
            });
            // The id is copied into the callback and the data is looked up again at the tap, so no
            // pointer to it is kept in between. After the page has been disabled, SetBirdData has
            // to run again to restore the taps.
            _taps.push_back(_buttons[i]->OnClick.SubscribeScoped([this, id] {
                if (const BirdData* shown = _dataManager->GetBirdDataByID(id))
                    _vipInfoPanel->Show(*shown, nullptr);
            }));
            _names[i]->SetText(_localisationManager->GetStringByID(bird->name));
            _scientificNames[i]->SetText(_localisationManager->GetStringByID(bird->SciName));
        } else {
            _icons[i]->SetEnabled(false);
            _names[i]->SetText(_localisationManager->GetStringByID("UNDISCOVERED"));
            _scientificNames[i]->SetText("");
        }
    }
}

// Reveals still running are stopped before new ones start, so two do not work on the same icon.
// Ids that the page does not show are ignored.
void BirdRegionPanel::RevealNewlyDiscoveredBirds(const std::vector<std::string>& ids) {
    StopAllRoutines();
    for (std::size_t i = 0; i < _birdIDs.size(); ++i)
        if (std::ranges::find(ids, _birdIDs[i]) != ids.end() && At(_icons, i))
            StartRoutine(DoReveal(*_icons[i]));
}

Engine::Routine BirdRegionPanel::DoReveal(Engine::Image& icon) {
    // The icon may be destroyed during the waits below, so what follows them goes through this
    // handle and not the reference.
    const Engine::Handle<Engine::Image> target(&icon);
    // Started as a routine of its own, so the fade runs alongside the burst and does not delay it.
    StartRoutine(VIBPanel::DoFadeBird(icon, 0.0f, 1.0f, DiscoveryFadeInTime, &Easing::Sinusoidal::In));
    for (int frame = 0; frame < 3; ++frame)
        co_await Engine::NextFrame{};
    if (!target) co_return;
    // Read after the three frames, so the burst appears where the icon is by then. The depth is
    // dropped.
    const Engine::Vec3 at = target->GetSceneObject().GetTransform().GetPosition();
    StarBurst::Region().Emit(*_overlayParticleManager, {at.x, at.y});
    co_await Engine::WaitForSeconds{1.0f};
}

Engine::RectTransform* BirdRegionPanel::GetSpeciesButtonTransform(const std::string& speciesID) const {
    for (std::size_t i = 0; i < _birdIDs.size(); ++i)
        if (_birdIDs[i] == speciesID && At(_icons, i))
            return dynamic_cast<Engine::RectTransform*>(&_icons[i]->GetSceneObject().GetTransform());
    return nullptr;
}

} // namespace Quillmere
