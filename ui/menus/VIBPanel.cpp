/*
 * Fills a guestbook card and later plays its reveal. The factory builds the card, names it and
 * passes the player's current level to SetBirdData, which resolves the id to VIP and species data
 * and then takes either the known or the unknown path. That choice decides the colours, texts and
 * tap handler, and a tap looks the data up again by the stored id. RevealNewlyDiscoveredVIB works
 * on an already filled card, since it matches that same id. Initialise must come before filling,
 * because SetBirdData uses the managers without null checks.
 */
#include "ui/menus/VIBPanel.h"

#include <algorithm>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/services/AudioManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/effects/OverlayParticleManager.h"
#include "ui/framework/PanelPart.h"
#include "ui/hud/UITween.h"
#include "ui/menus/LoadSpriteInto.h"
#include "ui/menus/StarBurst.h"
#include "ui/screens/VIPInfoPanel.h"

namespace Quillmere {

void VIBPanel::Factory::Initialise(PlayerManager& playerManager, AssetManager& assetManager) {
    _playerManager = &playerManager;
    _assetManager = &assetManager;
}

VIBPanel* VIBPanel::Factory::Create(Engine::Transform& parent, const std::string& id, int index) {
    VIBPanel* card = BuildUnder(parent.GetSceneObject());
    card->GetSceneObject().SetName(id); // scripts and tests find a card by its bird
    // The level is read once here, so a later level change reaches the card only through another
    // SetBirdData call.
    card->SetBirdData(id, _playerManager->GetPlayerLevel(), *_assetManager, index);
    return card;
}

void VIBPanel::Initialise(VIPInfoPanel& vipInfoPanel, DataManager& dataManager, PlayerManager& playerManager,
                          LocalisationManager& localisationManager, AudioManager& audioManager,
                          OverlayParticleManager& overlayParticleManager) {
    _vipInfoPanel = &vipInfoPanel;
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _localisationManager = &localisationManager;
    _audioManager = &audioManager;
    _overlayParticleManager = &overlayParticleManager;
}

// Runs from Awake or from SetBirdData, whichever comes first. The flag is set before the lookups,
// so they happen once even when a part is absent, and children added later are not picked up.
void VIBPanel::FindParts() {
    if (_partsFound) return;
    _partsFound = true;
    Engine::SceneObject& self = GetSceneObject();
    _mainVIBImage = PanelPart<Engine::Image>(self, MainImagePath);
    _silhouetteImage = PanelPart<Engine::Image>(self, SilhouettePath);
    _nameText = PanelPart<Engine::Text>(self, NamePath);
    _backing = PanelPart<Engine::Image>(self, BackingPath);
    _shadow = PanelPart<Engine::Image>(self, ShadowPath);
    _border = PanelPart<Engine::Image>(self, BorderPath);
    _pattern = PanelPart<Engine::Image>(self, PatternPath);
    _vibButton = self.GetComponent<Engine::Button>();
}

void VIBPanel::SetBirdData(const std::string& id, float playerLevel, AssetManager& assetManager, int index) {
    FindParts();
    _id = id;
    // The second character marks a VIP: "AV1" is one, "AB1" is not. The size test comes first so
    // that an empty or one-letter id is never indexed past its end.
    _isVIP = id.size() >= 2 && id[1] == 'V';
    LoadSpriteInto(assetManager, id + "_outline", _silhouetteImage);
    _known = _playerManager->IsBirdDiscovered(id);
    const VIPData* vip = _isVIP ? _dataManager->GetVIPItemDataByID(id) : nullptr;
    // A VIP card takes its species from the VIP record. Without such a record the card's own id is
    // looked up, and the result may be null, which the code below allows for.
    const BirdData* bird = _dataManager->GetBirdDataByID(vip ? vip->birdID : id);
    auto setPattern = [&](bool on, const char* sprite) {
        if (!_pattern) return;
        _pattern->GetSceneObject().SetActive(on);
        if (sprite) LoadSpriteInto(assetManager, sprite, _pattern);
    };

    if (_known) {
        if (_silhouetteImage) _silhouetteImage->SetColour({1.0f, 1.0f, 1.0f, 1.0f});
        if (_nameText) {
            _nameText->SetColour(GameConstants::MainTextColor.ToColour());
            // The localisation key falls back from the VIP's name to the species' name and last to
            // the raw id.
            const std::string& name = vip ? vip->name : bird ? bird->name : id;
            _nameText->SetText(_localisationManager->GetStringByID(name));
        }
        if (_mainVIBImage) _mainVIBImage->GetSceneObject().SetActive(true);
        LoadSpriteInto(assetManager, id, _mainVIBImage);
        if (_vibButton) _tap = _vibButton->OnClick.SubscribeScoped([this] { OpenVIPWindow(); });
        if (_isVIP) {
            // The double remainder wraps any index into the list, negative ones included: with
            // three colours, 4 gives 1, and -1 gives -1 + 3 = 2. The count is cast to int because
            // an unsigned size would turn a negative index into a huge number. The list must not
            // be empty.
            const auto count = static_cast<int>(_backingColors.size());
            SetCardColours(_vibColors[0], _vibColors[1], _backingColors[((index % count) + count) % count]);
            setPattern(true, BirdPatternSprite);
        } else {
            SetCardColours(_basicColors[0], _basicColors[1], _basicColors[2]);
            setPattern(false, nullptr);
        }
        return;
    }

    if (_nameText) _nameText->SetColour(_unknownColors[3]);
    // A card may be refilled from known to unknown, so the tap handler has to go. Clear also
    // removes handlers that others attached to the button.
    _tap.Reset();
    if (_vibButton) _vibButton->OnClick.Clear();
    if (_mainVIBImage) _mainVIBImage->GetSceneObject().SetActive(false);
    setPattern(true, UnknownPatternSprite);
    SetCardColours(_unknownColors[0], _unknownColors[1], _unknownColors[2]);
    if (_silhouetteImage) _silhouetteImage->SetColour(_unknownColors[3]);
    // For a VIP card this asks for the level of its species, not of the VIP id.
    const float unlockLevel = _dataManager->GetBirdAdvertisingUnlockLevel(bird ? bird->id : id);
    if (!_nameText) return;
    // The comparison uses the unrounded levels, while the text shows the nearest whole number, so
    // 6.6 is written as 7. Once the level is reached, only the plain unknown text remains.
    if (playerLevel < unlockLevel) {
        const std::vector<std::string> level{std::to_string(static_cast<int>(std::lround(unlockLevel)))};
        _nameText->SetText(GameConstants::CURRENCYID_TO_EMOJIINDEX.at("UNKNOWN") +
                           _localisationManager->GetStringByID("UNKNOWNBIRD", level));
    } else {
        _nameText->SetText(_localisationManager->GetStringByID("UNKNOWN"));
    }
}

void VIBPanel::SetCardColours(Engine::Colour border, Engine::Colour shadow, Engine::Colour backing) {
    if (_border) _border->SetColour(border);
    if (_shadow) _shadow->SetColour(shadow);
    if (_backing) _backing->SetColour(backing);
}

// A tap does nothing when no species record is found; a missing VIP record alone does not stop the
// window.
void VIBPanel::OpenVIPWindow() {
    const VIPData* vip = _isVIP ? _dataManager->GetVIPItemDataByID(_id) : nullptr;
    const BirdData* bird = _dataManager->GetBirdDataByID(vip ? vip->birdID : _id);
    if (bird) _vipInfoPanel->Show(*bird, vip);
}

void VIBPanel::RevealNewlyDiscoveredVIB(const std::vector<std::string>& birdIDs) {
    // Stopping comes before the id test, so a running reveal ends even on a card that is not in
    // the new list.
    StopAllRoutines();
    if (std::ranges::find(birdIDs, _id) == birdIDs.end()) return;
    if (_mainVIBImage)
        StartRoutine(DoFadeBird(*_mainVIBImage, 0.0f, 1.0f, DiscoveryFadeInTime, &Easing::Sinusoidal::In));
    _audioManager->PlayAudioClipOneShot("SFX/Star", AudioGlobalClipTypes::SFX);
    if (_silhouetteImage) StartRoutine(DoStarEffect(_silhouetteImage->GetSceneObject().GetTransform()));
}

Engine::Routine VIBPanel::DoFadeBird(Engine::Image& image, float from, float to, float duration,
                                     Easing::Function easing) {
    // The image can be destroyed while the fade waits between frames, so each step checks the
    // handle. The colour is read afresh each time, which keeps red, green and blue changes made
    // meanwhile.
    const Engine::Handle<Engine::Image> target(&image);
    co_await UITween::Run(duration, easing, [&](float k) {
        if (!target) return;
        Engine::Colour colour = target->GetColour();
        colour.a = UITween::Blend(from, to, k);
        target->SetColour(colour);
    });
}

Engine::Routine VIBPanel::DoStarEffect(Engine::Transform& target) {
    const Engine::Handle<Engine::SceneObject> anchor(&target.GetSceneObject());
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    // The anchor may have gone during the two frames waited. Reading its position only now takes
    // in any move made in that time.
    if (!anchor) co_return;
    const Engine::Vec3 at = anchor->GetTransform().GetPosition();
    StarBurst::Card().Emit(*_overlayParticleManager, {at.x, at.y});
    co_await Engine::WaitForSeconds{1.0f};
}

} // namespace Quillmere
