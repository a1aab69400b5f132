/*
 * Turns a change of player level into paid rewards and a queued popup, then builds that popup when
 * the queue reaches it. ShowLevelUpDetails runs at the rise and ConfigurePanel at the showing,
 * possibly much later, so the level travels between them inside the queue entry. At the showing
 * the unlocks are listed first and counted in a shared entry counter, which both places them in
 * rows and tells the reward list where to go. Hiding brings back the HUD and the tutorial
 * instructions that the showing had switched off.
 */
#include "ui/screens/LevelUpPanel.h"

#include <cmath>
#include <string>

#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/base/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/extensions/Easing.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "tutorial/TutorialInstructionManager.h"
#include "ui/effects/OverlayParticleManager.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/PanelPart.h"
#include "ui/framework/UIManager.h"
#include "world/entities/OverlayParticle.h"

namespace Quillmere {
namespace {

// Content levels are fractional; halves go to the even neighbour.
bool UnlocksAt(float levelUnlocked, int level) {
    // In the default rounding mode 1.5 and 2.5 both unlock at level 2, and 2.6 unlocks at 3.
    return static_cast<int>(std::nearbyint(levelUnlocked)) == level;
}

} // namespace

void LevelUpPanel::Initialise(PlayerManager& playerManager, AudioManager& audioManager,
                              DataManager& dataManager, UIManager& uiManager,
                              TutorialInstructionManager& tutorialInstructionManager,
                              OverlayParticleManager& overlayParticleManager) {
    _playerManager = &playerManager;
    _sounds = &audioManager;
    _dataManager = &dataManager;
    _uiManager = &uiManager;
    _tutorialInstructionManager = &tutorialInstructionManager;
    _overlayParticleManager = &overlayParticleManager;
    _levelChanged = playerManager.OnLevelChanged.SubscribeScoped([this] { ShowLevelUpDetails(); });
    _hiding = OnHiding().SubscribeScoped([this] { HandleOnHiding(); });
}

void LevelUpPanel::OnCreated() {
    PositionTransitionPanel::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    _levelText = PanelPart<Engine::Text>(self, LevelTextPath);
    const char* rowPaths[] = {FirstRowPath, SecondRowPath, ThirdRowPath};
    // A row that is not found stays null; filling and clearing both test for that, so a layout
    // with fewer rows loses entries but still shows.
    for (int row = 0; row < 3; ++row)
        if (Engine::SceneObject* found = PanelObject(self, rowPaths[row]))
            _rows[row] = &found->GetTransform();
    if (Engine::SceneObject* found = PanelObject(self, RewardRowPath)) _rewardRow = &found->GetTransform();
    _rewardTitle = PanelPart<Engine::Text>(self, RewardTitlePath);
    _unlockTitle = PanelPart<Engine::Text>(self, UnlockTitlePath);
    if (auto* close = PanelPart<Engine::Button>(self, CloseButtonPath))
        _close = close->OnClick.SubscribeScoped([this] { Hide(); });
}

void LevelUpPanel::ShowLevelUpDetails() {
    // The player's level carries a fraction, and just the whole part counts here: 4.8 is still
    // level 4.
    const int level = static_cast<int>(std::floor(_playerManager->GetPlayerLevel()));
    // Paid here rather than at the showing, so that the world holds the rewards from the rise on.
    if (const LevelBracketData* bracket = _dataManager->GetLevelData(level))
        _playerManager->AddItems(bracket->Rewards);
    else
        Engine::Log::Warning("Level " + std::to_string(level) +
                             " has no row in the level table: it has no rewards to pay or list");
    // Set before AddPopUp because ConfigurePopUpData copies this value into the queue entry.
    _levelToQueue = level;
    AddPopUp();
}

void LevelUpPanel::ConfigurePopUpData() {
    // A fresh entry per rise: each waits in the queue with the level it shows.
    _popUpData = std::make_shared<PopUpPriorityData>();
    _popUpData->id = PopUpID;
    _popUpData->Priority = PopUpPriority;
    _popUpData->SetPopUp(*this, this);
    // The level is captured by value. If rises to 5 and then 6 come before either popup shows, the
    // field already holds 6, yet the first entry still opens with 5.
    _popUpData->ShowAction = [this, level = _levelToQueue](PopUpPriorityData::Continuation next) {
        ConfigurePanel(level, std::move(next));
    };
    _sounds->PlayAudioClipOneShot("STING/Level_up", AudioGlobalClipTypes::SFX);
}

void LevelUpPanel::ConfigurePanel(int level, std::function<void()> onCloseAction) {
    TransitionPanel::Show(true);
    _uiManager->ShowHUD(false, false);
    _blockers->EnableBlockerImage(false);
    _tutorialInstructionManager->EnableInstructions(false);

    // Kept so that the end of this method can tell a new level from a repeat: the stars burst when
    // the level differs from the one last shown. The field starts at 0, so a first showing of
    // level 2 has its burst.
    const int previous = _currentLevel;
    _currentLevel = level;
    if (_levelText) _levelText->SetText(std::to_string(_currentLevel));
    ClearRows();
    if (_unlockTitle) _unlockTitle->SetText(_localisationManager->GetStringByID("UNLOCKS"));
    // Has to run between ClearRows and ListRewards: it counts up from the zero that ClearRows
    // sets, and ListRewards reads the result to choose its layout.
    ListUnlocks();
    const LevelBracketData* bracket = _dataManager->GetLevelData(_currentLevel);
    ListRewards(bracket ? bracket->Rewards : std::vector<QuantityTuple>{});

    if (_currentLevel != previous) StartRoutine(DoStarEffect());
    _onCloseAction = std::move(onCloseAction);
}

void LevelUpPanel::ClearRows() {
    // The counter goes back to zero together with the rows; otherwise the next unlocks would start
    // in a later row.
    _entries = 0;
    for (Engine::Transform* row : _rows)
        if (row) Tarnwick::Extensions::SceneObjectExtension::DestroyAllChildren(*row);
    if (_rewardRow) Tarnwick::Extensions::SceneObjectExtension::DestroyAllChildren(*_rewardRow);
}

// Rows of four: the fifth entry opens the second row, the ninth the third, which takes all the rest.
void LevelUpPanel::AddEntry(const std::string& text, const std::string& spriteID,
                            std::optional<Engine::Colour> colour) {
    // Whole division picks the row and the cap keeps it in the array: entry index 3 gives row 0,
    // index 4 gives row 1, and index 13 gives 3, which is cut to 2. The counter moves on even when
    // the row is missing, so later entries keep their places.
    if (Engine::Transform* row = _rows[std::min(_entries / EntriesPerRow, 2)])
        _stubFactory->Create(*row, text, spriteID, colour);
    ++_entries;
}

void LevelUpPanel::ListUnlocks() {
    // One walk serves four tables, whose records share the fields levelUnlocked, id and name. The
    // order of the calls below is the order of the entries on the panel, with tree slots last.
    const auto named = [this](const auto& records, std::string_view excluded = {}) {
        for (const auto& record : records) {
            if (!UnlocksAt(record.levelUnlocked, _currentLevel) || record.id == excluded) continue;
            AddEntry(_localisationManager->GetStringByID(record.name), record.id, std::nullopt);
        }
    };
    named(_dataManager->GetFurniture());
    named(_dataManager->GetSeedData());
    named(_dataManager->GetAdvertisingData(), ExcludedCampaign);
    named(_dataManager->GetDeliveryData());
    for (const TreeSlotData& slot : _dataManager->GetTreeSlotData()) {
        // Slot levels are compared exactly, without the rounding that the fractional levels of the
        // other tables go through.
        if (slot.UnlockLevel != _currentLevel) continue;
        switch (slot.SlotType) {
        case TreeSlotType::Amenity:
            AddEntry(_localisationManager->GetStringByID("AMENITYSLOT"), "_I_slot_amenityIcon",
                     SlotIconColour);
            break;
        case TreeSlotType::Furniture:
            AddEntry(_localisationManager->GetStringByID("NESTSLOT"), "_I_slot_nestIcon", SlotIconColour);
            break;
        case TreeSlotType::Plant:
            AddEntry(_localisationManager->GetStringByID("PLANTSLOT"), "_I_slot_plantIcon", SlotIconColour);
            break;
        default:
            ++_entries; // no entry, but it holds its place in the rows
            break;
        }
    }
}

void LevelUpPanel::ListRewards(const std::vector<QuantityTuple>& rewards) {
    const std::string items = _localisationManager->GetStringByID("ITEMS");
    // With nothing counted as unlocked, the rewards move up into the first unlock row under the
    // "ITEMS" title, or the title reads "NONE" when there are no rewards either. The separate
    // reward title is blanked, as its row stays empty.
    if (_entries == 0) {
        if (_unlockTitle)
            _unlockTitle->SetText(rewards.empty() ? _localisationManager->GetStringByID("NONE") : items);
        if (_rewardTitle) _rewardTitle->SetText("");
        // These go straight to the first row and not through AddEntry, so they do not wrap after
        // four.
        for (const QuantityTuple& reward : rewards)
            if (_rows[0])
                _stubFactory->Create(*_rows[0], std::to_string(reward.quant), reward.id, std::nullopt);
        return;
    }
    if (_rewardTitle) _rewardTitle->SetText(rewards.empty() ? "" : items);
    for (const QuantityTuple& reward : rewards)
        if (_rewardRow)
            _stubFactory->Create(*_rewardRow, std::to_string(reward.quant), reward.id, std::nullopt);
}

Engine::Routine LevelUpPanel::DoStarEffect() {
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    // Read after the two frames have passed, so the burst opens around where the panel is by then
    // and not where it was when the showing began.
    const Engine::Vec3 centre = GetTransform().GetPosition();
    const Engine::Vec3 normal{0.0f, 0.0f, 1.0f};
    for (int k = 0; k < 10; ++k) {
        OverlayParticle& star = _overlayParticleManager->CreateBasicParticle("Star_Detail_Stage3");
        // Distances and speeds are in canvas units, whatever the screen's size.
        const float scale = star.GetTransform().GetLossyScale().x;
        // Ten steps of 36 degrees make the full 360, so the stars form an even ring, with star 0
        // straight up.
        const Engine::Vec3 direction = Engine::Quaternion::AngleAxis(36.0f * k, normal) * Engine::Vec3::Up();
        if (Engine::RectTransform* rect = star.RectTransform()) rect->SetSizeDelta({80.0f, 80.0f});
        // The lossy scale turns canvas units into world units: at a scale of 0.5 the ring's radius
        // of 200 becomes 100.
        star.GetTransform().SetPosition(centre + direction * (200.0f * scale));
        // All the effects fit in the star's one second. It grows during the first 0.25 and fades
        // in over 0.75; the shrink and the fade out both start at 0.75 and last 0.25, ending at
        // 1.0 just as the star is destroyed. A change to one time needs the others changed with
        // it.
        star.MoveAlong(direction, 520.0f * scale, -220.0f * scale, 1.0f)
            .MoveAlong(Engine::Vec3{0.0f, -1.0f, 0.0f}, 0.0f, 800.0f * scale, 1.0f)
            .Scale(0.0f, 1.0f, 0.25f, Easing::Sinusoidal::Out)
            .Scale(1.0f, 0.0f, 0.25f, Easing::Sinusoidal::In, 0.75f)
            .Fade(0.0f, 1.0f, 0.75f, Easing::Sinusoidal::In)
            .Fade(1.0f, 0.0f, 0.25f, Easing::Sinusoidal::In, 0.75f)
            .Rotate(0.0f, 360.0f, normal, 1.0f, Easing::Sinusoidal::Out)
            .Destroy(1.0f);
    }
    co_await Engine::WaitForSeconds{1.0f};
}

void LevelUpPanel::Hide() {
    _uiManager->ShowHUD(true, false);
    TransitionPanel::Hide();
}

// Runs from the hiding event, so the instructions switched off in ConfigurePanel and the HUD come
// back whichever call raised it.
void LevelUpPanel::HandleOnHiding() {
    _tutorialInstructionManager->EnableInstructions(true);
    _uiManager->ShowHUD(true, false);
}

} // namespace Quillmere
