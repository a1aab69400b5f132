/*
 * Keeps a guidance arrow for the tutorial record at the front of _queue. Initialize has to run
 * first, since the manager pointers are null until then; the ordered start then switches guidance
 * on, which fills the queue and subscribes the events. After that, control comes in through those
 * events: a step's activation queues a record, its completion takes its records out, and the rest
 * run UpdateGuidance. CreateGuidance and UpdateGuidance both choose a target through Resolve.
 * _queue and _arrows are tied together: code that changes the front of the queue must leave the
 * new front with an entry in _arrows.
 */
#include "tutorial/TutorialSoftGuidanceManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/data/DataManager.h"
#include "core/data/TutorialData.h"
#include "core/services/PrioritizedStartManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "interaction/panels/BirdPlacementPanel.h"
#include "interaction/panels/CleaningConfirmationPanel.h"
#include "interaction/radial/RadialMenuManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/FAQExpandedPanel.h"
#include "ui/framework/MainMenu.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/screens/CraftingInformationPanel.h"
#include "ui/screens/DeliveryInformationPanel.h"
#include "ui/screens/MarketingInformationPanel.h"
#include "ui/screens/VIPInfoPanel.h"
#include "world/managers/PlantEntityManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

// Only the addresses are stored, so each object passed in must outlive this component.
void TutorialSoftGuidanceManager::Initialize(
    TutorialManager& tutorialManager, BirdEntityManager& birdEntityManager,
    PlantEntityManager& plantEntityManager, TreeSlotManager& treeSlotManager,
    FurnitureEntityManager& furnitureEntityManager, DataManager& dataManager,
    SoftGuidanceArrow::Factory& arrowFactory, RadialMenuManager& radialMenuManager,
    MainMenuButtonsHUD& mainMenuButtonsHUD, MainMenu& mainMenu, DeliveryMenuRefactor& deliveryMenu,
    CraftingMenuRefactor& craftingMenu, PhotoCameraMenu& photoCameraMenu,
    BirdPlacementPanel& birdPlacementPanel, ReservationMenuRefactor& reservationMenu,
    DeliveryInformationPanel& deliveryInformationPanel, CraftingInformationPanel& craftingInformationPanel,
    AdvertisingMenuRefactor& advertisingMenu, MarketingInformationPanel& marketingInformationPanel,
    AttentionMarkerManager& attentionMarkerManager, Guestbook& guestbook,
    CleaningConfirmationPanel& cleaningConfirmationPanel, NewSpeciesButton& newSpeciesButton,
    SettingsMenu& settingsMenu, VIPInfoPanel& vipInfoPanel, WorldManager& worldManager,
    GameTreeManager& gameTreeManager, FAQExpandedPanel& faqExpandedPanel,
    PrioritizedStartManager& startManager) {
    _tutorialManager = &tutorialManager;
    _birdEntityManager = &birdEntityManager;
    _plantEntityManager = &plantEntityManager;
    _treeSlotManager = &treeSlotManager;
    _furnitureEntityManager = &furnitureEntityManager;
    _dataManager = &dataManager;
    _arrowFactory = &arrowFactory;
    _radialMenuManager = &radialMenuManager;
    _mainMenuButtonsHUD = &mainMenuButtonsHUD;
    _mainMenu = &mainMenu;
    _deliveryMenu = &deliveryMenu;
    _craftingMenu = &craftingMenu;
    _photoCameraMenu = &photoCameraMenu;
    _birdPlacementPanel = &birdPlacementPanel;
    _reservationMenu = &reservationMenu;
    _deliveryInformationPanel = &deliveryInformationPanel;
    _craftingInformationPanel = &craftingInformationPanel;
    _advertisingMenu = &advertisingMenu;
    _marketingInformationPanel = &marketingInformationPanel;
    _attentionMarkerManager = &attentionMarkerManager;
    _guestbook = &guestbook;
    _cleaningConfirmationPanel = &cleaningConfirmationPanel;
    _newSpeciesButton = &newSpeciesButton;
    _settingsMenu = &settingsMenu;
    _vipInfoPanel = &vipInfoPanel;
    _worldManager = &worldManager;
    _gameTreeManager = &gameTreeManager;
    _faqExpandedPanel = &faqExpandedPanel;
    // Registration comes last, so that the pointers are set before DoPrioritizedStart can run and
    // read _worldManager.
    startManager.RegisterForInitWithPriority(*this, StartPriority);
}

// An ordinary function, not a coroutine: the work is finished when the call returns, and the
// routine handed back is empty.
Engine::Routine TutorialSoftGuidanceManager::DoPrioritizedStart() {
    if (!_worldManager->GetPlayerInstance().ForceCompleteAllTutorials) EnableSoftGuidance(true);
    return {};
}

