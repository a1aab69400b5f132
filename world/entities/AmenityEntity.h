#pragma once
// An amenity (bath, feeder, ...) in an amenity slot: guests visit it, and now and then it gets dirty. A
// tap on a dirty amenity opens the cleaning minigame, whose win pays; otherwise a tap opens the bird
// selection while a guest visits, else the slot's amenity menu.

#include "world/entities/FurnitureEntity.h"

namespace Quillmere {

class EffectsManager;
class MinigameManager;

class AmenityEntity : public FurnitureEntity {
public:
    class Factory : public Engine::PlaceholderFactory<AmenityEntity> {
    public:
        AmenityEntity* Create(const std::string& furnitureID, TreeSlotEntity& slot);
        AmenityEntity* Deserialise(std::shared_ptr<FurnitureInstance> instance, TreeSlotEntity& slot);
    };

    Engine::Event<AmenityEntity&> OnCleaned;

    // Injected: the furniture's services and the two a cleaning needs.
    void Initialize(DataManager& dataManager, WorldManager& worldManager,
                    RadialMenuManager& radialMenuManager, AttentionMarkerManager& attentionMarkerManager,
                    PlayerManager& playerManager, Engine::Optional<AudioManager> audioManager,
                    MinigameManager& miniGameManager, EffectsManager& effectsManager);

    // A dirty amenity counts as cleaned once its minigame opens, whether the game is then won or lost;
    // it stays dirty when another minigame is still open.
    bool Interact() override;

private:
    // The cleaning's win: ("_BC", MinigameBCPerLevel x the whole player level).
    void PayCleaningReward();

    MinigameManager* _miniGameManager = nullptr;
    EffectsManager* _effectsManager = nullptr;
};

} // namespace Quillmere
