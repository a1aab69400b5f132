/*
 * Decides whether the world currently satisfies a tutorial step's condition record.
 * MeetsRequirements runs a table of member tests over the record and stops at the first that
 * fails. The polled tests compare one field with live data reached through the references in
 * _sources, so those managers must outlive this object. The event tests read nothing but the
 * record. KindOf and Matches turn an id into a kind and compare a bird with it, while WarnOnce
 * keeps the repeated polling from flooding the log. The set of warnings already given is the one
 * thing remembered between calls.
 */
#include "tutorial/TutorialRequirements.h"

#include <algorithm>
#include <array>

#include "core/data/ItemIdResolver.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "interaction/ar/ARManager.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/EventSpawnManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/PlantEntityManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

namespace {

// An empty range counts as 0, which passes an at-least comparison just when the wanted quantity is
// 0 or less. The predicate gets the entry itself, so the callers' lambdas have to cope with
// whatever the range holds, including empty entries.
template <class Range, class Predicate> std::int32_t CountIf(const Range& range, Predicate predicate) {
    return static_cast<std::int32_t>(std::count_if(range.begin(), range.end(), predicate));
}

} // namespace

// The fields are joined by AND: a record with Level 5 and an unlocked slot needs both at the same
// moment. Nothing is latched, so a record that was met can become unmet on a later call, for
// instance when a bird leaves. A new field has to be added to the table as well as declared, or it
// is silently ignored. The array size must grow with it: too many entries do not compile, while
// too few leave null member pointers that would be called below.
bool TutorialRequirements::MeetsRequirements(const WorldStateRequirement& requirement) {
    using Test = bool (TutorialRequirements::*)(const WorldStateRequirement&);
    // The order matters for the one side effect, the currency flash of a failing item test.
    static constexpr std::array<Test, 31> Tests = {
        &TutorialRequirements::MeetsItemRequirement,
        &TutorialRequirements::MeetsRoostingRequirement,
        &TutorialRequirements::MeetsAdvertisingRequirement,
        &TutorialRequirements::MeetsDecorationRequirement,
        &TutorialRequirements::MeetsReservationRequirement,
        &TutorialRequirements::MeetsFurnitureRequirement,
        &TutorialRequirements::MeetsReadyToAttendRequirement,
        &TutorialRequirements::MeetsUnlockedSlotRequirement,
        &TutorialRequirements::MeetsGachaPurchasedRequirement,
        &TutorialRequirements::MeetsHarvestRequirement,
        &TutorialRequirements::MeetsTakePhotoRequirement,
        &TutorialRequirements::MeetsLevelRequirement,
        &TutorialRequirements::MeetsTutorialsFinishedRequirement,
        &TutorialRequirements::MeetsBirdAtHappinessStepRequirement,
        &TutorialRequirements::MeetsReadyToHarvestRequirement,
        &TutorialRequirements::MeetsBirdWantsAmenityRequirement,
        &TutorialRequirements::MeetsBirdVisitedAmenityRequirement,
        &TutorialRequirements::MeetsNestChargesRemainingRequirement,
        &TutorialRequirements::MeetsNonAmenityBirdCanBeHurriedRequirement,
        &TutorialRequirements::MeetsBirdHurriedRequirement,
        &TutorialRequirements::MeetsClosedGuestBookRequirement,
        &TutorialRequirements::MeetsNestCleanedRequirement,
        &TutorialRequirements::MeetsARCapableRequirement,
        &TutorialRequirements::MeetsARModeRequirement,
        &TutorialRequirements::MeetsClosedPhotoTakenMenuRequirement,
        &TutorialRequirements::MeetsOpenedSpeciesInfoPanelRequirement,
        &TutorialRequirements::MeetsNestAvailableRequirement,
        &TutorialRequirements::MeetsOpenedFAQMenuRequirement,
        &TutorialRequirements::MeetsOpenedTaskMenuRequirement,
        &TutorialRequirements::MeetsMinigameAvailableRequirement,
        &TutorialRequirements::MeetsFAQClosedRequirement,
    };
    // all_of stops at the first false, so tests after a failing one neither run nor log their
    // warnings. An id that cannot be resolved in a late field may therefore be reported only once
    // the earlier fields are met.
    return std::all_of(Tests.begin(), Tests.end(), [&](Test test) { return (this->*test)(requirement); });
}

