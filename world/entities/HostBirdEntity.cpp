/*
 * Dresses a host bird once at start and then lets it speak in the chat in answer to events.
 * Everything that differs between hosts, from the sound to the events listened to, is read from
 * the profile. Initialize must come before Start, which reads the world manager's saved sets. The
 * book events go through Talk, which adds a sound, while a reception tap goes straight to Say.
 */
#include "world/entities/HostBirdEntity.h"

#include <algorithm>

#include "core/services/AudioManager.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/framework/QuipManager.h"
#include "ui/hud/ChatWindow.h"
#include "world/birds/Accessorisor.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void HostBirdEntity::Initialize(QuipManager& quipManager, TreeSlotManager& treeSlotManager,
                                ChatWindow& chatWindow, RadialMenuManager& radialMenuManager,
                                WorldManager& worldManager) {
    _quipManager = &quipManager;
    _treeSlotManager = &treeSlotManager;
    _chatWindow = &chatWindow;
    _radialMenuManager = &radialMenuManager;
    _worldManager = &worldManager;
    // The managers outlive the tree: the subscriptions end with this bird.
    const Engine::Handle<Engine::HandleTarget> self(this);
    // The manager pointers are stored before this point because the handlers use them without a
    // null test. The three book events below are pointers to members, so each host hears its own
    // events on the shared quip manager.
    treeSlotManager.OnTapped.Subscribe(self, [this](TreeSlotEntity& slot) { HandleOnTreeSlotTapped(slot); });
    (quipManager.*_profile.reviewBookEvent).Subscribe(self, [this] { HandleOnReviewBookPanelShowing(); });
    (quipManager.*_profile.galleryEvent).Subscribe(self, [this] { HandleOnGalleryShowing(); });
    (quipManager.*_profile.faqBookEvent).Subscribe(self, [this] { HandleOnFAQBookPanelShowing(); });
}

void HostBirdEntity::Awake() {
    _accessorisor = GetComponent<Accessorisor>();
}

void HostBirdEntity::Start() {
    if (!_accessorisor) {
        Engine::Log::Warning(std::string("The host ") + _profile.id + " has no accessory holder");
        return;
    }
    // Set before either branch below, so the holder already carries this host's id when it loads
    // or saves a set.
    _accessorisor->WearerID = _profile.id;
    auto& sets = _worldManager->GetAccessorySets();
    // Entries may be null, hence the test before the id is compared. The first match wins.
    const auto saved = std::find_if(sets.begin(), sets.end(),
                                    [&](const auto& set) { return set && set->WearerID == _profile.id; });
    // A saved set counts even if it holds nothing, so a host the player has undressed does not get
    // its defaults back.
    if (saved != sets.end()) {
        _accessorisor->DeserializeAccessories(*saved);
        return;
    }
    for (const char* id : _profile.defaultAccessories)
        _accessorisor->ApplyAccessory(id, false);
    _accessorisor->SerializeAccessories();
}

void HostBirdEntity::HandleOnReviewBookPanelShowing() {
    Talk(QuippableActivity::ViewReviews);
}

void HostBirdEntity::HandleOnGalleryShowing() {
    Talk(QuippableActivity::ViewGallery);
}

void HostBirdEntity::HandleOnFAQBookPanelShowing() {
    Talk(QuippableActivity::ViewFAQ);
}

void HostBirdEntity::HandleOnTreeSlotTapped(TreeSlotEntity& slot) {
    // Silent while a radial menu is open, and for every slot type but the reception.
    if (_radialMenuManager->CurrentMenu() || slot.Type != TreeSlotType::Reception) return;
    Say(QuippableActivity::VisitReception);
}

void HostBirdEntity::Talk(QuippableActivity activity) {
    // The audio manager is optional. The sound does not depend on a quip being found, so it can
    // play with no message after it.
    if (_audioManager) _audioManager->PlayAudioClipOneShot(_profile.talkSound, AudioGlobalClipTypes::Birds);
    Say(activity);
}

void HostBirdEntity::Say(QuippableActivity activity) {
    const auto text = _quipManager->GetRandomQuip(activity, _profile.personality);
    if (text) _chatWindow->AddMessage(_profile.id, _profile.image, *text, _profile.personality);
}

} // namespace Quillmere
