/*
 * Shows a bird's stars towards its reward and pays that reward on a press. SetBirdID picks one of
 * three states from the star count and the player's pending list: an animated gain, a full bar, or
 * a plain partial bar. A gain that reaches the maximum, or a full bar still pending, leads to
 * SetupClaimButton, which enables the button and starts the pulse. The delayed setup, the fill and
 * the pulse share _routine, so starting one first stops the one before. HandleClaimButtonPress
 * checks the pending list again before it pays.
 */
#include "ui/framework/RewardProgress.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shared/extensions/Easing.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {
namespace {

std::string Count(std::int32_t stars) {
    return std::to_string(stars) + " / " + std::to_string(RewardProgress::MaxStars);
}

void SetActive(Engine::Component* part, bool active) {
    if (part) part->GetSceneObject().SetActive(active);
}

} // namespace

void RewardProgress::Initialise(DataManager& dataManager, AssetManager& assetManager,
                                PlayerManager& playerManager, EffectsManager& effectsManager,
                                LocalisationManager& localisationManager) {
    _dataManager = &dataManager;
    _assetManager = &assetManager;
    _playerManager = &playerManager;
    _effectsManager = &effectsManager;
    _localisationManager = &localisationManager;
}

// Called from SetBirdID and SetupClaimButton, so the bar works whichever is used first. The flag
// keeps the lookups and the click subscription to a single pass.
void RewardProgress::InitPanelParts() {
    if (_partsFound) return;
    _partsFound = true;
    Engine::SceneObject& self = GetSceneObject();
    _caption = PanelPart<Engine::Text>(self, "Level/Quantity");
    _progress = self.FindChild("Progress");
    _fill = PanelPart<Engine::Image>(self, "Progress/Front");
    _border = PanelPart<Engine::Image>(self, "Progress/Middle");
    _claimButton = PanelPart<Engine::Button>(self, "Progress/Middle");
    _rewards = self.FindChild("Rewards");
    _rewardIcon = PanelPart<Engine::Image>(self, "Rewards/Item");
    _rewardQuantity = PanelPart<Engine::Text>(self, "Rewards/Item/Quantity/Heading");
    _tick = PanelPart<Engine::Image>(self, "Rewards/Tick");
    if (_claimButton) _claim = _claimButton->OnClick.SubscribeScoped([this] { HandleClaimButtonPress(); });
}

void RewardProgress::SetColours(Engine::Colour colour) {
    if (_fill) _fill->SetColour(colour);
    if (_border) _border->SetColour(colour);
}

void RewardProgress::SetCaption(const std::string& text) {
    if (_caption) _caption->SetText(text);
}

void RewardProgress::ShowReward() {
    if (_rewardQuantity) _rewardQuantity->SetText(std::to_string(_reward.quant));
    // The sprite may arrive later, so the callback keeps its own handle to the icon instead of
    // reaching through this component, and tests it before use.
    _assetManager->GetSpriteByIDAsync(_reward.id,
                                      [icon = _rewardIcon](std::shared_ptr<const Engine::Sprite> sprite) {
                                          if (icon) icon->SetSprite(std::move(sprite));
                                      });
}

// Clearing the id after the stop keeps _routine from naming a routine that has ended. Each routine
// here clears it for the same reason when it finishes.
void RewardProgress::StopCurrent() {
    StopRoutine(_routine);
    _routine = {};
}

void RewardProgress::SetBirdID(const std::string& id, std::int32_t starsToRemove) {
    InitPanelParts();
    _id = id;
    std::string species = id;
    int times = 1;
    // Only the reward comes from the species; the star count and the pending entry are looked up
    // under the VIP's own id. A species reward of 10 becomes 20 for a VIP. If no bird data is
    // found, the reward stays a default QuantityTuple.
    if (_dataManager->IsBirdIDVIPID(id)) {
        const VIPData* vip = _dataManager->GetVIPItemDataByID(id);
        species = vip ? vip->birdID : std::string();
        times = 2;
    }
    const BirdData* bird = _dataManager->GetBirdDataByID(species);
    _reward = bird ? bird->Rewards : QuantityTuple();
    _reward.quant *= times;

    if (_claimButton) _claimButton->SetInteractable(false);
    SetActive(_rewardIcon.Get(), true);
    SetActive(_tick, false);
    SetColours(normalColour);

    const std::int32_t count = _playerManager->GetStarCountByID(id);
    // The count already includes the new stars, so the old value is worked back from it. With 30
    // stars and 4 just gained, the bar opens at "26 / 50" with a fill of 0.52 and runs to 30.
    const std::int32_t start = count - starsToRemove;
    const std::vector<std::string>& pending = _playerManager->GetListRewardsToClaim();
    // A bar that was already full before the gain has nothing to animate and falls through to the
    // full state: 53 stars less 2 is 51, so the next branch handles it.
    if (starsToRemove != 0 && start < MaxStars) {
        SetCaption(Count(start));
        ShowReward();
        if (_fill) _fill->SetFillAmount(static_cast<float>(start) / MaxStars);
        StopCurrent();
        if (_progress) _progress->SetActive(true);
        _routine = StartRoutine(Fill(start, count));
    } else if (count >= MaxStars) {
        SetCaption(_localisationManager->GetStringByID("MAX"));
        if (_fill) _fill->SetFillAmount(1.0f);
        SetColours(claimColour);
        // Full but no longer pending means there is nothing to claim, so the tick replaces the
        // icon and the button stays off.
        if (std::find(pending.begin(), pending.end(), id) == pending.end()) {
            if (_rewardQuantity) _rewardQuantity->SetText("");
            SetActive(_rewardIcon.Get(), false);
            SetActive(_tick, true);
            return;
        }
        StopCurrent();
        _routine = StartRoutine(SetupClaimButtonLater());
        SetCaption(_localisationManager->GetStringByID("CLAIMREWARD"));
        ShowReward();
    } else {
        SetCaption(Count(count));
        ShowReward();
        if (_fill) _fill->SetFillAmount(static_cast<float>(count) / MaxStars);
    }
}

