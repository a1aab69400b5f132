#pragma once
// The HUD's new-species button: its mark lights up and wiggles when a species or VIP guest arrives for
// the first time and stays lit until the button is tapped, which opens the guestbook on the newcomers.

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "ui/hud/ExclamationMark.h"

namespace Engine {
class Sprite;
}

namespace Quillmere {

class AssetManager;
class Guestbook;

class NewSpeciesButton : public ExclamationMark {
public:
    // Injected: subscribes to the guestbook's discoveries and binds the button's tap.
    void Initialise(Guestbook& guestbook, AssetManager& assetManager);

    void HandleOnSpeciesDiscovered(const std::string& speciesID);
    // The tap: the mark off, the guestbook open on the newcomers.
    void OnTapped();

private:
    Guestbook* _guestbook = nullptr;
    AssetManager* _assetManager = nullptr;
    // The newcomer's pictures as they arrive; kept for the button, which does not show them yet.
    std::shared_ptr<const Engine::Sprite> _birdSprite;
    std::shared_ptr<const Engine::Sprite> _outlineSprite;
    Engine::Subscription _tap;
};

} // namespace Quillmere
