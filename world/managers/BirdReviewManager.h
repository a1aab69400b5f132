#pragma once
// The reviews departing guests write: stars from their happiness, a title and a text for their
// personality and stars, their name, the date in the player's local time and the pay split into base
// and bonus. Stored in the saved world at check-out and announced.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data/QuantityTuple.h"
#include "core/data/WorldObjectInstances.h"
#include "engine/base/Event.h"

namespace Quillmere {

class BirdEntity;
class BirdEntityManager;
class DataManager;
class LocalisationManager;
class WorldManager;

class BirdReviewManager {
public:
    // Injected: listens to the guests' harvests for their check-outs.
    void Initialize(WorldManager& worldManager, BirdEntityManager& birdManager, DataManager& dataManager,
                    LocalisationManager& localisationManager);

    // Stars 1 to 5: a quarter of happiness a star, five only at full happiness.
    static std::int32_t GetReviewQualityIndex(const BirdInstance& bird);
    // A random localised title or text for the guest's personality and stars; "" (warned) when the
    // content has none.
    std::string GetReviewTitle(const BirdInstance& bird, std::int32_t quality);
    std::string GetReviewDescription(const BirdInstance& bird, std::int32_t quality);
    // A review of the stay, not stored. The first reward of an id is base, any later one of it bonus.
    std::shared_ptr<BirdReviewInstance> CreateReview(const BirdInstance& bird,
                                                     const std::vector<QuantityTuple>& rewards);
    // "M/D/YY" of the game clock in the player's local time, without leading zeros.
    static std::string ReviewDate();

    std::vector<std::shared_ptr<BirdReviewInstance>>& BirdReviews();

    // A review stored.
    Engine::Event<BirdReviewInstance&> OnReview;

private:
    void HandleOnBirdHarvest(BirdEntity& bird, const std::vector<QuantityTuple>& rewards);
    std::string PickText(const BirdInstance& bird, std::int32_t quality, bool title);

    WorldManager* _worldManager = nullptr;
    DataManager* _dataManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
};

} // namespace Quillmere
