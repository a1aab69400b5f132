/*
 * Describes the tutorial as plain data records that hold no logic of their own. A step pairs two
 * sets of world conditions, one to start it and one to complete it, with rewards and the ids of
 * its dialogues. Records refer to one another by text id rather than by pointer, so a link has to
 * be looked up before use. Soft guidance is kept apart from the step and names its tutorial by id.
 */
#pragma once
// Tutorial steps with their world conditions and dialogues, soft-guidance targets and help entries.

#include <string>
#include <vector>

#include "core/data/BaseDataItem.h"
#include "core/data/DataEnums.h"

namespace Quillmere {

// Conditions on the world, evaluated by the tutorial. "Level" -1 means no level condition.
struct WorldStateRequirement {
    // Starts at -1 rather than 0, so that a level of 0 remains usable as a condition.
    float Level = -1.0f;
    std::string Advertising;
    // A tuple condition pairs an id with a count. Left at its default it has the id "" and count
    // 0, for which IsEmpty() is true.
    QuantityTuple Roosting;
    QuantityTuple Reservation;
    QuantityTuple Decoration;
    QuantityTuple Item;
    QuantityTuple Furniture;
    QuantityTuple ReadyToAttend;
    std::string UnlockedSlot;
    // A list, so one requirement can name several tutorials.
    std::vector<std::string> TutorialsFinished;
    QuantityTuple BirdAtHappinessStep;
    QuantityTuple ReadyToHarvest;
    QuantityTuple NestChargesRemaining;
    std::string BirdWantsAmenity;
    bool NonAmenityBirdCanBeHurried = false;
    bool ARCapable = false;
    bool NestAvailable = false;
    QuantityTuple GachaPurchased;
    QuantityTuple Harvest;
    std::string BirdVisitedAmenity;
    bool BirdHurried = false;
    bool ClosedGuestBook = false;
    std::string NestCleaned;
    bool ARMode = false;
    bool ClosedPhotoTakenMenu = false;
    std::string OpenedSpeciesInfoPanel;
    bool OpenedFAQMenu = false;
    bool OpenedTaskMenu = false;
    bool MinigameAvailable = false;
    bool FAQClosed = false;
    // The one tuple condition held as a list, so several id and count pairs can be given together.
    std::vector<QuantityTuple> TakePhoto;

    // A new condition has to be added to this list as well as declared above, or it is not part of
    // the record.
    ROOSTEL_RECORD(WorldStateRequirement, Level, Advertising, Roosting, Reservation, Decoration, Item,
                   Furniture, ReadyToAttend, UnlockedSlot, TutorialsFinished, BirdAtHappinessStep,
                   ReadyToHarvest, NestChargesRemaining, BirdWantsAmenity, NonAmenityBirdCanBeHurried,
                   ARCapable, NestAvailable, GachaPurchased, Harvest, BirdVisitedAmenity, BirdHurried,
                   ClosedGuestBook, NestCleaned, ARMode, ClosedPhotoTakenMenu, OpenedSpeciesInfoPanel,
                   OpenedFAQMenu, OpenedTaskMenu, MinigameAvailable, FAQClosed, TakePhoto)
};

// A tutorial step ("_U").
struct TutorialData : BaseDataItem {
    WorldStateRequirement Prerequisites; // must hold for the step to start
    // Has the same type as Prerequisites, so any condition that can start a step can also complete
    // one.
    WorldStateRequirement Objectives;    // completes it
    std::vector<QuantityTuple> Reward;
    // Both dialogues are held as ids, separate from the step, so two steps can name the same one.
    std::string StartDialogID;
    std::string EndDialogID;

    const char* TypeName() const override { return "TutorialData"; }
    ROOSTEL_RECORD_DERIVED(TutorialData, BaseDataItem, Prerequisites, Objectives, Reward, StartDialogID,
                           EndDialogID)
};

struct DialogData : BaseDataItem {
    std::vector<std::string> Instructions; // localisation ids, in order

    const char* TypeName() const override { return "DialogData"; }
    ROOSTEL_RECORD_DERIVED(DialogData, BaseDataItem, Instructions)
};

// Not a BaseDataItem: it has no type name and is stored by value inside the guidance record below.
struct GuidanceTarget {
    // A default target already names a real kind, so an unset type cannot be told apart from
    // RadialMenuPlant.
    GuidanceTargetType TargetType = GuidanceTargetType::RadialMenuPlant;
    std::string TargetID; // narrows the target
    float Delay = 0.0f;   // seconds before the guidance shows
    ROOSTEL_RECORD(GuidanceTarget, TargetType, TargetID, Delay)
};

struct TutorialSoftGuidanceTargetData : BaseDataItem {
    // The link runs from the guidance to the tutorial; TutorialData holds no reference back.
    std::string TutorialID;
    std::vector<GuidanceTarget> GuidanceTargets;

    const char* TypeName() const override { return "TutorialSoftGuidanceTargetData"; }
    ROOSTEL_RECORD_DERIVED(TutorialSoftGuidanceTargetData, BaseDataItem, TutorialID, GuidanceTargets)
};

// A help entry. "ImagePaths" and "Instructions" are index-aligned (sprite id, localisation id).
struct FAQData : BaseDataItem {
    std::string Subject;
    std::string Description;
    // Crafting is also what an entry has when no type was set.
    FAQType Type = FAQType::Crafting;
    std::string IconPath;
    // ImagePaths[1] belongs with Instructions[1]. Nothing here keeps the lengths equal, so insert
    // or remove in both lists at the same position.
    std::vector<std::string> ImagePaths;
    std::vector<std::string> Instructions;

    const char* TypeName() const override { return "FAQData"; }
    ROOSTEL_RECORD_DERIVED(FAQData, BaseDataItem, Subject, Description, Type, IconPath, ImagePaths,
                           Instructions)
};

} // namespace Quillmere
