#pragma once
// The saved records of what stands and happens in the hotel: guests, furniture, plants, reservations,
// reviews, deliveries, accessory sets, and two records of the family that are not saved.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/BaseInstance.h"
#include "core/data/BirdSubject.h"
#include "core/data/DataEnums.h"
#include "core/data/QuantityTuple.h"
#include "engine/runtime/UtcClock.h"

namespace Quillmere {

struct AdvertisingData;

// A guest; "DataID" is its species.
struct BirdInstance : BaseInstance {
    using BaseInstance::BaseInstance;

    std::string SlotID;
    std::string FurnitureInstanceID; // its nest
    std::string FurnitureVisitID;    // the amenity it visits
    std::int64_t LastHarvestTime = 0;
    bool IsOnCooldown = false;
    std::int32_t HappinessStep = 0; // steps of the stay reached, 0 to 5
    std::array<bool, 5> HappinessStepsCompleted{};
    PersonalityType Personality = PersonalityType::Normal;
    std::string VIPID; // "" for an ordinary guest
    float Happiness = 0.0f;

    bool IsVIP() const { return !VIPID.empty(); }
    const std::string& GetVIPOrDataID() const { return IsVIP() ? VIPID : DataID; }
    std::int32_t CurrentHappinessStep() const { return HappinessStep > 1 ? HappinessStep - 1 : 0; }
    bool WasCurrentHappinessStepCompleted() const {
        const auto step = static_cast<std::size_t>(CurrentHappinessStep());
        return step < HappinessStepsCompleted.size() && HappinessStepsCompleted[step];
    }

    ROOSTEL_RECORD_DERIVED(BirdInstance, BaseInstance, SlotID, FurnitureInstanceID, FurnitureVisitID,
                           LastHarvestTime, IsOnCooldown, HappinessStep, HappinessStepsCompleted, Personality,
                           VIPID, Happiness)
};

// A placed furniture; "DataID" is its furniture id.
struct FurnitureInstance : BaseInstance {
    using BaseInstance::BaseInstance;

    std::string treeSlotDataID;
    std::int32_t chargesUsed = 0;
    std::int64_t lastUseTime = 0;
    std::int64_t preparationBeginTime = -1; // -1: not preparing
    bool firstPreparationComplete = false;
    std::int32_t totalCharges = 0; // from the furniture's "nestCharges" when placed

    std::int32_t ChargesRemaining() const { return totalCharges - chargesUsed; }

    ROOSTEL_RECORD_DERIVED(FurnitureInstance, BaseInstance, treeSlotDataID, chargesUsed, lastUseTime,
                           preparationBeginTime, firstPreparationComplete, totalCharges)
};

// A planted seed; "DataID" is its seed id.
struct PlantInstance : BaseInstance {
    using BaseInstance::BaseInstance;

    std::string TreeSlotID;
    std::int32_t NumHarvestsWaiting = 0;
    std::int32_t NumHarvestsCompleted = 0;
    std::int64_t LastHarvestTime = 0;

    ROOSTEL_RECORD_DERIVED(PlantInstance, BaseInstance, TreeSlotID, NumHarvestsWaiting, NumHarvestsCompleted,
                           LastHarvestTime)
};

// An offered guest, written in full inside the reservation.
struct ReservationInstance : BaseInstance {
    ReservationInstance() = default;
    explicit ReservationInstance(Engine::Json::BlankForReading blank)
        : BaseInstance(blank), birdInstance(blank) {}

    std::int64_t ReservationStartTime = 0;
    std::int64_t maxTime = 0; // lifetime in seconds; 0 or less: no expiry
    BirdInstance birdInstance;

    // Against the game clock's current time stamp; a start ahead of it becomes now.
    std::int64_t SpentDuration(std::int64_t now) {
        return Engine::UtcClock::ElapsedSince(ReservationStartTime, now);
    }
    bool Expired(std::int64_t now) { return maxTime > 0 && SpentDuration(now) >= maxTime; }

    ROOSTEL_RECORD_DERIVED(ReservationInstance, BaseInstance, ReservationStartTime, maxTime, birdInstance)
};

// A review a departed guest wrote; "DataID" is its species.
struct BirdReviewInstance : BaseInstance {
    using BaseInstance::BaseInstance;

    std::string Name;
    std::string Title;
    std::string Message;
    float Rating = 0.0f; // 1 to 5
    bool IsVIP = false;
    std::string Date;
    std::vector<QuantityTuple> BaseRewards;
    std::vector<QuantityTuple> BonusRewards;

    ROOSTEL_RECORD_DERIVED(BirdReviewInstance, BaseInstance, Name, Title, Message, Rating, IsVIP, Date,
                           BaseRewards, BonusRewards)
};

struct DeliveryInstance : BaseInstance {
    using BaseInstance::BaseInstance;

    std::int64_t DeliveryStartTime = 0;
    std::vector<QuantityTuple> Items;
    bool ItemsGiven = false;

    ROOSTEL_RECORD_DERIVED(DeliveryInstance, BaseInstance, DeliveryStartTime, Items, ItemsGiven)
};

// The accessories one wearer has on.
struct AccessorySetInstance : BaseInstance {
    using BaseInstance::BaseInstance;

    std::vector<std::string> Accessories;
    std::string WearerID; // instance id of the wearer

    ROOSTEL_RECORD_DERIVED(AccessorySetInstance, BaseInstance, Accessories, WearerID)
};

// A running campaign shown as an entity; not part of the world save.
struct AdvertisingInstance : BaseInstance {
    using BaseInstance::BaseInstance;

    std::string AdvertisementID;
    std::int64_t TimeStarted = 0;
    std::int64_t Duration = 0;
    const AdvertisingData* Data = nullptr; // the campaign's definition, never written

    ROOSTEL_RECORD_DERIVED(AdvertisingInstance, BaseInstance, AdvertisementID, TimeStarted, Duration)
};

// Declared for its layout; nothing creates it.
struct SpeciesInfoInstance {
    std::string BirdID;
    BirdSubject CameraSubject = BirdSubject::None;
    std::int32_t NumVisits = 0;
    std::int32_t VisitCountAtLastPhoto = -1;
    std::string FavePhotoID;
    std::int32_t NumSavedPhotos = 0;
    std::vector<std::string> Names;
    std::int32_t BirdLevel = 0;

    ROOSTEL_RECORD(SpeciesInfoInstance, BirdID, CameraSubject, NumVisits, VisitCountAtLastPhoto, FavePhotoID,
                   NumSavedPhotos, Names, BirdLevel)
};

} // namespace Quillmere
