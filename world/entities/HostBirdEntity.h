#pragma once
// A resident bird of the reception (Mango or Pepper): wears its saved accessories, or its defaults in a
// new save, and speaks in the chat when a book opens (when the quip manager picks it) or when the
// player taps the reception with no radial menu open. The two hosts differ only in their Profile.

#include <span>
#include <string>
#include <tuple>

#include "core/data/DataEnums.h"
#include "engine/base/Event.h"
#include "engine/di/Optional.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class Accessorisor;
class AudioManager;
class ChatWindow;
class QuipManager;
class RadialMenuManager;
class TreeSlotEntity;
class TreeSlotManager;
class WorldManager;

class HostBirdEntity : public Engine::Component {
public:
    static auto InjectedFields() { return std::tuple{&HostBirdEntity::_audioManager}; }

    // Subscribes to the slots' taps and to this host's three book events.
    void Initialize(QuipManager& quipManager, TreeSlotManager& treeSlotManager, ChatWindow& chatWindow,
                    RadialMenuManager& radialMenuManager, WorldManager& worldManager);

    // The reactions: the talk sound first for the books; a quip of the activity in the chat when
    // there is one.
    void HandleOnReviewBookPanelShowing();
    void HandleOnGalleryShowing();
    void HandleOnFAQBookPanelShowing();
    void HandleOnTreeSlotTapped(TreeSlotEntity& slot);

    Accessorisor* GetAccessorisor() const { return _accessorisor; }

protected:
    struct Profile {
        const char* id;    // narrator and wearer id
        const char* image; // sprite id of the chat portrait
        std::span<const char* const> defaultAccessories;
        PersonalityType personality;
        const char* talkSound;
        Engine::Event<> QuipManager::*reviewBookEvent;
        Engine::Event<> QuipManager::*galleryEvent;
        Engine::Event<> QuipManager::*faqBookEvent;
    };

    explicit HostBirdEntity(const Profile& profile) : _profile(profile) {}

    void Awake() override;
    // Puts on the saved set, or the defaults saved as a new set. A saved id that no longer hangs is
    // skipped with a warning and stays in the set until the player changes it.
    void Start() override;

private:
    void Say(QuippableActivity activity);
    void Talk(QuippableActivity activity);

    const Profile& _profile;
    QuipManager* _quipManager = nullptr;
    TreeSlotManager* _treeSlotManager = nullptr;
    ChatWindow* _chatWindow = nullptr;
    RadialMenuManager* _radialMenuManager = nullptr;
    WorldManager* _worldManager = nullptr;
    Engine::Optional<AudioManager> _audioManager;
    Accessorisor* _accessorisor = nullptr;
};

} // namespace Quillmere