void TutorialSoftGuidanceManager::EnableSoftGuidance(bool enabled) {
    // Without this guard, switching on twice would subscribe each trigger a second time.
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (enabled) {
        AddGuidanceToQueue();
        SubscribeTriggers();
    } else {
        RemoveGuidance();
        _subscriptions.clear();
    }
}

// The handles are kept in _subscriptions, and clearing that vector is how EnableSoftGuidance ends
// them. The handlers capture this, so the handles must not outlive the component.
void TutorialSoftGuidanceManager::SubscribeTriggers() {
    auto& s = _subscriptions;
    s.push_back(_tutorialManager->OnTutorialActivated.SubscribeScoped(
        [this](const TutorialData& step) { HandleOnTutorialActivated(step); }));
    s.push_back(_tutorialManager->OnTutorialComplete.SubscribeScoped(
        [this](const TutorialData& step) { HandleOnTutorialComplete(step); }));

    // The re-aim triggers: each interface or world event that may change what can be found.
    const auto reaim = [this](auto&&...) { UpdateGuidance(); };
    // These four events share one type, so they can be looped over by address. The reaim lambda
    // accepts and ignores whatever arguments an event passes, which lets it serve events of
    // different signatures; UpdateGuidance resolves the record afresh instead of relying on them.
    for (Engine::Event<RadialMenu&>* radial :
         {&_radialMenuManager->OnOpened, &_radialMenuManager->OnSubMenuOpened,
          &_radialMenuManager->OnSubMenuClosed, &_radialMenuManager->OnClosed})
        s.push_back(radial->SubscribeScoped(reaim));
    s.push_back(_mainMenu->OnMenuChanged().SubscribeScoped(reaim));
    s.push_back(_plantEntityManager->OnPlantChargeAccumulated.SubscribeScoped(reaim));
    s.push_back(_plantEntityManager->OnPlantHarvest.SubscribeScoped(reaim));
    s.push_back(_birdPlacementPanel->OnShowing().SubscribeScoped(reaim));
    s.push_back(_birdPlacementPanel->OnHiding().SubscribeScoped(reaim));
    s.push_back(_reservationMenu->OnItemPanelsRebuilt.SubscribeScoped(reaim));
    s.push_back(_reservationMenu->OnClosed().SubscribeScoped(reaim));
    s.push_back(_deliveryMenu->OnOpened().SubscribeScoped(reaim));
    s.push_back(_deliveryMenu->OnClosed().SubscribeScoped(reaim));
    s.push_back(_deliveryInformationPanel->OnShown().SubscribeScoped(reaim));
    s.push_back(_deliveryInformationPanel->OnHidden().SubscribeScoped(reaim));
    s.push_back(_craftingMenu->OnOpened().SubscribeScoped(reaim));
    s.push_back(_craftingMenu->OnClosed().SubscribeScoped(reaim));
    s.push_back(_craftingMenu->OnViewChanged().SubscribeScoped(reaim));
    s.push_back(_craftingInformationPanel->OnShown().SubscribeScoped(reaim));
    s.push_back(_craftingInformationPanel->OnHidden().SubscribeScoped(reaim));
    s.push_back(_advertisingMenu->OnOpened().SubscribeScoped(reaim));
    s.push_back(_advertisingMenu->OnClosed().SubscribeScoped(reaim));
    s.push_back(_marketingInformationPanel->OnShown().SubscribeScoped(reaim));
    s.push_back(_marketingInformationPanel->OnHidden().SubscribeScoped(reaim));
    s.push_back(_guestbook->OnOpening().SubscribeScoped(reaim));
    s.push_back(_guestbook->OnOpened().SubscribeScoped(reaim));
    s.push_back(_guestbook->OnClosed().SubscribeScoped(reaim));
    s.push_back(_vipInfoPanel->OnShown().SubscribeScoped(reaim));
    s.push_back(_vipInfoPanel->OnHidden().SubscribeScoped(reaim));
    s.push_back(_cleaningConfirmationPanel->OnShown().SubscribeScoped(reaim));
    s.push_back(_settingsMenu->OnOpening().SubscribeScoped(reaim));
    s.push_back(_settingsMenu->OnClosed().SubscribeScoped(reaim));
    s.push_back(_photoCameraMenu->OnPhotoTakenMenuOpened().SubscribeScoped(reaim));
    s.push_back(_photoCameraMenu->OnPhotoTakenMenuClosed().SubscribeScoped(reaim));
    s.push_back(_faqExpandedPanel->OnShown().SubscribeScoped(reaim));
}

// The queue.

void TutorialSoftGuidanceManager::AddGuidanceToQueue() {
    for (const TutorialSoftGuidanceTargetData* record : GetGuidanceDataForActiveTutorials())
        AddGuidanceToQueue(*record);
}

