/*
 * Fills the player's task slots, words and prices the tasks, and counts progress on them from game
 * events. Templates are built at the ordered start; InitialiseCurrentTasks then redecorates stored
 * tasks, creates new ones for open slots, recounts what the world already shows and subscribes the
 * listeners. Decoration fills only what is still unset, so running it again refreshes the texts
 * and keeps subject, quantity and rewards. Each event handler goes through UpdateTasks, which
 * takes the task list from the player record, applies the change, flags finished tasks and stores
 * the list back.
 */
#include "economy/tasks/TaskManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "economy/advertising/AdvertisingManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "platform/VideoPlayer.h"
#include "shared/extensions/ListExtensions.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/DebrisSlotEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/BirdReviewManager.h"
#include "world/managers/EventSpawnManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"

namespace Quillmere {

namespace {

// Rounds to the nearest whole number, a half to the even neighbour (the default rounding mode).
std::int32_t RoundHalfEven(float value) {
    // For example 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

// Null when the task is of another class. A derived class matches too: a BirdAmenityTask also
// passes as a BirdTask, which the template set-up and the reward value rely on.
template <class T> T* As(TaskData& task) {
    return dynamic_cast<T*>(&task);
}
template <class T> const T* As(const TaskData& task) {
    return dynamic_cast<const T*>(&task);
}

using Tarnwick::Extensions::ListExtensions;

// Number 7 gives the id "task07" and the keys "TASK07NAME" and "TASK07DESC". The name and desc of
// a template are localisation keys, not text; LocaliseTask looks them up for each task made from
// it.
template <class Task>
std::unique_ptr<TaskData> MakeTemplate(int number, float magnitude, std::int32_t minQuantity,
                                       std::int32_t maxQuantity) {
    auto task = std::make_unique<Task>();
    const std::string digits = (number < 10 ? "0" : "") + std::to_string(number);
    task->taskID = "task" + digits;
    task->name = "TASK" + digits + "NAME";
    task->desc = "TASK" + digits + "DESC";
    task->magnitude = magnitude;
    task->minQuantity = minQuantity;
    task->maxQuantity = maxQuantity;
    // Equal bounds fix the quantity now, so AddQuantityToTask does not roll it. Otherwise it keeps
    // its default until the task is decorated.
    if (minQuantity == maxQuantity) task->quantity = minQuantity;
    return task;
}

} // namespace

void TaskManager::Initialise(DataManager& dataManager, PrioritizedStartManager& startManager,
                             PlayerManager& playerManager, BirdEntityManager& birdEntityManager,
                             TreeSlotManager& treeSlotManager, PhotoCameraMenu& photoCameraMenu,
                             ReservationManager& reservationManager, EventSpawnManager& eventSpawnManager,
                             Engine::Optional<Tarnwick::VideoPlayer> videoPlayer,
                             FurnitureEntityManager& furnitureEntityManager,
                             Managers::DeliveryManager& deliveryManager,
                             Managers::AdvertisingManager& advertisingManager,
                             LocalisationManager& localisationManager, ItemPoolManager& itemPoolManager) {
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _birdEntityManager = &birdEntityManager;
    _treeSlotManager = &treeSlotManager;
    _photoCameraMenu = &photoCameraMenu;
    _reservationManager = &reservationManager;
    _eventSpawnManager = &eventSpawnManager;
    _deliveryManager = &deliveryManager;
    _advertisingManager = &advertisingManager;
    // May be null; the video listener is then left out and the other tasks work as usual.
    _videoPlayer = videoPlayer.Get();
    _furnitureEntityManager = &furnitureEntityManager;
    _localisationManager = &localisationManager;
    _itemPoolManager = &itemPoolManager;
    // Nothing is built yet: the templates wait for DoPrioritizedStart, and slots must not be
    // filled before it.
    startManager.RegisterForInitWithPriority(*this, StartOrder::TaskManager);
}

Engine::Routine TaskManager::DoPrioritizedStart() {
    BuildTemplates();
    // Raised after the templates exist, so a handler may fill the slots straight away. The tasks
    // passed along are the stored ones, not yet decorated.
    onLoadComplete.Raise(_playerManager->GetCurrentTasks());
    return {};
}

// Makes two lists: generic templates without subjects, and a fixed opening sequence. CreateTask
// indexes the second by the number of tasks made, so it must hold at least BakedTaskCount entries;
// seven are built here.
void TaskManager::BuildTemplates() {
    _genericTasks.clear();
    // After the number come the magnitude and the least and greatest quantity. The magnitude
    // scales the reward: where the subject has a market value it is the share paid out, while a
    // plain TaskData has a unit value of 1, so 250 at quantity 2 totals 500.
    _genericTasks.push_back(MakeTemplate<BirdTask>(1, 0.5f, 3, 10));
    _genericTasks.push_back(MakeTemplate<BirdTask>(2, 0.1f, 5, 30));
    _genericTasks.push_back(MakeTemplate<BirdTask>(3, 0.1f, 5, 5));
    _genericTasks.push_back(MakeTemplate<BirdTask>(4, 0.5f, 2, 10));
    // The roll in AddSpeciesToBirdTask must be below this chance, so 0 leaves only ordinary
    // species.
    As<BirdTask>(*_genericTasks.back())->VIBChance = 0.0f;
    _genericTasks.push_back(MakeTemplate<BirdTask>(5, 0.5f, 1, 1));
    As<BirdTask>(*_genericTasks.back())->pluraliseBird = false;
    _genericTasks.push_back(MakeTemplate<BirdTask>(6, 0.25f, 2, 5));
    _genericTasks.push_back(MakeTemplate<TaskData>(7, 250.0f, 2, 10));
    _genericTasks.push_back(MakeTemplate<TaskData>(8, 50.0f, 10, 20));
    _genericTasks.push_back(MakeTemplate<TaskData>(9, 50.0f, 5, 30));
    _genericTasks.push_back(MakeTemplate<TaskData>(10, 50.0f, 2, 5));
    _genericTasks.push_back(MakeTemplate<ItemTask>(11, 0.5f, 5, 30));
    _genericTasks.push_back(MakeTemplate<NestTask>(12, 0.5f, 3, 10));
    _genericTasks.push_back(MakeTemplate<FurnitureTask>(13, 0.25f, 1, 5));
    _genericTasks.push_back(MakeTemplate<BirdAmenityTask>(14, 0.1f, 3, 10));
    As<BirdTask>(*_genericTasks.back())->pluraliseBird = false;
    _genericTasks.push_back(MakeTemplate<DeliveryTask>(15, 1.0f, 3, 10));
    _genericTasks.push_back(MakeTemplate<AdvertisingTask>(16, 1.0f, 3, 10));

    // Clones so that the template stays without a subject. A non-zero quantity also stops the
    // later roll. The id must be one of the templates above, since an unknown one would copy the
    // blank task instead.
    auto copy = [&](std::string_view id, std::int32_t quantity) {
        std::unique_ptr<TaskData> task = GetGenericTaskForID(id).Clone();
        task->quantity = quantity;
        return task;
    };
    // The order is the order in which a new player meets these tasks, as CreateTask takes them by
    // TasksCreated.
    std::vector<std::unique_ptr<TaskData>> baked;
    for (auto [species, quantity] : {std::pair{"_B001", 3}, std::pair{"_B002", 5}}) {
        baked.push_back(copy("task01", quantity));
        As<BirdTask>(*baked.back())->birdID = species;
    }
    baked.push_back(copy("task15", 3));
    As<DeliveryTask>(*baked.back())->deliveryID = "_G001";
    // A preset reward is final: AddRewardToTask leaves a filled list alone.
    baked.back()->rewards = {{"_C004", 10}};
    baked.push_back(copy("task16", 3));
    As<AdvertisingTask>(*baked.back())->advertisingID = "_A002";
    baked.push_back(copy("task14", 3));
    As<BirdAmenityTask>(*baked.back())->birdID = "_B003";
    As<BirdAmenityTask>(*baked.back())->amenityID = "_F007";
    baked.push_back(copy("task04", 2));
    As<BirdTask>(*baked.back())->birdID = "_B003";
    baked.push_back(copy("task05", 1));
    As<BirdTask>(*baked.back())->birdID = "_B004";

    // Decorated here once and again when CreateTask places a copy. Rewards drawn now carry over to
    // that copy, while its texts are looked up anew. A task that cannot be decorated stays in the
    // list as it is, which keeps the indices aligned with TasksCreated.
    _bakedTasks.clear();
    for (auto& task : baked)
        _bakedTasks.push_back(DecorateOrKeep(std::move(task)));
}

// --- Filling and claiming -------------------------------------------------------------------------

void TaskManager::InitialiseCurrentTasks(bool once) {
    // With once set, repeated calls do nothing after the first filling; without it, the call
    // refills open slots, for instance after a claim.
    if (once && _initialised) return;
    _initialised = true;
    Tasks stored = _playerManager->GetCurrentTasks();
    Tasks result;
    // Stored tasks keep their order and are redecorated; those beyond the limit are dropped. When
    // no task can be made for a slot, the result is simply shorter, with no null entries for later
    // loops to meet.
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(GameConstants::MAX_NUM_TASKS); ++slot) {
        if (slot < stored.size()) {
            result.push_back(DecorateOrKeep(std::move(stored[slot])));
        } else if (std::unique_ptr<TaskData> created = CreateTask()) {
            result.push_back(std::move(created));
        }
    }
    // Stored before the check below, which fetches the list from the player record again.
    _playerManager->SetCurrentTasks(result);
    CheckTasksInProgress();
    // Dropping the old subscriptions first keeps a refill from counting each event twice, and the
    // new set covers the birds and debris slots that are there now.
    RemoveListenersToEventsForTasks();
    AddListenersToEventsForTasks();
}

// The first BakedTaskCount tasks follow the fixed sequence and later ones are random: with
// TasksCreated at 2 the third baked task is taken, the "_G001" delivery. The upper bound of the
// random range is exclusive, so the list size gives a valid index.
std::unique_ptr<TaskData> TaskManager::CreateTask() {
    PlayerInstance& player = _playerManager->GetPlayerInstance();
    const std::int32_t made = player.TasksCreated;
    const TaskData& first = made < BakedTaskCount
                                ? *_bakedTasks[static_cast<std::size_t>(made)]
                                : *_genericTasks[static_cast<std::size_t>(
                                      Engine::Random::Range(0, static_cast<int>(_genericTasks.size())))];
    // The source is cloned and given its own guid, so two tasks from one template can be claimed
    // separately. Null means that no subject could be found for it.
    auto place = [&](const TaskData& source) {
        std::unique_ptr<TaskData> copy = source.Clone();
        copy->guid = Engine::Guid::NewGuidText();
        return DecorateTask(std::move(copy));
    };
    std::unique_ptr<TaskData> task = place(first);
    if (!task) {
        // Another kind of task rather than an empty slot: the others once each, in random order.
        std::vector<const TaskData*> others;
        // Compared by id and not by address, so when a baked task fails, the generic template of
        // the same kind is left out too.
        for (const auto& generic : _genericTasks) {
            if (generic->taskID != first.taskID) others.push_back(generic.get());
        }
        // PopRandom takes the template out of the list, so the loop ends after one try of each.
        while (!task && !others.empty())
            task = place(*ListExtensions::PopRandom(others));
    }
    if (!task) {
        Engine::Log::Warning("No task can be made for an empty task slot; it stays empty");
        return nullptr;
    }
    // Counted only on success, so a baked task whose slot stayed empty is tried again next time. A
    // substitute counts as well, and the sequence then moves on past the task it replaced.
    player.TasksCreated = made + 1;
    return task;
}

// Takes the task out by guid; the freed slot is filled by InitialiseCurrentTasks. A guid that
// matches nothing leaves the list as it was, yet the list is still stored and the event raised.
void TaskManager::HandleTaskClaimed(const std::string& oldGuid) {
    Tasks tasks = _playerManager->GetCurrentTasks();
    std::erase_if(tasks, [&](const std::unique_ptr<TaskData>& task) { return task->guid == oldGuid; });
    _playerManager->SetCurrentTasks(tasks);
    onTaskClaimed.Raise(tasks);
}

// --- Decoration ------------------------------------------------------------------------------------

std::unique_ptr<TaskData> TaskManager::DecorateTask(std::unique_ptr<TaskData> newTask) {
    // The steps depend on each other: the text must hold its markers before names go in, a
    // campaign is chosen against the quantity, and the reward needs both the subject and the final
    // quantity. The task is consumed; null comes back when no subject is available.
    if (!newTask) return nullptr;
    LocaliseTask(*newTask);
    AddQuantityToTask(*newTask);
    if (!AddSubjectToTask(*newTask)) return nullptr;
    // After the subject, which may lower the quantity of a furniture task.
    newTask->desc = ReplaceKeyWithValue(newTask->desc, QuantityKey, std::to_string(newTask->quantity));
    AddRewardToTask(*newTask);
    return newTask;
}

std::unique_ptr<TaskData> TaskManager::DecorateOrKeep(std::unique_ptr<TaskData> task) {
    // Cloned first because DecorateTask consumes its argument. When no subject can be found the
    // untouched copy is returned, so a stored task keeps its place and progress. The task must not
    // be null.
    std::unique_ptr<TaskData> kept = task->Clone();
    std::unique_ptr<TaskData> decorated = DecorateTask(std::move(task));
    return decorated ? std::move(decorated) : std::move(kept);
}

// Falls back to the blank task for an unknown id, so a caller gets a valid reference either way.
// The reference holds until BuildTemplates clears the list.
const TaskData& TaskManager::GetGenericTaskForID(std::string_view id) const {
    for (const auto& task : _genericTasks) {
        if (task->taskID == id) return *task;
    }
    return _blankTask;
}

std::string TaskManager::ReplaceKeyWithValue(std::string desc, std::string_view key, std::string_view value) {
    // An empty key is found at every position, so the loop below would never end.
    if (key.empty()) return desc;
    const std::string highlighted =
        std::string("<color=") + TextHighlightColor + ">" + std::string(value) + "</color>";
    // The search resumes behind the inserted text, so a value that contains the key itself is not
    // replaced again.
    for (std::size_t at = desc.find(key); at != std::string::npos;
         at = desc.find(key, at + highlighted.size()))
        desc.replace(at, key.size(), highlighted);
    return desc;
}

std::int32_t TaskManager::GetMaxNumberOfSlotType(TreeSlotType slotType) const {
    std::int32_t count = 0;
    // Counts unlocked slots only, by adding each test as 0 or 1. AddFurnitureToTask counts the
    // locked ones too, with its own loop.
    for (const TreeSlotEntity* slot : _treeSlotManager->GetSlots())
        count += !slot->IsLocked() && slot->Type == slotType;
    return count;
}

// Starts from the template's keys and not from the task's own text, where the markers have already
// been replaced. A stored task thus gets its wording in the current language and its markers back
// for the steps that follow.
void TaskManager::LocaliseTask(TaskData& task) const {
    const TaskData& generic = GetGenericTaskForID(task.taskID);
    task.name = _localisationManager->GetStringByID(generic.name);
    task.desc = _localisationManager->GetStringByID(generic.desc);
}

void TaskManager::AddQuantityToTask(TaskData& task) const {
    if (task.taskID == "task04" || task.taskID == "task07") {
        // Two at once becomes possible when a second nest slot opens.
        task.minQuantity = 2;
        // With four unlocked nest slots the range is 2 to 4; with one or none it is 2 to 2.
        task.maxQuantity = std::max(2, GetMaxNumberOfSlotType(TreeSlotType::Furniture));
    }
    // Zero stands for not yet rolled; a baked or stored quantity is kept. The range excludes its
    // upper bound, hence the 1: bounds 3 and 10 become Range(3, 11).
    if (task.quantity == 0) task.quantity = Engine::Random::Range(task.minQuantity, task.maxQuantity + 1);
}

// False means that no subject exists at present, which makes DecorateTask give the task up. Only
// the amenity, delivery and advertising kinds can report it, because the others fall back to a
// fixed id. A task whose class does not match its taskType passes without a subject.
bool TaskManager::AddSubjectToTask(TaskData& task) {
    switch (task.taskType) {
    case TaskType::Item:
        if (auto* item = As<ItemTask>(task)) AddItemToItemTask(*item);
        return true;
    case TaskType::Bird:
        if (auto* bird = As<BirdTask>(task)) AddSpeciesToBirdTask(*bird);
        return true;
    case TaskType::BirdAmenity:
        if (auto* amenity = As<BirdAmenityTask>(task)) {
            // The bird comes first because the amenity is picked from that bird's own list.
            AddSpeciesToBirdTask(*amenity);
            return AddAmenityToTask(*amenity);
        }
        return true;
    case TaskType::Plant:
        if (auto* plant = As<PlantTask>(task)) AddPlantToPlantTask(*plant);
        return true;
    case TaskType::Furniture:
        if (auto* furniture = As<FurnitureTask>(task)) AddFurnitureToTask(*furniture);
        return true;
    case TaskType::Delivery:
        if (auto* delivery = As<DeliveryTask>(task)) return AddDeliveryToTask(*delivery);
        return true;
    case TaskType::Advertising:
        if (auto* advertising = As<AdvertisingTask>(task)) return AddAdvertisingToTask(*advertising);
        return true;
    case TaskType::Nest:
        if (auto* nest = As<NestTask>(task)) AddNestToTask(*nest);
        return true;
    case TaskType::Basic:
        return true;
    }
    return true;
}

// Records hold localisation keys as names, so the name is translated before it replaces the
// marker. Without the marker in the text nothing changes.
void TaskManager::NameSubject(TaskData& task, std::string_view key, const std::string& nameKey) const {
    task.desc = ReplaceKeyWithValue(task.desc, key, _localisationManager->GetStringByID(nameKey));
}

void TaskManager::AddItemToItemTask(ItemTask& task) {
    // Only an unset subject is drawn. A stored task keeps its item, and just its name is put into
    // the fresh text; the other subject methods work the same way.
    if (task.itemID.empty()) {
        const float level = _playerManager->GetPlayerLevel();
        std::vector<std::string> candidates;
        // One candidate list serves four kinds of record, so an item's chance depends on the total
        // number unlocked and not on its kind.
        auto add = [&](const MarketShopData& record) {
            for (const char* excluded : {"_HC", "_SC", "_EC", "_NC"}) {
                if (record.id == excluded) return;
            }
            if (record.levelUnlocked <= level) candidates.push_back(record.id);
        };
        for (const auto& record : _dataManager->GetCraftingItemData())
            add(record);
        for (const auto& record : _dataManager->GetSeedData())
            add(record);
        for (const auto& record : _dataManager->GetFurniture())
            add(record);
        for (const auto& record : _dataManager->GetCurrencyData())
            add(record);
        // The fallback is one of the ids left out of the draw; it serves when nothing is unlocked,
        // so that the task still has a subject.
        task.itemID = candidates.empty() ? "_HC" : ListExtensions::RandomItem(candidates);
    }
    const MarketShopData* record = _dataManager->GetMarketShopDataForID(task.itemID);
    NameSubject(task, ItemNameKey, record ? record->name : "");
}

// Lists the species the player can attract now, going by unlocked campaigns other than TUT_AD_ID.
// Ids of VIPs are left out, since callers match a VIP through its species.
std::vector<std::string> TaskManager::ValidSpecies(bool withAmenity) const {
    const float level = _playerManager->GetPlayerLevel();
    std::vector<std::string> species;
    for (const auto& campaign : _dataManager->GetAdvertisingData()) {
        if (campaign.levelUnlocked > level || campaign.id == GameConstants::TUT_AD_ID) continue;
        for (const QuantityTuple& attracted : campaign.birdsAttracted) {
            if (_dataManager->IsBirdIDVIPID(attracted.id)) continue;
            // Several campaigns may attract the same species; keeping it once gives it no better
            // odds than the rest.
            if (std::find(species.begin(), species.end(), attracted.id) != species.end()) continue;
            // A species without an amenity visit would leave AddAmenityToTask nothing to choose
            // from.
            if (withAmenity) {
                const BirdData* bird = _dataManager->GetBirdDataByID(attracted.id);
                if (!bird || std::find(bird->activities.begin(), bird->activities.end(),
                                       BirdActivity::Amenity) == bird->activities.end())
                    continue;
            }
            species.push_back(attracted.id);
        }
    }
    return species;
}

// Draws a VIP or an ordinary species, each limited to what the player can attract, and then names
// it. The amenity filter applies only to amenity tasks, which share this method with the plain
// bird tasks.
void TaskManager::AddSpeciesToBirdTask(BirdTask& task) {
    if (task.birdID.empty()) {
        const std::vector<std::string> valid = ValidSpecies(task.taskType == TaskType::BirdAmenity);
        auto isValid = [&](const std::string& id) {
            return std::find(valid.begin(), valid.end(), id) != valid.end();
        };
        if (Engine::Random::Value() < task.VIBChance) {
            task.pluraliseBird = false;
            std::vector<std::string> vips;
            for (const auto& vip : _dataManager->GetVIPData()) {
                // A VIP qualifies through its species, but the task stores the VIP's own id, and
                // DoesBirdFitTask then accepts that one guest only.
                if (isValid(vip.birdID)) vips.push_back(vip.id);
            }
            task.birdID = vips.empty() ? "_V001" : ListExtensions::RandomItem(vips);
        } else {
            std::vector<std::string> birds;
            for (const auto& bird : _dataManager->GetAllBirds()) {
                if (isValid(bird.id)) birds.push_back(bird.id);
            }
            // The fallback is not checked for amenities. Should it have none, AddAmenityToTask
            // returns false and another kind of task is tried.
            task.birdID = birds.empty() ? "_B001" : ListExtensions::RandomItem(birds);
        }
    }
    // VIPs and ordinary birds are named from different tables, so the id decides where to look. A
    // missing record leaves the key empty.
    std::string nameKey;
    if (_dataManager->IsBirdIDVIPID(task.birdID)) {
        if (const VIPData* vip = _dataManager->GetVIPItemDataByID(task.birdID)) nameKey = vip->name;
    } else if (const BirdData* bird = _dataManager->GetBirdDataByID(task.birdID)) {
        nameKey = bird->name;
    }
    NameSubject(task, BirdNameKey, nameKey);
}

void TaskManager::AddPlantToPlantTask(PlantTask& task) {
    if (task.plantID.empty()) {
        const float level = _playerManager->GetPlayerLevel();
        std::vector<std::string> candidates;
        for (const auto& seed : _dataManager->GetSeedData()) {
            if (seed.levelUnlocked <= level) candidates.push_back(seed.id);
        }
        // With no seed unlocked the fixed id stands in, so a plant task does not fail for want of
        // a subject.
        task.plantID = candidates.empty() ? "_S001" : ListExtensions::RandomItem(candidates);
    }
    const SeedData* seed = _dataManager->GetSeedDataByID(task.plantID);
    NameSubject(task, ItemNameKey, seed ? seed->name : "");
}

void TaskManager::AddFurnitureToTask(FurnitureTask& task) {
    if (task.furnitureID.empty()) {
        const float level = _playerManager->GetPlayerLevel();
        std::vector<std::string> candidates;
        for (const auto& furniture : _dataManager->GetFurniture()) {
            if (furniture.levelUnlocked <= level) candidates.push_back(furniture.id);
        }
        task.furnitureID = candidates.empty() ? "_F001" : ListExtensions::RandomItem(candidates);
        // No more pieces of a kind can stand than the tree has slots for it, locked ones included.
        if (const FurnitureData* furniture = _dataManager->GetFurnitureDataByID(task.furnitureID)) {
            // Nests stand in slots of type Furniture, other pieces in slots of type Amenity.
            const TreeSlotType type = furniture->isNest ? TreeSlotType::Furniture : TreeSlotType::Amenity;
            std::int32_t slots = 0;
            for (const TreeSlotEntity* slot : _treeSlotManager->GetSlots())
                slots += slot->Type == type;
            // A rolled 5 with three matching slots becomes 3. With no matching slot the quantity
            // is left alone, since 0 would complete at once and be rolled again on the next
            // decoration. A task whose piece was preset is not capped.
            if (slots > 0) task.quantity = std::min(task.quantity, slots);
        }
    }
    const FurnitureData* furniture = _dataManager->GetFurnitureDataByID(task.furnitureID);
    NameSubject(task, ItemNameKey, furniture ? furniture->name : "");
}

bool TaskManager::AddDeliveryToTask(DeliveryTask& task) {
    if (task.deliveryID.empty()) {
        const float level = _playerManager->GetPlayerLevel();
        std::vector<std::string> candidates;
        for (const auto& delivery : _dataManager->GetDeliveryData()) {
            if (delivery.levelUnlocked <= level) candidates.push_back(delivery.id);
        }
        // There is no fallback here: false lets CreateTask try another kind of task instead.
        if (candidates.empty()) return false;
        task.deliveryID = ListExtensions::RandomItem(candidates);
    }
    const DeliveryData* delivery = _dataManager->GetDeliveryDataByID(task.deliveryID);
    NameSubject(task, ItemNameKey, delivery ? delivery->name : "");
    return true;
}

bool TaskManager::AddAdvertisingToTask(AdvertisingTask& task) {
    if (task.advertisingID.empty()) {
        const float level = _playerManager->GetPlayerLevel();
        std::vector<std::string> candidates;
        for (const auto& campaign : _dataManager->GetAdvertisingData()) {
            if (campaign.levelUnlocked > level || campaign.id == GameConstants::TUT_AD_ID) continue;
            // A campaign that cannot be bought the task's number of times more would block the slot.
            const std::int32_t usesLeft = campaign.maxUses - _playerManager->GetAdvertPurchases(campaign.id);
            // A negative maxUses means no limit. With maxUses 5 and three bought, two are left, so
            // a task for three skips the campaign. This is why the quantity must be settled before
            // the subject.
            if (campaign.maxUses >= 0 && usesLeft < task.quantity) continue;
            candidates.push_back(campaign.id);
        }
        if (candidates.empty()) return false;
        task.advertisingID = ListExtensions::RandomItem(candidates);
    }
    const AdvertisingData* campaign = _dataManager->GetAdvertisingDataByID(task.advertisingID);
    NameSubject(task, ItemNameKey, campaign ? campaign->name : "");
    return true;
}

void TaskManager::AddNestToTask(NestTask& task) {
    if (task.nestID.empty()) {
        const float level = _playerManager->GetPlayerLevel();
        std::vector<std::string> candidates;
        for (const auto& furniture : _dataManager->GetFurniture()) {
            // Narrower than the furniture task's draw: the piece must be a nest, since
            // OnNestCleaned is what counts here.
            if (furniture.isNest && furniture.levelUnlocked <= level) candidates.push_back(furniture.id);
        }
        task.nestID = candidates.empty() ? "_F001" : ListExtensions::RandomItem(candidates);
    }
    const FurnitureData* nest = _dataManager->GetFurnitureDataByID(task.nestID);
    NameSubject(task, ItemNameKey, nest ? nest->name : "");
}

bool TaskManager::AddAmenityToTask(BirdAmenityTask& task) {
    if (task.amenityID.empty()) {
        // The choice below depends on the bird, so AddSpeciesToBirdTask has to run first.
        if (task.birdID.empty()) {
            Engine::Log::Warning("You can't add an amenity to a task that doesn't have a predefined birdID");
            return false;
        }
        // A VIP is looked up through its species, whose activities it shares for this purpose.
        const BirdData* bird = _dataManager->GetBirdDataByID(SpeciesOf(task.birdID));
        std::vector<std::string> candidates;
        if (bird) {
            // The two lists are read in parallel: the item at a step belongs to the activity at
            // the same step. Going no further than the shorter one keeps both indices valid. An
            // amenity visited at two steps is listed twice and so drawn more often.
            for (std::size_t step = 0; step < bird->activities.size() && step < bird->happinessItems.size();
                 ++step) {
                if (bird->activities[step] == BirdActivity::Amenity)
                    candidates.push_back(bird->happinessItems[step].id);
            }
        }
        if (candidates.empty()) return false;
        task.amenityID = ListExtensions::RandomItem(candidates);
    }
    const FurnitureData* amenity = _dataManager->GetFurnitureDataByID(task.amenityID);
    NameSubject(task, ItemNameKey, amenity ? amenity->name : "");
    return true;
}

// Turns a VIP's id into that of its species and returns other ids unchanged. A VIP without a
// record gives an empty id.
std::string TaskManager::SpeciesOf(std::string_view birdID) const {
    if (_dataManager->IsBirdIDVIPID(birdID)) {
        const VIPData* vip = _dataManager->GetVIPItemDataByID(birdID);
        return vip ? vip->birdID : "";
    }
    return std::string(birdID);
}

// --- Rewards ---------------------------------------------------------------------------------------

std::int32_t TaskManager::MarketValue(std::string_view id) const {
    // An unknown subject lowers the reward but does not fail the task.
    if (const MarketShopData* record = _dataManager->GetMarketShopDataForID(id)) return record->value;
    Engine::Log::Warning("The task subject " + std::string(id) +
                         " has no market record: it adds nothing to the reward");
    return 0;
}

// Starts at 1, so a task without a subject still has a value for its magnitude to scale. The tests
// are not exclusive: an amenity task adds both its amenity and its bird, so an amenity worth 40
// and a campaign worth 100 give 141, or 241 when the bird is a VIP.
std::int32_t TaskManager::UnitValue(const TaskData& task) const {
    std::int32_t value = 1;
    if (const auto* plant = As<PlantTask>(task)) value += MarketValue(plant->plantID);
    if (const auto* item = As<ItemTask>(task)) value += MarketValue(item->itemID);
    if (const auto* delivery = As<DeliveryTask>(task)) value += MarketValue(delivery->deliveryID);
    if (const auto* furniture = As<FurnitureTask>(task)) value += MarketValue(furniture->furnitureID);
    if (const auto* nest = As<NestTask>(task)) value += MarketValue(nest->nestID);
    if (const auto* advertising = As<AdvertisingTask>(task)) {
        const AdvertisingData* campaign = _dataManager->GetAdvertisingDataByID(advertising->advertisingID);
        if (campaign) {
            value += campaign->value;
        } else {
            Engine::Log::Warning("The task campaign " + advertising->advertisingID +
                                 " is unknown: it adds nothing to the reward");
        }
    }
    if (const auto* amenity = As<BirdAmenityTask>(task)) value += MarketValue(amenity->amenityID);
    if (const auto* bird = As<BirdTask>(task)) {
        // A bird has no price of its own here; it is valued by the lowest-level campaign that
        // attracts its species, doubled for a VIP.
        const AdvertisingData* campaign =
            _dataManager->GetLowestLevelAdvertisingDataForBirdID(SpeciesOf(bird->birdID));
        if (campaign) {
            value += campaign->value * (_dataManager->IsBirdIDVIPID(bird->birdID) ? 2 : 1);
        } else {
            Engine::Log::Warning("No campaign attracts " + bird->birdID + ": it adds nothing to the reward");
        }
    }
    return value;
}

void TaskManager::AddRewardToTask(TaskData& task) {
    // Keeps preset and stored rewards, so decorating a task again does not change what the player
    // was promised.
    if (!task.rewards.empty()) return;
    // The budget for the whole task. A magnitude of 0.5, a unit value of 101 and a quantity of 3
    // make 151.5, rounded to 152.
    const std::int32_t total =
        RoundHalfEven(task.magnitude * static_cast<float>(UnitValue(task) * task.quantity));

    std::string itemID;
    std::int32_t itemValue = 1;
    // Currencies are excluded from the item part because the remainder is paid in one further
    // down.
    const std::vector<const MarketShopData*> pool = _itemPoolManager->GetGenericRewardPool(true);
    std::int32_t count = 0;
    if (!pool.empty()) {
        const MarketShopData* item = ListExtensions::RandomItem(pool);
        itemID = item->id;
        // At least 1, since the value is a divisor below.
        itemValue = std::max(1, item->value);
        // A seed is charged at five times its value, so the same budget buys fewer of them.
        if (_dataManager->GetSeedDataByID(item->id))
            itemValue = RoundHalfEven(static_cast<float>(itemValue) * 5.0f);
        count = total / itemValue;
        // Counts above five go down to a multiple of five: 13 becomes 10, while 4 and 5 stay. With
        // the 152 from above and an item worth 12, the count goes from 12 to 10 and leaves 32 for
        // the currency.
        if (count > 5) count -= count % 5;
    }

    const bool delivery = Engine::Random::Value() > 0.5f;
    const std::string currency = delivery ? "_BC" : "_HC";
    const MarketShopData* currencyRecord = _dataManager->GetCurrencyDataByID(currency);
    const std::int32_t currencyValue = std::max(1, currencyRecord ? currencyRecord->value : 1);
    // Pays what the items left over, including what the rounding of the count gave back. With a
    // currency value of 1 the 32 become 30 "_BC"; as "_HC" a quarter is 8, which the rounding to
    // tens turns into 0, and only the items are paid.
    std::int32_t amount = (total - count * itemValue) / currencyValue;
    if (!delivery) amount = RoundHalfEven(static_cast<float>(amount) * 0.25f);
    amount = amount / 10 * 10;
    // Without an item the currency alone must be worth having. The minimum comes after the
    // rounding to tens, which would cut 25 to 20. It also keeps the reward list from ending up
    // empty, which would make the next decoration draw again.
    if (count == 0) amount = std::max(amount, delivery ? 25 : 5);

    task.rewards.clear();
    if (count >= 1) task.rewards.push_back({itemID, count});
    if (amount >= 1) task.rewards.push_back({currency, amount});
}

// --- Progress --------------------------------------------------------------------------------------

void TaskManager::CheckFlagAnythingComplete(Tasks& tasks) {
    // Completion is final. Several tasks are recounted from the present state, and that count can
    // fall, for instance when guests leave; a completed task is set back to its full quantity.
    // Surplus progress is cut to the quantity as well.
    for (auto& task : tasks) {
        if (task->complete) {
            task->quantityComplete = task->quantity;
        } else if (task->quantityComplete >= task->quantity) {
            task->quantityComplete = task->quantity;
            task->complete = true;
        }
    }
}

// A VIP task wants that very guest. Any other task compares the species id alone, whether or not
// the guest is a VIP.
bool TaskManager::DoesBirdFitTask(const BirdEntity& bird, const BirdTask& task) const {
    if (!bird.Instance) return false;
    if (_dataManager->IsBirdIDVIPID(task.birdID))
        return bird.Instance->IsVIP() && bird.Instance->VIPID == task.birdID;
    return bird.Instance->DataID == task.birdID;
}

// The common path of the event handlers: fetch, change, flag, announce, store. The event is raised
// on every update, even when nothing was completed, and before the list is stored, so handlers
// should read the list they are given and not the player record.
template <class Update> void TaskManager::UpdateTasks(Update update) {
    Tasks tasks = _playerManager->GetCurrentTasks();
    for (auto& task : tasks)
        update(*task);
    CheckFlagAnythingComplete(tasks);
    onTaskComplete.Raise(tasks);
    _playerManager->SetCurrentTasks(tasks);
}

// Counts the guests staying now, not those who have ever come. "task04" wants guests that fit its
// bird, "task07" any VIP; other tasks get 0, so RecountGuests calls this for these two only.
std::int32_t TaskManager::CountGuests(const TaskData& task, const BirdEntity* leaving) const {
    const auto* bird = As<BirdTask>(task);
    std::int32_t count = 0;
    for (const BirdEntity* guest : _birdEntityManager->GetBirds()) {
        // A guest on its way out no longer stays, whichever guest's check-out is being counted.
        if (guest == leaving || guest->IsLeaving() || !guest->Instance) continue;
        if (task.taskID == "task04" && bird) count += DoesBirdFitTask(*guest, *bird);
        if (task.taskID == "task07") count += guest->Instance->IsVIP();
    }
    return count;
}

// The count is rebuilt each time instead of moved up and down, so it cannot drift from the guests
// actually present.
void TaskManager::RecountGuests(TaskData& task, const BirdEntity* leaving) const {
    if (task.taskID == "task04" || task.taskID == "task07")
        task.quantityComplete = CountGuests(task, leaving);
}

std::int32_t TaskManager::CountFurniture(std::string_view furnitureID,
                                         const FurnitureEntity* removing) const {
    std::int32_t count = 0;
    for (const FurnitureEntity* piece : _furnitureEntityManager->GetFurniture()) {
        // The piece being removed is still listed, but no longer stands in the tree.
        if (piece == removing) continue;
        count += piece->Data.id == furnitureID;
    }
    return count;
}

// Brings tasks in line with the world before listeners take over. Those that measure a present
// state are recounted; those that add up events keep their stored progress. Completion is flagged
// and stored without raising onTaskComplete.
void TaskManager::CheckTasksInProgress() {
    Tasks tasks = _playerManager->GetCurrentTasks();
    for (auto& task : tasks) {
        RecountGuests(*task, nullptr);
        if (task->taskID == "task08") {
            task->quantityComplete = static_cast<std::int32_t>(_reservationManager->GetReservations().size());
        } else if (task->taskID == "task13") {
            if (const auto* furniture = As<FurnitureTask>(*task))
                task->quantityComplete = CountFurniture(furniture->furnitureID, nullptr);
        } else if (auto* item = As<ItemTask>(*task); item && task->taskID == "task11") {
            // Sets the starting point for counting gains: what the player holds now is not
            // progress. Progress already made stays.
            item->oldValue = _playerManager->GetItemQuant(item->itemID);
        }
    }
    CheckFlagAnythingComplete(tasks);
    _playerManager->SetCurrentTasks(tasks);
}

// Runs when a bird has flown in. "task01" adds up arrivals, so a later departure takes nothing
// away, while the guest counts are rebuilt because one more may be staying.
void TaskManager::OnBirdCheckIn(BirdEntity& bird) {
    UpdateTasks([&](TaskData& task) {
        const auto* birdTask = As<BirdTask>(task);
        if (task.taskID == "task01" && birdTask && DoesBirdFitTask(bird, *birdTask)) ++task.quantityComplete;
        RecountGuests(task, nullptr);
    });
}

void TaskManager::OnBirdCheckOut(BirdEntity& bird) {
    // Worked out once, before the loop, as it is the same for every task; a bird without an
    // instance scores 0.
    const std::int32_t stars = bird.Instance ? BirdReviewManager::GetReviewQualityIndex(*bird.Instance) : 0;
    UpdateTasks([&](TaskData& task) {
        const auto* birdTask = As<BirdTask>(task);
        if (birdTask && DoesBirdFitTask(bird, *birdTask)) {
            // One task adds the scores up and the other keeps the best: fitting guests who leave
            // with 3 and 4 bring "task02" to 7 and "task03" to 4.
            if (task.taskID == "task02") task.quantityComplete += stars;
            if (task.taskID == "task03") task.quantityComplete = std::max(task.quantityComplete, stars);
        }
        // The departing guest is passed along so that it is left out even if it is still listed.
        RecountGuests(task, &bird);
    });
}

// Failed feedings raise the event too; they pass through here and count nothing.
void TaskManager::OnFeedResult(BirdEntity& bird, bool fed) {
    UpdateTasks([&](TaskData& task) {
        const auto* birdTask = As<BirdTask>(task);
        if (task.taskID == "task06" && fed && birdTask && DoesBirdFitTask(bird, *birdTask))
            ++task.quantityComplete;
    });
}

void TaskManager::OnBirdVisitAmenity(BirdEntity& bird, bool visited) {
    // The visited item is looked up one step behind the bird's current one: at step 3 it is index
    // 2. At step 0, or beyond the list, no id is taken, which also keeps the index valid.
    const std::int32_t step = bird.HappinessStep() - 1;
    const bool inStay = step >= 0 && static_cast<std::size_t>(step) < bird.Data.happinessItems.size();
    const std::string visitedID = inStay ? bird.Data.happinessItems[static_cast<std::size_t>(step)].id : "";
    UpdateTasks([&](TaskData& task) {
        const auto* amenity = As<BirdAmenityTask>(task);
        // Only a guest that was sent to the amenity has visited it.
        if (task.taskID == "task14" && visited && amenity && DoesBirdFitTask(bird, *amenity) &&
            visitedID == amenity->amenityID)
            ++task.quantityComplete;
    });
}

void TaskManager::OnPhotoTaken(const std::vector<BirdEntity*>& birds) {
    UpdateTasks([&](TaskData& task) {
        const auto* birdTask = As<BirdTask>(task);
        // Only the first bird in the list counts, so one photo adds at most 1 to a task however
        // many birds it shows.
        if (task.taskID == "task05" && birdTask && !birds.empty() && birds.front() &&
            DoesBirdFitTask(*birds.front(), *birdTask))
            ++task.quantityComplete;
    });
}

void TaskManager::OnVideoWatched(const Tarnwick::VideoEventArgs& args) {
    UpdateTasks([&](TaskData& task) {
        // A video that finished without earning its reward does not count.
        if (task.taskID == "task10" && args.ShouldGiveReward) ++task.quantityComplete;
    });
}

void TaskManager::OnAddedOrRemovedItems() {
    UpdateTasks([&](TaskData& task) {
        auto* item = As<ItemTask>(task);
        if (task.taskID != "task11" || !item) return;
        // Only gains count, and the reference follows the stock both ways. From 10 held, gaining 4
        // adds 4; spending 6 lowers the reference to 8 and takes nothing away; gaining 2 then adds
        // 2, for 6 in all.
        const std::int32_t held = _playerManager->GetItemQuant(item->itemID);
        if (held > item->oldValue) task.quantityComplete += held - item->oldValue;
        item->oldValue = held;
    });
}

// Called when a nest regains its charges, and matched by furniture id, so any nest of that kind
// counts.
void TaskManager::OnNestCleaned(FurnitureEntity& furniture) {
    UpdateTasks([&](TaskData& task) {
        const auto* nest = As<NestTask>(task);
        if (task.taskID == "task12" && nest && furniture.Data.id == nest->nestID) ++task.quantityComplete;
    });
}

// Serves both placing and removing. Every furniture task is recounted for its own kind, not just
// those naming this piece; on removal the piece is passed on to be left out.
void TaskManager::OnFurniturePlaced(FurnitureEntity& furniture, bool removing) {
    UpdateTasks([&](TaskData& task) {
        const auto* kind = As<FurnitureTask>(task);
        if (task.taskID == "task13" && kind)
            task.quantityComplete = CountFurniture(kind->furnitureID, removing ? &furniture : nullptr);
    });
}

// Takes the number of reservations open now, so an expired or removed one lowers the progress
// until the task is complete.
void TaskManager::OnReservationsModified() {
    UpdateTasks([&](TaskData& task) {
        if (task.taskID == "task08")
            task.quantityComplete = static_cast<std::int32_t>(_reservationManager->GetReservations().size());
    });
}

void TaskManager::OnDebrisHarvested() {
    UpdateTasks([&](TaskData& task) {
        if (task.taskID == "task09") ++task.quantityComplete;
    });
}

void TaskManager::OnDeliveryPurchased(const std::string& deliveryID) {
    UpdateTasks([&](TaskData& task) {
        const auto* delivery = As<DeliveryTask>(task);
        if (task.taskID == "task15" && delivery && delivery->deliveryID == deliveryID)
            ++task.quantityComplete;
    });
}

void TaskManager::OnAdvertisingPurchased(const std::string& advertisingID) {
    UpdateTasks([&](TaskData& task) {
        const auto* advertising = As<AdvertisingTask>(task);
        if (task.taskID == "task16" && advertising && advertising->advertisingID == advertisingID)
            ++task.quantityComplete;
    });
}

// --- Listeners -------------------------------------------------------------------------------------

void TaskManager::AddListenersToEventsForTasks() {
    // Adds to the list without clearing it, so RemoveListenersToEventsForTasks has to come first.
    // The subscriptions are scoped and last as long as their entries in the list.
    _listeners.push_back(_photoCameraMenu->OnPhotoTaken().SubscribeScoped(
        [this](const std::vector<BirdEntity*>& birds) { OnPhotoTaken(birds); }));
    // Covers birds that come later; those already here are connected at the end of this method.
    _listeners.push_back(_birdEntityManager->OnBirdArrived.SubscribeScoped(
        [this](BirdEntity& bird) { AddListenersToBird(bird); }));
    _listeners.push_back(_birdEntityManager->OnBirdLeaving.SubscribeScoped(
        [this](BirdEntity& bird) { RemoveListenersFromBird(bird); }));
    if (_videoPlayer) {
        _listeners.push_back(_videoPlayer->OnFinish.SubscribeScoped(
            [this](const void*, const Tarnwick::VideoEventArgs& args) { OnVideoWatched(args); }));
    }
    _listeners.push_back(
        _playerManager->OnItemQuantityChanged.SubscribeScoped([this] { OnAddedOrRemovedItems(); }));
    _listeners.push_back(_furnitureEntityManager->OnNestRegainedCharges.SubscribeScoped(
        [this](FurnitureEntity& furniture) { OnNestCleaned(furniture); }));
    _listeners.push_back(_furnitureEntityManager->OnFurnitureCreated.SubscribeScoped(
        [this](FurnitureEntity& furniture) { OnFurniturePlaced(furniture, false); }));
    _listeners.push_back(_furnitureEntityManager->OnFurnitureRemoving.SubscribeScoped(
        [this](FurnitureEntity& furniture) { OnFurniturePlaced(furniture, true); }));
    // Creation, expiry and removal each change the number of open reservations, and the handler
    // recounts, so one handler fits all three.
    for (auto* event :
         {&_reservationManager->OnReservationCreated, &_reservationManager->OnReservationExpired,
          &_reservationManager->OnReservationRemoved}) {
        _listeners.push_back(
            event->SubscribeScoped([this](ReservationInstance&) { OnReservationsModified(); }));
    }
    _listeners.push_back(_deliveryManager->OnDeliveryPurchased.SubscribeScoped(
        [this](const std::string& deliveryID) { OnDeliveryPurchased(deliveryID); }));
    _listeners.push_back(_advertisingManager->OnAdvertisementPurchased.SubscribeScoped(
        [this](const std::string& advertisingID, const Managers::AdvertisingManager::Reservations&) {
            OnAdvertisingPurchased(advertisingID);
        }));
    // Debris slots are taken as they stand now; the next filling takes any that came since.
    for (DebrisSlotEntity* slot : _eventSpawnManager->GetDebrisSlots())
        _listeners.push_back(
            slot->OnDebrisHarvested.SubscribeScoped([this](DebrisSlotEntity&) { OnDebrisHarvested(); }));
    for (BirdEntity* bird : _birdEntityManager->GetBirds())
        AddListenersToBird(*bird);
}

void TaskManager::RemoveListenersToEventsForTasks() {
    // Destroying the scoped subscriptions is what unsubscribes them.
    _listeners.clear();
    _birdListeners.clear();
}

void TaskManager::AddListenersToBird(BirdEntity& bird) {
    // Keyed by the bird's address, so the entry must go when the bird leaves: a later bird could
    // get the same address.
    std::vector<Engine::Subscription>& listeners = _birdListeners[&bird];
    // Connecting a bird a second time replaces its listeners, so its events are not counted twice.
    listeners.clear();
    listeners.push_back(bird.OnFlownIn.SubscribeScoped([this](BirdEntity& b) { OnBirdCheckIn(b); }));
    listeners.push_back(bird.OnCheckOut.SubscribeScoped([this](BirdEntity& b) { OnBirdCheckOut(b); }));
    listeners.push_back(
        bird.OnFeedResult.SubscribeScoped([this](BirdEntity& b, bool fed) { OnFeedResult(b, fed); }));
    listeners.push_back(bird.OnAmenityResult.SubscribeScoped(
        [this](BirdEntity& b, bool visited) { OnBirdVisitAmenity(b, visited); }));
}

void TaskManager::RemoveListenersFromBird(BirdEntity& bird) {
    // Does nothing for a bird that was never connected.
    _birdListeners.erase(&bird);
}

} // namespace Quillmere
