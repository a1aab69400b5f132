#pragma once
// The polled test of a tutorial step's condition record: one function per field, tried in a fixed order
// up to the first that fails. A field the data leaves unset asks nothing; an event field that is set
// fails here, since only its game event can satisfy it. Ids of a kind the game does not know, and a
// tree slot that names no slot or two, leave their field unmet with one warning each.

#include <set>
#include <string>

#include "core/data/ItemType.h"
#include "core/data/TutorialData.h"

namespace Quillmere {

class ARManager;
class BirdEntity;
class BirdEntityManager;
class EventSpawnManager;
class FurnitureEntityManager;
class PlantEntityManager;
class PlayerManager;
class ReservationManager;
class TreeSlotManager;
class WorldManager;

class TutorialRequirements {
public:
    struct Sources {
        PlayerManager& playerManager;
        WorldManager& worldManager;
        BirdEntityManager& birdEntityManager;
        PlantEntityManager& plantEntityManager;
        FurnitureEntityManager& furnitureEntityManager;
        ReservationManager& reservationManager;
        TreeSlotManager& treeSlotManager;
        EventSpawnManager& eventSpawnManager;
        ARManager& arManager;
    };

    explicit TutorialRequirements(Sources sources) : _sources(sources) {}

    bool MeetsRequirements(const WorldStateRequirement& requirement);

    // Polled fields.
    bool MeetsItemRequirement(const WorldStateRequirement& requirement);
    bool MeetsRoostingRequirement(const WorldStateRequirement& requirement);
    bool MeetsDecorationRequirement(const WorldStateRequirement& requirement);
    bool MeetsReservationRequirement(const WorldStateRequirement& requirement);
    bool MeetsFurnitureRequirement(const WorldStateRequirement& requirement);
    bool MeetsReadyToAttendRequirement(const WorldStateRequirement& requirement);
    bool MeetsUnlockedSlotRequirement(const WorldStateRequirement& requirement);
    bool MeetsLevelRequirement(const WorldStateRequirement& requirement);
    bool MeetsTutorialsFinishedRequirement(const WorldStateRequirement& requirement);
    bool MeetsBirdAtHappinessStepRequirement(const WorldStateRequirement& requirement);
    bool MeetsReadyToHarvestRequirement(const WorldStateRequirement& requirement);
    bool MeetsBirdWantsAmenityRequirement(const WorldStateRequirement& requirement);
    bool MeetsNestChargesRemainingRequirement(const WorldStateRequirement& requirement);
    bool MeetsNonAmenityBirdCanBeHurriedRequirement(const WorldStateRequirement& requirement);
    bool MeetsARCapableRequirement(const WorldStateRequirement& requirement);
    bool MeetsNestAvailableRequirement(const WorldStateRequirement& requirement);
    bool MeetsMinigameAvailableRequirement(const WorldStateRequirement& requirement);
    // Event fields: met only while unset.
    bool MeetsAdvertisingRequirement(const WorldStateRequirement& requirement);
    bool MeetsGachaPurchasedRequirement(const WorldStateRequirement& requirement);
    bool MeetsHarvestRequirement(const WorldStateRequirement& requirement);
    bool MeetsTakePhotoRequirement(const WorldStateRequirement& requirement);
    bool MeetsBirdVisitedAmenityRequirement(const WorldStateRequirement& requirement);
    bool MeetsBirdHurriedRequirement(const WorldStateRequirement& requirement);
    bool MeetsClosedGuestBookRequirement(const WorldStateRequirement& requirement);
    bool MeetsNestCleanedRequirement(const WorldStateRequirement& requirement);
    bool MeetsARModeRequirement(const WorldStateRequirement& requirement);
    bool MeetsClosedPhotoTakenMenuRequirement(const WorldStateRequirement& requirement);
    bool MeetsOpenedSpeciesInfoPanelRequirement(const WorldStateRequirement& requirement);
    bool MeetsOpenedFAQMenuRequirement(const WorldStateRequirement& requirement);
    bool MeetsOpenedTaskMenuRequirement(const WorldStateRequirement& requirement);
    bool MeetsFAQClosedRequirement(const WorldStateRequirement& requirement);

    // The kind of an id by its prefix; Invalid (warned once per field and id) for a prefix the game does
    // not know, which may come with downloaded content.
    ItemType KindOf(const std::string& id, const char* field);
    // A guest of the id: its species for a "_B" id, its VIP for a "_V" id; any other kind matches none.
    static bool Matches(const BirdEntity& bird, const std::string& id, ItemType kind);

private:
    void WarnOnce(const std::string& key, const std::string& message);

    Sources _sources;
    std::set<std::string> _warned;
};

} // namespace Quillmere