void TutorialSoftGuidanceManager::AddGuidanceToQueue(const TutorialSoftGuidanceTargetData& record) {
    // Records are compared by address, not by content. A step may be met both in the list of
    // active steps and through its activation event, and its record must still be queued once.
    if (std::find(_queue.begin(), _queue.end(), &record) != _queue.end()) return;
    _queue.push_back(&record);
    // Only a record that has just become the head gets an arrow. With an empty queue, adding A
    // makes the size 1 and creates its arrow; adding B makes it 2, and B waits until
    // RemoveGuidance brings it to the front.
    if (_queue.size() == 1) CreateGuidance(record);
}

// The outer loop runs over the master data, so the result follows its order and not the order of
// activation: with steps T2 and T1 active and records r1 for T1 and r2 for T2, it is r1, r2. The
// pointers lead into the DataManager's list, so those records must stay in place while the queue
// or the arrows refer to them.
std::vector<const TutorialSoftGuidanceTargetData*>
TutorialSoftGuidanceManager::GetGuidanceDataForActiveTutorials() const {
    std::vector<const TutorialSoftGuidanceTargetData*> records;
    const auto& active = _tutorialManager->ActiveTutorials();
    for (const TutorialSoftGuidanceTargetData& record : _dataManager->GetTutorialSoftGuidanceTargetData()) {
        if (std::any_of(active.begin(), active.end(),
                        [&](const TutorialData* step) { return step->id == record.TutorialID; }))
            records.push_back(&record);
    }
    return records;
}

SoftGuidanceArrow* TutorialSoftGuidanceManager::HeadArrow() const {
    if (_queue.empty()) return nullptr;
    // A lookup with find keeps this const and adds no entry; a head without an entry gives null,
    // as an empty queue does.
    const auto it = _arrows.find(_queue.front());
    return it == _arrows.end() ? nullptr : it->second;
}

// The head's arrow.

void TutorialSoftGuidanceManager::CreateGuidance(const TutorialSoftGuidanceTargetData& record) {
    // RemoveGuidance and HandleOnTutorialComplete call this for a head that may already have its
    // arrow. A second arrow would overwrite the map entry and leave the first one in the scene
    // with nothing to remove it.
    if (_arrows.count(&record)) return;
    const Resolution found = Resolve(record);
    // The arrow is created even when no target was found, because UpdateGuidance ignores a record
    // without an entry and could not aim it later.
    SoftGuidanceArrow* arrow = _arrowFactory->Create(found.target, GetTransform(), true);
    _arrows[&record] = arrow;
    // Test the target before using the index: with nothing found the index is -1 and must not
    // reach GuidanceTargets.
    if (!found.target)
        arrow->Hide();
    else
        arrow->Show(record.GuidanceTargets[found.index].Delay);
}

void TutorialSoftGuidanceManager::UpdateGuidance() {
    // Triggers also fire while no record is queued; begin() may not be dereferenced then.
    // Otherwise the single entry is the head's.
    if (_arrows.empty()) return;
    UpdateGuidance(*_arrows.begin()->first);
}

void TutorialSoftGuidanceManager::UpdateGuidance(const TutorialSoftGuidanceTargetData& record) {
    const auto it = _arrows.find(&record);
    if (it == _arrows.end()) return;
    SoftGuidanceArrow& arrow = *it->second;
    const Resolution found = Resolve(record);
    if (!found.target) {
        arrow.Hide();
    } else if (found.target != arrow.Target()) {
        arrow.SetTarget(found.target);
        // The delay belongs to the chosen candidate, not to the record: if candidate 1 was found,
        // its Delay is used and that of candidate 0 plays no part.
        arrow.Show(record.GuidanceTargets[found.index].Delay);
    }
}

// Works for the head and for a waiting record. With A at the head and B waiting, removing A
// destroys its arrow and gives B one; removing B only shortens the queue, and CreateGuidance
// returns at once because A has its arrow.
void TutorialSoftGuidanceManager::RemoveGuidance(const TutorialSoftGuidanceTargetData& record) {
    if (const auto it = _arrows.find(&record); it != _arrows.end()) {
        Engine::SceneObject& object = it->second->GetSceneObject();
        object.SetActive(false); // gone from this frame's picture; destroyed at its end
        Engine::SceneObject::Destroy(&object);
        _arrows.erase(it);
    }
    std::erase(_queue, &record);
    if (!_queue.empty()) CreateGuidance(*_queue.front());
}

void TutorialSoftGuidanceManager::RemoveGuidance() {
    // The reference passed on is to the record itself, not to the map entry, so it stays valid
    // when the entry is erased during the call.
    if (!_arrows.empty()) RemoveGuidance(*_arrows.begin()->first);
}

// Resolving a record.