// The IsEmpty check comes first so that an unset item never reaches HasRequiredItem, whose failure
// has a visible effect for the player.
bool TutorialRequirements::MeetsItemRequirement(const WorldStateRequirement& requirement) {
    return requirement.Item.IsEmpty() || _sources.playerManager.HasRequiredItem(requirement.Item);
}

// Counts birds that match by species or by VIP, depending on the kind of the id. Cooldown plays no
// part here, unlike in MeetsReadyToAttendRequirement. With a quantity of 2, two matching birds
// pass and so do three.
bool TutorialRequirements::MeetsRoostingRequirement(const WorldStateRequirement& requirement) {
    const QuantityTuple& wanted = requirement.Roosting;
    if (wanted.IsEmpty()) return true;
    const ItemType kind = KindOf(wanted.id, "Roosting");
    // Without this return, an unknown id would match no bird, and a quantity of 0 would then pass
    // as 0 >= 0.
    if (kind == ItemType::Invalid) return false;
    return CountIf(_sources.birdEntityManager.GetBirds(),
                   [&](const BirdEntity* bird) { return Matches(*bird, wanted.id, kind); }) >= wanted.quant;
}

// The count must be equal, not merely large enough: with a quantity of 2, two matching plants
// pass, but one or three fail. Planting one more can thus turn a met requirement back into an
// unmet one.
bool TutorialRequirements::MeetsDecorationRequirement(const WorldStateRequirement& requirement) {
    const QuantityTuple& wanted = requirement.Decoration;
    if (wanted.IsEmpty()) return true;
    return CountIf(_sources.plantEntityManager.GetPlants(),
                   [&](const PlantEntity* plant) { return plant->DataID() == wanted.id; }) == wanted.quant;
}

// Counts reservations by the species id of the bird they hold. VIPID is not compared, so a VIP's
// own id finds nothing here.
bool TutorialRequirements::MeetsReservationRequirement(const WorldStateRequirement& requirement) {
    const QuantityTuple& wanted = requirement.Reservation;
    if (wanted.IsEmpty()) return true;
    return CountIf(_sources.reservationManager.BirdReservations(),
                   [&](const ReservationManager::Reservation& r) {
                       // An entry can be empty, so it is tested before it is dereferenced; empty
                       // entries add nothing to the count.
                       return r && r->birdInstance.DataID == wanted.id;
                   }) >= wanted.quant;
}

// Pieces are compared by data id alone, so an occupied or used-up piece still counts towards the
// quantity.
bool TutorialRequirements::MeetsFurnitureRequirement(const WorldStateRequirement& requirement) {
    const QuantityTuple& wanted = requirement.Furniture;
    if (wanted.IsEmpty()) return true;
    return CountIf(_sources.furnitureEntityManager.GetFurniture(), [&](const FurnitureEntity* piece) {
               return piece->DataID() == wanted.id;
           }) >= wanted.quant;
}

// Counts matching birds whose cooldown has run out. An id of a known kind that is neither a bird
// nor a VIP is settled without looking at the birds.
bool TutorialRequirements::MeetsReadyToAttendRequirement(const WorldStateRequirement& requirement) {
    const QuantityTuple& wanted = requirement.ReadyToAttend;
    if (wanted.IsEmpty()) return true;
    const ItemType kind = KindOf(wanted.id, "ReadyToAttend");
    if (kind == ItemType::Invalid) return false;
    // Matches rejects these kinds for each bird, so the count would be 0; this is the same answer
    // as 0 >= quant. A quantity of 1 fails and a quantity of 0 passes.
    if (kind != ItemType::Bird && kind != ItemType::VIP) return wanted.quant <= 0;
    return CountIf(_sources.birdEntityManager.GetBirds(), [&](const BirdEntity* bird) {
               return Matches(*bird, wanted.id, kind) && bird->CooldownRemaining() <= 0;
           }) >= wanted.quant;
}

