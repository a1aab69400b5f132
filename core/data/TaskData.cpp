/*
 * Flattens tasks of any class into a SuperTask for saving and rebuilds the right class from it.
 * Going out, each override lets its base class fill the record first and then adds its own fields.
 * Coming back, taskType alone decides which class is built and which of the flat fields are read.
 * The guid travels both ways, so a task keeps its identity through a save.
 */
#include "core/data/TaskData.h"

#include "engine/base/Guid.h"

namespace Quillmere {

// Only default construction makes a new guid; copying a task copies the guid with it.
TaskData::TaskData() : guid(Engine::Guid::NewGuidText()) {}

SuperTask TaskData::ConvertToSupertask() const {
    SuperTask saved;
    // Assigning through the base reference fills just the TaskData part and replaces the guid that
    // SuperTask's own construction generated. The kind comes along too, which ConvertToTaskData
    // later depends on.
    static_cast<TaskData&>(saved) = *this; // the base fields, guid included
    return saved;
}

SuperTask BirdTask::ConvertToSupertask() const {
    // The qualified name calls the base version directly; an unqualified call would be virtual and
    // recurse without end.
    SuperTask saved = TaskData::ConvertToSupertask();
    saved.pluraliseBird = pluraliseBird;
    saved.VIBChance = VIBChance;
    saved.birdID = birdID;
    return saved;
}

SuperTask BirdAmenityTask::ConvertToSupertask() const {
    // Goes through BirdTask rather than TaskData, so the three bird fields are already filled in.
    SuperTask saved = BirdTask::ConvertToSupertask();
    saved.amenityID = amenityID;
    return saved;
}

SuperTask ItemTask::ConvertToSupertask() const {
    SuperTask saved = TaskData::ConvertToSupertask();
    saved.oldValue = oldValue;
    saved.itemID = itemID;
    return saved;
}

SuperTask PlantTask::ConvertToSupertask() const {
    SuperTask saved = TaskData::ConvertToSupertask();
    saved.plantID = plantID;
    return saved;
}

SuperTask FurnitureTask::ConvertToSupertask() const {
    SuperTask saved = TaskData::ConvertToSupertask();
    saved.furnitureID = furnitureID;
    return saved;
}

SuperTask DeliveryTask::ConvertToSupertask() const {
    SuperTask saved = TaskData::ConvertToSupertask();
    saved.deliveryID = deliveryID;
    return saved;
}

SuperTask AdvertisingTask::ConvertToSupertask() const {
    SuperTask saved = TaskData::ConvertToSupertask();
    saved.advertisingID = advertisingID;
    return saved;
}

SuperTask NestTask::ConvertToSupertask() const {
    SuperTask saved = TaskData::ConvertToSupertask();
    saved.nestID = nestID;
    return saved;
}

// Each case sets the fields its class adds, and the shared ones follow in a single assignment
// after the switch. That assignment is TaskData's own and not virtual, so it leaves the added
// fields untouched.
std::unique_ptr<TaskData> SuperTask::ConvertToTaskData() const {
    std::unique_ptr<TaskData> task;
    switch (taskType) {
    case TaskType::Bird: {
        auto bird = std::make_unique<BirdTask>();
        bird->pluraliseBird = pluraliseBird;
        bird->VIBChance = VIBChance;
        bird->birdID = birdID;
        task = std::move(bird);
        break;
    }
    case TaskType::BirdAmenity: {
        auto amenity = std::make_unique<BirdAmenityTask>();
        amenity->pluraliseBird = pluraliseBird;
        amenity->VIBChance = VIBChance;
        amenity->birdID = birdID;
        amenity->amenityID = amenityID;
        task = std::move(amenity);
        break;
    }
    case TaskType::Item: {
        auto item = std::make_unique<ItemTask>();
        item->itemID = itemID;
        item->oldValue = oldValue;
        task = std::move(item);
        break;
    }
    case TaskType::Plant: {
        auto plant = std::make_unique<PlantTask>();
        plant->plantID = plantID;
        task = std::move(plant);
        break;
    }
    case TaskType::Furniture: {
        auto furniture = std::make_unique<FurnitureTask>();
        furniture->furnitureID = furnitureID;
        task = std::move(furniture);
        break;
    }
    case TaskType::Delivery: {
        auto delivery = std::make_unique<DeliveryTask>();
        delivery->deliveryID = deliveryID;
        task = std::move(delivery);
        break;
    }
    case TaskType::Advertising: {
        auto advertising = std::make_unique<AdvertisingTask>();
        advertising->advertisingID = advertisingID;
        task = std::move(advertising);
        break;
    }
    case TaskType::Nest: {
        auto nest = std::make_unique<NestTask>();
        nest->nestID = nestID;
        task = std::move(nest);
        break;
    }
    // A taskType of 9, for example, gives a plain TaskData that still carries 9 after the base
    // copy, while the kind-specific fields are dropped.
    default:
        task = std::make_unique<TaskData>();
        break;
    }
    // The base fields come across whole, the guid and the task type included.
    *task = static_cast<const TaskData&>(*this);
    return task;
}

} // namespace Quillmere
