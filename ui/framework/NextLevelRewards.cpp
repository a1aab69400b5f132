/*
 * Fills and times the preview of what the next level unlocks. A tap on the experience bar calls
 * DropIn, which rebuilds the rows from the player's level and the content data, plays the entry
 * animation and starts a timed routine that ends in DropOut. _hideRoutine holds the one pending
 * wait, which both DropIn and DropOut cancel. EnsureCreated runs ahead of any use of the animator
 * or row parent, so the calls also work before Awake.
 */
#include "ui/framework/NextLevelRewards.h"

#include <algorithm>
#include <cmath>

#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/hud/XPBar.h"

namespace Quillmere {
namespace {

// Content levels are fractional; halves go to the even neighbour.
int WholeLevel(float level) {
    // Under the default rounding mode 4.5 gives 4, 5.5 gives 6 and 4.6 gives 5.
    return static_cast<int>(std::nearbyint(level));
}

template <class Records> bool AnyUnlockedAt(const Records& records, int level) {
    return std::any_of(records.begin(), records.end(),
                       [level](const auto& record) { return WholeLevel(record.levelUnlocked) == level; });
}

} // namespace

void NextLevelRewards::Initialise(PlayerManager& playerManager, DataManager& dataManager,
                                  LevelUpStub::Factory& rowFactory, LocalisationManager& localisationManager,
                                  XPBar& xpBar) {
    _playerManager = &playerManager;
    _dataManager = &dataManager;
    _rowFactory = &rowFactory;
    _localisationManager = &localisationManager;
    if (auto* button = xpBar.GetComponent<Engine::Button>())
        _xpBarTapped = button->OnClick.SubscribeScoped([this] { DropIn(); });
    else
        Engine::Log::Warning("The experience bar has no button: the next level's preview cannot open");
}

// Looks the parts up once. The flag is set even when one is missing, so the error is logged a
// single time and later calls carry on with null.
void NextLevelRewards::EnsureCreated() {
    if (_created) return;
    _created = true;
    _animator = GetComponent<Engine::Animator>();
    _iconParent = GetSceneObject().FindChild(RewardsPath);
    if (!_iconParent) Engine::Log::Error(GetSceneObject().GetName() + " has no \"Rewards\"");
}

void NextLevelRewards::DropIn() {
    Refresh();
    EnsureCreated();
    if (_animator) _animator->Play(DropInState);
    // The earlier wait would drop the preview out early.
    StopRoutine(_hideRoutine);
    _hideRoutine = StartRoutine(HideAfterWait());
}

// Also cancels a pending wait, so a preview closed by hand does not play its exit animation again
// when the time runs out.
void NextLevelRewards::DropOut() {
    EnsureCreated();
    if (_animator) _animator->Play(DropOutState);
    StopRoutine(_hideRoutine);
    _hideRoutine = {};
}

Engine::Routine NextLevelRewards::HideAfterWait() {
    co_await Engine::WaitForSeconds{ShowTime};
    _hideRoutine = {}; // over: DropOut must not stop the routine it runs in
    DropOut();
}

// Uses _iconParent without a check; Refresh returns early when it is null.
void NextLevelRewards::AddRow(const char* caption, const char* iconID) {
    _rowFactory->Create(_iconParent->GetTransform(), _localisationManager->GetStringByID(caption), iconID,
                        IconColour);
}

void NextLevelRewards::Refresh() {
    EnsureCreated();
    if (!_iconParent) return;
    for (std::size_t i = 0; i < _iconParent->GetChildCount(); ++i)
        Engine::SceneObject::Destroy(_iconParent->GetChild(i));
    // The player's level is floored while content levels are rounded: a player at 4.9 counts as
    // level 4, so next is 5 and a record at 4.6 is listed.
    _currentLevel = static_cast<int>(std::floor(_playerManager->GetPlayerLevel()));
    const int next = _currentLevel + 1;

    // Two flags rather than a row per item: ten nests unlocking together still give one row.
    bool nest = false;
    bool amenity = false;
    for (const FurnitureData& furniture : _dataManager->GetFurniture()) {
        if (WholeLevel(furniture.levelUnlocked) != next) continue;
        (furniture.isNest ? nest : amenity) = true;
    }
    if (nest) AddRow("NESTS", "_I_attention_nest");
    if (amenity) AddRow("AMENITIES", "NewAmenity");
    if (AnyUnlockedAt(_dataManager->GetSeedData(), next)) AddRow("SEEDS", "_I_attention_seeds");
    if (AnyUnlockedAt(_dataManager->GetAdvertisingData(), next)) AddRow("MARKETING", "NewMarketing");
    if (AnyUnlockedAt(_dataManager->GetDeliveryData(), next)) AddRow("DELIVERIES", "NewDelivery");
    // Slot levels are compared as they stand, without WholeLevel.
    const auto& slots = _dataManager->GetTreeSlotData();
    if (std::any_of(slots.begin(), slots.end(),
                    [next](const TreeSlotData& slot) { return slot.UnlockLevel == next; }))
        AddRow("SLOTS", "_I_slot_plantIcon");
}

} // namespace Quillmere
