#pragma once
// One button of a radial menu before its dial is built: the icon id (the base record's id), the name
// by which it is labelled and found, the tap action and the text or amount it carries.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/data/BaseDataItem.h"
#include "core/data/QuantityTuple.h"

namespace Quillmere {

class BaseEntity;

struct RadialMenuButtonData : BaseDataItem {
    std::string Name;
    std::function<void()> OnClickAction; // may be empty: a tap does nothing
    std::optional<std::string> Quantity; // text over the icon
    std::optional<Quillmere::QuantityTuple> QuantityTuple;
    std::string VipID; // when not empty: VIP stars and this id's sprite
    // Shows Quantity although a tuple is present.
    bool IsUpdatableQuantity = false;
    // Refreshes every frame as the harvest display of the plant in BaseEntity.
    bool IsUpdateablePlantQuantity = false;
    std::int32_t TimeRemaining = 0; // nothing reads it
    Quillmere::BaseEntity* BaseEntity = nullptr;

    // Stores each value unchanged.
    RadialMenuButtonData(std::string ID, std::string name, std::function<void()> onClickAction,
                         std::optional<std::string> quantity, std::optional<Quillmere::QuantityTuple> tuple,
                         std::string vipID, bool isUpdatedableQuantity, bool isUpdateablePlantQuantity,
                         std::int32_t timeRemaining, Quillmere::BaseEntity* baseEntity)
        : Name(std::move(name)), OnClickAction(std::move(onClickAction)), Quantity(std::move(quantity)),
          QuantityTuple(std::move(tuple)), VipID(std::move(vipID)),
          IsUpdatableQuantity(isUpdatedableQuantity), IsUpdateablePlantQuantity(isUpdateablePlantQuantity),
          TimeRemaining(timeRemaining), BaseEntity(baseEntity) {
        id = std::move(ID);
    }

    const char* TypeName() const override { return "RadialMenuButtonData"; }
};

} // namespace Quillmere
