/*
 * Lights the button's mark when the guestbook reports a discovery and, on a tap, clears it and
 * opens the guestbook. The mark does not wait for the newcomer's two pictures, which are requested
 * at the same time and stored whenever they arrive.
 */
#include "ui/menus/NewSpeciesButton.h"

#include "core/content/AssetManager.h"
#include "engine/base/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/menus/Guestbook.h"

namespace Quillmere {

void NewSpeciesButton::Initialise(Guestbook& guestbook, AssetManager& assetManager) {
    _guestbook = &guestbook;
    _assetManager = &assetManager;
    guestbook.OnSpeciesDiscovered.Subscribe(Engine::Handle<NewSpeciesButton>(this),
                                            [this](const std::string& id) { HandleOnSpeciesDiscovered(id); });
    if (auto* button = GetSceneObject().GetComponent<Engine::Button>())
        _tap = button->OnClick.SubscribeScoped([this] { OnTapped(); });
}

void NewSpeciesButton::HandleOnSpeciesDiscovered(const std::string& speciesID) {
    // Both callbacks hold a handle, since either picture may arrive after the button is gone. For
    // the id "robin" the requests are "robin" and "robin_outline"; a later discovery's pictures
    // replace these.
    const Engine::Handle<NewSpeciesButton> self(this);
    _assetManager->GetSpriteByIDAsync(speciesID, [self](std::shared_ptr<const Engine::Sprite> sprite) {
        if (self) self->_birdSprite = std::move(sprite);
    });
    _assetManager->GetSpriteByIDAsync(speciesID + "_outline",
                                      [self](std::shared_ptr<const Engine::Sprite> sprite) {
                                          if (self) self->_outlineSprite = std::move(sprite);
                                      });
    SetMarkShown(true);
}

void NewSpeciesButton::OnTapped() {
    SetMarkShown(false);
    _guestbook->OpenForNewlyDiscoveredBirds();
}

} // namespace Quillmere