Engine::Transform*
TutorialSoftGuidanceManager::GetTutorialTargetByOrder(const TutorialSoftGuidanceTargetData& record) {
    // Runs the finders again instead of reading the arrow, so the answer can differ from the
    // arrow's target until the next re-aim.
    return Resolve(record).target;
}

// The position in GuidanceTargets, or -1 when no candidate is found.
int TutorialSoftGuidanceManager::GetTutorialTargetIndex(const TutorialSoftGuidanceTargetData& record) {
    return Resolve(record).index;
}

// Replaces an earlier override of the same kind and takes effect at the next resolve; an arrow
// already shown is not re-aimed here. An empty finder does not bring back the kind's own one: its
// candidates are then skipped.
void TutorialSoftGuidanceManager::OverrideTargetFunc(GuidanceTargetType type, TargetFunc finder) {
    _targetFuncOverrides[type] = std::move(finder);
}

TutorialSoftGuidanceManager::Resolution
TutorialSoftGuidanceManager::Resolve(const TutorialSoftGuidanceTargetData& record) {
    const auto& candidates = record.GuidanceTargets;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const GuidanceTarget& candidate = candidates[i];
        // The number is kept as an int because the data may hold a value outside the enum; it
        // serves the range check and the log text.
        const int kind = static_cast<int>(candidate.TargetType);
        const auto skip = [&](void (*log)(std::string_view), const std::string& why) {
            // insert reports true only the first time, so frequent re-aims do not repeat the
            // message. The key holds no reason: a candidate that later fails in another way is not
            // logged again.
            if (_reportedCandidates.insert({&record, i}).second)
                log(record.id + ": candidate " + std::to_string(i) + " (kind " + std::to_string(kind) +
                    ", \"" + candidate.TargetID + "\") is skipped: " + why);
        };
        // Downloaded master data may name a kind or an id no finder knows: that candidate is skipped,
        // so that the re-aim goes on with the next one.
        Engine::Transform* found = nullptr;
        try {
            // Valid kinds run from 0 to GuidanceTargetTypeCount - 1. The throw is caught below, so
            // a bad kind is logged as an error and skipped like a finder's own exception.
            if (kind < 0 || kind >= GuidanceTargetTypeCount)
                throw std::invalid_argument(NotImplementedMessage);
            // An override wins over the built-in finder, but only for a kind that has passed the
            // range check.
            const auto overridden = _targetFuncOverrides.find(candidate.TargetType);
            const TargetFunc finder = overridden != _targetFuncOverrides.end()
                                          ? overridden->second
                                          : GetTargetFunc(candidate.TargetType);
            if (!finder) {
                skip(&Engine::Log::Warning, "its kind has no finder");
                continue;
            }
            found = finder(candidate.TargetID);
        } catch (const std::exception& error) {
            skip(&Engine::Log::Error, error.what());
            continue;
        }
        // Null is the ordinary answer for something not present now, so it is not logged. If
        // candidate 0 gives null and 1 and 2 would both be found, the result is index 1, and the
        // finder for 2 is not run.
        if (found) return {found, static_cast<int>(i)};
    }
    // Reached when each candidate failed or the list is empty: a null target with index -1.
    return {};
}

// Events.

void TutorialSoftGuidanceManager::HandleOnTutorialActivated(const TutorialData& step) {
    // A step without a record in the master data leaves the queue as it is.
    for (const TutorialSoftGuidanceTargetData& record : _dataManager->GetTutorialSoftGuidanceTargetData()) {
        if (record.TutorialID != step.id) continue;
        AddGuidanceToQueue(record);
        return;
    }
}

void TutorialSoftGuidanceManager::HandleOnTutorialComplete(const TutorialData& step) {
    // Every record of the finished step leaves the queue, not only the head's: a record left behind
    // would reach the head with an arrow for a step that can no longer complete.
    const auto finished = [&](const TutorialSoftGuidanceTargetData* record) {
        return record->TutorialID == step.id;
    };
    // A record that has an arrow is kept here, so that RemoveGuidance can still find and destroy
    // that arrow. With A1 (head) and A2 of step A, then B1 of step B, completing A drops A2 here;
    // RemoveGuidance then takes out A1 and gives B1 the arrow.
    std::erase_if(_queue, [&](const TutorialSoftGuidanceTargetData* record) {
        return finished(record) && !_arrows.count(record);
    });
    // front() on an empty vector is undefined, and the queue is empty when the finished step had
    // the only records, none of them with an arrow, or when nothing was queued.
    if (_queue.empty()) return;
    // When the head belongs to another step, its arrow stays: CreateGuidance returns at its first
    // check.
    if (finished(_queue.front()))
        RemoveGuidance(*_queue.front());
    else
        CreateGuidance(*_queue.front());
}

} // namespace Quillmere