// Needs exactly one slot with the id. Both no match and a double match are treated as faulty data:
// they are logged and leave the step waiting, instead of letting an arbitrary slot decide.
bool TutorialRequirements::MeetsUnlockedSlotRequirement(const WorldStateRequirement& requirement) {
    const std::string& id = requirement.UnlockedSlot;
    if (id.empty()) return true;
    // Counted here rather than asked by id, which throws for two slots of one id.
    const TreeSlotEntity* found = nullptr;
    int count = 0;
    for (const TreeSlotEntity* slot : _sources.treeSlotManager.GetSlots()) {
        // A slot may have no data record, and it has to be skipped before its id is read.
        if (!slot->Data() || slot->Data()->id != id) continue;
        found = slot;
        ++count;
    }
    if (count != 1) {
        // The key holds the id but not the count. If an id first names no slot and later names
        // two, the second message is not logged.
        WarnOnce("UnlockedSlot " + id, "The tutorial's tree slot " + id + " names " +
                                           (count == 0 ? "no slot" : "more than one slot") + ": left unmet");
        return false;
    }
    // Here count is 1, so found has been set and is the one matching slot.
    return !found->IsLocked();
}

// There is no check for an unset field: the comparison itself passes whenever the required level
// is at or below the player's. Level 5 is met at 5 and above.
bool TutorialRequirements::MeetsLevelRequirement(const WorldStateRequirement& requirement) {
    return _sources.playerManager.GetPlayerLevel() >= requirement.Level;
}

// Each listed id must be among the player's completed steps, in any order. An empty list passes,
// as all_of is true for an empty range.
bool TutorialRequirements::MeetsTutorialsFinishedRequirement(const WorldStateRequirement& requirement) {
    const auto& done = _sources.worldManager.GetPlayerInstance().CompletedTutorialSteps;
    return std::all_of(requirement.TutorialsFinished.begin(), requirement.TutorialsFinished.end(),
                       [&](const std::string& id) {
                           // Blank entries in the list are ignored: a list of a blank and one id
                           // asks for that one id alone.
                           return id.empty() || std::find(done.begin(), done.end(), id) != done.end();
                       });
}

// One bird has to satisfy all three conditions by itself: the right guest, off cooldown, and at
// exactly the wanted step. Here quant is a step and not a number of birds, so a bird at step 3
// does not satisfy a wanted step of 2.
bool TutorialRequirements::MeetsBirdAtHappinessStepRequirement(const WorldStateRequirement& requirement) {
    const QuantityTuple& wanted = requirement.BirdAtHappinessStep;
    if (wanted.IsEmpty()) return true;
    // An invalid kind needs no early return here, unlike in the counting tests: Matches is false
    // for it, so any_of finds no bird and the result is false whatever the quantity.
    const ItemType kind = KindOf(wanted.id, "BirdAtHappinessStep");
    const auto& birds = _sources.birdEntityManager.GetBirds();
    return std::any_of(birds.begin(), birds.end(), [&](const BirdEntity* bird) {
        return Matches(*bird, wanted.id, kind) && bird->HappinessStep() == wanted.quant &&
               !bird->IsOnCooldown();
    });
}