Engine::Routine RewardProgress::SetupClaimButtonLater() {
    co_await Engine::WaitForSeconds{0.1f};
    // This routine is still the one on record. SetupClaimButton calls StopCurrent, so the id is
    // cleared first, or the routine would stop itself before the pulse starts.
    _routine = {};
    SetupClaimButton();
}

Engine::Routine RewardProgress::Fill(std::int32_t start, std::int32_t end) {
    // Stars past the maximum are not animated: 48 to 53 runs as 48 to 50.
    end = std::min(end, MaxStars);
    // With fillSpeed at 2, a gain of 4 stars takes 2 / 5 * 4 = 1.6 seconds.
    const float duration = fillSpeed / 5.0f * static_cast<float>(end - start);
    const float from = static_cast<float>(start) / MaxStars;
    const float to = static_cast<float>(end) / MaxStars;
    float elapsed = 0.0f;
    while (true) {
        co_await Engine::NextFrame{}; // the start is shown already; each later frame adds its time
        elapsed += Engine::Time::deltaTime();
        if (elapsed >= duration) break;
        const float p = elapsed / duration;
        // The caption counts whole stars while the fill moves smoothly. Half way from 26 to 30 it
        // reads 28, and it stays at 29 until the end is written below.
        SetCaption(Count(start + static_cast<std::int32_t>(std::floor(p * static_cast<float>(end - start)))));
        if (_fill) _fill->SetFillAmount(from + p * (to - from));
    }
    // The loop leaves before drawing its last step, so the exact end values are set here.
    SetCaption(Count(end));
    if (_fill) _fill->SetFillAmount(to);
    _routine = {};
    if (end != MaxStars) co_return;
    SetCaption(_localisationManager->GetStringByID("CLAIMREWARD"));
    SetColours(claimColour);
    SetupClaimButton();
}

void RewardProgress::SetupClaimButton() {
    InitPanelParts();
    if (_claimButton) _claimButton->SetInteractable(true);
    StopCurrent();
    _routine = StartRoutine(Pulse());
}

// Swells the rewards object from 1 to 1.25 and back, each half lasting throbSpeed seconds. It runs
// until a claim sets _shinkAndDisable, and even then ends only after a shrinking half, so the
// scale does not jump.
Engine::Routine RewardProgress::Pulse() {
    bool up = true;
    float elapsed = 0.0f;
    while (true) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
        const float p = std::min(elapsed / throbSpeed, 1.0f);
        const float scale = 1.0f + 0.25f * Easing::Sinusoidal::InOut(up ? p : 1.0f - p);
        if (_rewards) _rewards->GetTransform().SetLocalScale({scale, scale, 1.0f});
        if (elapsed > throbSpeed) {
            elapsed = 0.0f;
            // The direction is noted before it flips: a claim made while growing still lets the
            // growth finish and the shrink follow.
            const bool wasDown = !up;
            up = !up;
            if (wasDown && _shinkAndDisable) break;
        }
    }
    if (_rewards) _rewards->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    _routine = {};
}

void RewardProgress::HandleClaimButtonPress() {
    // Works on a copy, which is handed back whole once the id has been removed.
    std::vector<std::string> pending = _playerManager->GetListRewardsToClaim();
    // Moves the other ids forward and returns the new end; if that is the old end, the id was not
    // in the list. Duplicates of the id all go with this one claim.
    const auto claimed = std::remove(pending.begin(), pending.end(), _id);
    if (_id.empty() || claimed == pending.end()) {
        // A second press, or one on a bar whose reward was paid already, pays nothing.
        Engine::Log::Warning("No reward waits for " + (_id.empty() ? std::string("no bird") : _id));
        return;
    }
    pending.erase(claimed, pending.end());
    // Written before paying: whatever the payment sets off sees the claim done.
    _playerManager->SetListRewardsToClaim(std::move(pending));
    _playerManager->AddItem(_reward);
    _effectsManager->CreateItemEffect(_rewards ? *_rewards : GetSceneObject(), _reward);
    // Lets the running pulse finish its cycle rather than cutting it off.
    _shinkAndDisable = true;
    if (_rewardQuantity) _rewardQuantity->SetText("");
    SetCaption(_localisationManager->GetStringByID("MAX"));
    SetActive(_rewardIcon.Get(), false);
    SetActive(_tick, true);
    if (_claimButton) _claimButton->SetInteractable(false);
}

} // namespace Quillmere
