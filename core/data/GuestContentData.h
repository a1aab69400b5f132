/*
 * Plain data records for guest lines, review pieces and wearable accessories. Quips and reviews
 * hold localisation ids with the personality types they are listed under, while an accessory owns
 * its attachments by value, so copying one copies its whole attachment list. A field takes part in
 * the JSON record through the macro line that closes its struct, so a new field has to be named
 * there too.
 */
#pragma once
// What guests say and wear: quips, review pieces, accessories and how they attach.

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/BaseDataItem.h"
#include "core/data/DataEnums.h"
#include "engine/base/Vec3.h"

namespace Quillmere {

struct QuipData : BaseDataItem {
    std::string Text; // localisation id
    std::vector<QuippableActivity> QuippableActivities;
    std::vector<PersonalityType> PersonalityTypes;

    const char* TypeName() const override { return "QuipData"; }
    ROOSTEL_RECORD_DERIVED(QuipData, BaseDataItem, Text, QuippableActivities, PersonalityTypes)
};

struct ReviewData : BaseDataItem {
    std::string Text; // localisation id
    std::int32_t Stars = 0;
    std::vector<PersonalityType> PersonalityTypes;
    bool IsTitle = false;
    bool IsDescription = false;

    const char* TypeName() const override { return "ReviewData"; }
    ROOSTEL_RECORD_DERIVED(ReviewData, BaseDataItem, Text, Stars, PersonalityTypes, IsTitle, IsDescription)
};

struct AttachmentData {
    std::string Bone; // skeleton bone it hangs on
    Engine::Vec3 Offset;
    Engine::Vec3 Rotation; // Euler degrees
    float Scale = 0.0f;
    std::vector<std::string> Models;
    ROOSTEL_RECORD(AttachmentData, Bone, Offset, Rotation, Scale, Models)
};

struct AccessoryData : BaseDataItem {
    std::string Name;
    // The type is written with its namespace because the member has the same name, which hides the
    // enum inside this struct.
    Quillmere::AccessoryType AccessoryType = Quillmere::AccessoryType::HeadWear;
    std::vector<AttachmentData> Attachments;

    const char* TypeName() const override { return "AccessoryData"; }
    ROOSTEL_RECORD_DERIVED(AccessoryData, BaseDataItem, Name, AccessoryType, Attachments)
};

} // namespace Quillmere