// Adds plants and birds into one total without resolving the id's kind, so an unknown prefix gives
// no warning and simply matches nothing. A plant counts when it has 0 charges remaining, a bird
// when it is off cooldown and the id is its species or its VIP.
bool TutorialRequirements::MeetsReadyToHarvestRequirement(const WorldStateRequirement& requirement) {
    const QuantityTuple& wanted = requirement.ReadyToHarvest;
    if (wanted.IsEmpty()) return true;
    const std::int32_t plants =
        CountIf(_sources.plantEntityManager.GetPlants(), [&](const PlantEntity* plant) {
            return plant->DataID() == wanted.id && plant->ChargesRemaining() == 0;
        });
    const std::int32_t birds = CountIf(_sources.birdEntityManager.GetBirds(), [&](const BirdEntity* bird) {
        if (bird->IsOnCooldown()) return 0;
        return (bird->DataID() == wanted.id ? 1 : 0) + (bird->Instance->VIPID == wanted.id ? 1 : 0);
    });
    return plants + birds >= wanted.quant;
}

// Met by one bird that is off cooldown and whose current happiness item is the wanted id.
// GetTargetBirdWantingAmenity applies the same conditions to choose what to point at, so change
// the two together.
bool TutorialRequirements::MeetsBirdWantsAmenityRequirement(const WorldStateRequirement& requirement) {
    const std::string& id = requirement.BirdWantsAmenity;
    if (id.empty()) return true;
    const auto& birds = _sources.birdEntityManager.GetBirds();
    return std::any_of(birds.begin(), birds.end(), [&](const BirdEntity* bird) {
        const QuantityTuple wanted = bird->CurrentHappinessItems();
        // A bird that currently wants nothing gives an empty tuple, which is ruled out before the
        // ids are compared.
        return !wanted.IsEmpty() && wanted.id == id && !bird->IsOnCooldown();
    });
}

// quant is the exact number of charges one nest must have left, not a number of nests. A nest with
// 1 charge does not meet a wanted 0, and an occupied nest does not count even if its charges fit.
bool TutorialRequirements::MeetsNestChargesRemainingRequirement(const WorldStateRequirement& requirement) {
    const QuantityTuple& wanted = requirement.NestChargesRemaining;
    if (wanted.IsEmpty()) return true;
    const auto& furniture = _sources.furnitureEntityManager.GetFurniture();
    return std::any_of(furniture.begin(), furniture.end(), [&](const FurnitureEntity* piece) {
        return piece->IsNest() && piece->DataID() == wanted.id &&
               piece->Instance->ChargesRemaining() == wanted.quant && piece->IsEmpty();
    });
}

// Looks for a bird on cooldown with no furniture visit recorded; a bird whose visit id is set is
// passed over even while it is on cooldown.
bool TutorialRequirements::MeetsNonAmenityBirdCanBeHurriedRequirement(
    const WorldStateRequirement& requirement) {
    if (!requirement.NonAmenityBirdCanBeHurried) return true;
    const auto& birds = _sources.birdEntityManager.GetBirds();
    return std::any_of(birds.begin(), birds.end(), [](const BirdEntity* bird) {
        return bird->IsOnCooldown() && bird->Instance->FurnitureVisitID.empty();
    });
}

bool TutorialRequirements::MeetsARCapableRequirement(const WorldStateRequirement& requirement) {
    // Not before the availability check has answered: until then the device only looks capable.
    return !requirement.ARCapable ||
           (_sources.arManager.ARInitialized() && _sources.arManager.IsDeviceARCapable());
}

// The flag asks for a nest of any id, provided it is empty; its charges are not looked at.
bool TutorialRequirements::MeetsNestAvailableRequirement(const WorldStateRequirement& requirement) {
    if (!requirement.NestAvailable) return true;
    const auto& furniture = _sources.furnitureEntityManager.GetFurniture();
    return std::any_of(furniture.begin(), furniture.end(),
                       [](const FurnitureEntity* piece) { return piece->IsNest() && piece->IsEmpty(); });
}

// MinigameReady is asked only when the flag is set.
bool TutorialRequirements::MeetsMinigameAvailableRequirement(const WorldStateRequirement& requirement) {
    return !requirement.MinigameAvailable || _sources.eventSpawnManager.MinigameReady();
}

// The first of the event tests. While such a field is set, the answer is false on each poll, and
// MeetsRequirements goes no further down its table. Unset means an empty string, an empty tuple or
// a false flag, depending on the field's type.
bool TutorialRequirements::MeetsAdvertisingRequirement(const WorldStateRequirement& requirement) {
    return requirement.Advertising.empty();
}

bool TutorialRequirements::MeetsGachaPurchasedRequirement(const WorldStateRequirement& requirement) {
    return requirement.GachaPurchased.IsEmpty();
}

bool TutorialRequirements::MeetsHarvestRequirement(const WorldStateRequirement& requirement) {
    return requirement.Harvest.IsEmpty();
}

bool TutorialRequirements::MeetsTakePhotoRequirement(const WorldStateRequirement& requirement) {
    return requirement.TakePhoto.empty();
}

// The polled counterpart is MeetsBirdWantsAmenityRequirement, which sees a bird's present wish; a
// visit that has already happened is not looked up in the world.
bool TutorialRequirements::MeetsBirdVisitedAmenityRequirement(const WorldStateRequirement& requirement) {
    return requirement.BirdVisitedAmenity.empty();
}

bool TutorialRequirements::MeetsBirdHurriedRequirement(const WorldStateRequirement& requirement) {
    return !requirement.BirdHurried;
}

bool TutorialRequirements::MeetsClosedGuestBookRequirement(const WorldStateRequirement& requirement) {
    return !requirement.ClosedGuestBook;
}

bool TutorialRequirements::MeetsNestCleanedRequirement(const WorldStateRequirement& requirement) {
    return requirement.NestCleaned.empty();
}

// Does not ask the AR manager about the current mode; MeetsARCapableRequirement is the AR test
// that reads live state.
bool TutorialRequirements::MeetsARModeRequirement(const WorldStateRequirement& requirement) {
    return !requirement.ARMode;
}

bool TutorialRequirements::MeetsClosedPhotoTakenMenuRequirement(const WorldStateRequirement& requirement) {
    return !requirement.ClosedPhotoTakenMenu;
}

bool TutorialRequirements::MeetsOpenedSpeciesInfoPanelRequirement(const WorldStateRequirement& requirement) {
    return requirement.OpenedSpeciesInfoPanel.empty();
}

bool TutorialRequirements::MeetsOpenedFAQMenuRequirement(const WorldStateRequirement& requirement) {
    return !requirement.OpenedFAQMenu;
}

bool TutorialRequirements::MeetsOpenedTaskMenuRequirement(const WorldStateRequirement& requirement) {
    return !requirement.OpenedTaskMenu;
}

bool TutorialRequirements::MeetsFAQClosedRequirement(const WorldStateRequirement& requirement) {
    return !requirement.FAQClosed;
}

// The field name is part of the warning key, so the same bad id used in two fields is reported for
// both. Callers get Invalid back and must decide themselves how to leave their field unmet.
ItemType TutorialRequirements::KindOf(const std::string& id, const char* field) {
    const ItemType kind = ItemIdResolver::TryGetItemTypeFromID(id);
    if (kind == ItemType::Invalid)
        WarnOnce(std::string(field) + " " + id, std::string("The tutorial's ") + field + " id " + id +
                                                    " is not a valid item identifier: left unmet");
    return kind;
}

// A VIP guest also has a species, so it matches a species id as well as its own VIP id. Instance
// may be null and is tested before VIPID is read.
bool TutorialRequirements::Matches(const BirdEntity& bird, const std::string& id, ItemType kind) {
    if (kind == ItemType::Bird) return bird.DataID() == id;
    if (kind == ItemType::VIP) return bird.Instance && bird.Instance->VIPID == id;
    return false;
}

void TutorialRequirements::WarnOnce(const std::string& key, const std::string& message) {
    // insert reports true in second only when the key was not yet in the set, so one call both
    // checks and records it.
    if (_warned.insert(key).second) Engine::Log::Warning(message);
}

} // namespace Quillmere
