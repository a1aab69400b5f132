/*
 * Fills one task row from a TaskData and carries it through its claim. EnsureCreated looks up the
 * template's parts once, SetElements copies the task and sets texts, colours and sprites from it,
 * and a press of the reward box pays out and starts the fade-out that ends in OnTaskRemoved.
 * Initialise must have run before SetElements or a claim, as both use the managers without a test.
 * Parts missing from the template are mostly skipped, so a row can do without them.
 */
#include "ui/framework/TaskStub.h"

#include <algorithm>

#include "core/content/AssetManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {
namespace {

// Parts looked up by path may be null, so a missing one is passed over.
void SetShown(Engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

TaskStub* TaskStub::Factory::Create(Engine::Transform& parent, const TaskData& task) {
    TaskStub* stub = BuildUnder(parent.GetSceneObject());
    stub->GetSceneObject().SetName(task.taskID); // scripts and tests find a row by its task
    stub->SetElements(task);
    return stub;
}

void TaskStub::Initialise(AssetManager& assetManager, EffectsManager& effectsManager,
                          PlayerManager& playerManager) {
    _assetManager = &assetManager;
    _effectsManager = &effectsManager;
    _playerManager = &playerManager;
}

// Runs from Awake, SetElements or DoFadeIn, whichever comes first. The flag keeps a second run
// from subscribing to the button again and listing the reward icons twice.
void TaskStub::EnsureCreated() {
    if (_created) return;
    _created = true;
    Engine::SceneObject& self = GetSceneObject();
    _title = PanelPart<Engine::Text>(self, TitlePath);
    _desc = PanelPart<Engine::Text>(self, DescPath);
    _quantity = PanelPart<Engine::Text>(self, QuantityPath);
    _claimText = PanelObject(self, ClaimTextPath);
    _taskIcon = PanelPart<Engine::Image>(self, TaskIconPath);
    _completeTick = PanelObject(self, CompleteTickPath);
    _border = PanelPart<Engine::Image>(self, BorderPath);
    _progress = PanelPart<Engine::Image>(self, ProgressPath);
    _rewardContainerShadow = PanelObject(self, RewardContainerShadowPath);
    _rewardContainer = PanelObject(self, RewardContainerPath);
    // The box object, its image and its button share one path: the image is recoloured and the
    // button switched as the task completes.
    _rewardContainerImage = PanelPart<Engine::Image>(self, RewardContainerPath);
    _claimButton = PanelPart<Engine::Button>(self, RewardContainerPath);
    if (_claimButton) _claim = _claimButton->OnClick.SubscribeScoped([this] { ClaimButtonPress(); });
    if (_rewardContainer) {
        for (std::size_t i = 0; i < _rewardContainer->GetChildCount(); ++i) {
            Engine::SceneObject& child = *_rewardContainer->GetChild(i);
            // Other children of the box are skipped. Child order decides which reward an icon
            // shows: the first match takes rewards[0], the second rewards[1].
            if (child.GetName() != RewardIconName) continue;
            _rewardIcons.push_back({&child, PanelPart<Engine::Image>(child, "Icon"),
                                    PanelPart<Engine::Image>(child, "BottomMask/Image"),
                                    PanelPart<Engine::Text>(child, "BottomMask/Quantity")});
        }
    }
    // The fades set the alpha without a null test, so a template without a canvas group is given
    // one here.
    _canvasGroup = self.GetComponent<Engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = self.AddComponent<Engine::CanvasGroup>();
}

void TaskStub::SetElements(const TaskData& task) {
    EnsureCreated();
    // The claim and the fade-out read this copy later, when the caller's task may have changed or
    // gone.
    _taskData = task.Clone();
    if (_title) _title->SetText(task.name);
    if (_desc) _desc->SetText(task.desc);
    if (_quantity)
        _quantity->SetText(std::to_string(task.quantityComplete) + "/" + std::to_string(task.quantity));
    // 3 of 4 done fills 0.75 of the bar. A quantity of zero leaves the fill as it was, which
    // avoids a division by zero.
    if (_progress && task.quantity > 0)
        _progress->SetFillAmount(static_cast<float>(task.quantityComplete) /
                                 static_cast<float>(task.quantity));
    _assetManager->GetSpriteByIDAsync(TaskIconPrefix + task.taskID,
                                      [icon = _taskIcon](std::shared_ptr<const Engine::Sprite> sprite) {
                                          // The sprite may arrive after the row has gone, so the
                                          // handle is tested first.
                                          if (icon) icon->SetSprite(std::move(sprite));
                                      });
    // With two rewards and four icons, slots 0 and 1 are filled and 2 and 3 hidden. Rewards beyond
    // the icons are not shown here, but the claim still pays them.
    for (std::size_t i = 0; i < _rewardIcons.size(); ++i) {
        RewardIcon& slot = _rewardIcons[i];
        const bool shown = i < task.rewards.size();
        slot.object->SetActive(shown);
        if (!shown) continue;
        // Copied because the callback below may run after the caller's task has gone. The amount
        // is written together with the sprite, so it does not appear before its icon.
        const QuantityTuple reward = task.rewards[i];
        if (slot.backing) slot.backing->SetColour(task.complete ? completeReward : incompleteReward);
        _assetManager->GetSpriteByIDAsync(reward.id, [icon = slot.icon, text = slot.quantity,
                                                      reward](std::shared_ptr<const Engine::Sprite> sprite) {
            if (icon) icon->SetSprite(std::move(sprite));
            if (text) text->SetText(std::to_string(reward.quant));
        });
    }
    if (_border) _border->SetColour(task.complete ? completeBorder : incompleteBorder);
    if (_rewardContainerImage)
        _rewardContainerImage->SetColour(task.complete ? completeContainer : incompleteContainer);
    SetShown(_rewardContainerShadow, task.complete);
    SetShown(_claimText, task.complete);
    SetShown(_completeTick, task.complete);
    // ClaimButtonPress does not test for completion itself; this switch keeps the button of an
    // unfinished task from claiming.
    if (_claimButton) _claimButton->SetInteractable(task.complete);
}

void TaskStub::ClaimButtonPress() {
    if (_inTransition || _rewardClaimed) return;
    // A copy, so the loop does not depend on _taskData staying unchanged while items are added.
    const std::vector<QuantityTuple> rewards = _taskData->rewards;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // A reward beyond the template's icons flies from the reward box.
        Engine::SceneObject* spawn = i < _rewardIcons.size() ? _rewardIcons[i].object : _rewardContainer;
        // Three rewards fly off after 0, 0.25 and 0.5 s. The item itself is added at once, without
        // waiting for its flight.
        if (spawn) _effectsManager->CreateItemEffect(*spawn, rewards[i], 0.25f * static_cast<float>(i));
        _playerManager->AddItem(rewards[i]);
    }
    // One fade-out a claim, rewards or none, so that the menu always hears the row has gone.
    StartRoutine(FadeOut());
    // Set before the event, so a handler that leads back to this method cannot pay the rewards
    // twice. Nothing here resets it: a row is claimed once.
    _rewardClaimed = true;
    OnClaimReward.Raise(_taskData->guid);
}

void TaskStub::DoFadeIn() {
    EnsureCreated();
    // Set before the routine starts, so that presses are refused from this call until FadeIn ends.
    _inTransition = true;
    StartRoutine(FadeIn());
}

Engine::Routine TaskStub::FadeIn() {
    float elapsed = 0.0f;
    _canvasGroup->SetAlpha(0.0f);
    while (elapsed <= FadeDuration) {
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
        // The last frame usually overshoots: 0.98 s plus a frame of 0.05 s gives 1.03, which is
        // capped at 1.
        _canvasGroup->SetAlpha(std::min(elapsed / FadeDuration, 1.0f));
    }
    _inTransition = false;
}

Engine::Routine TaskStub::FadeOut() {
    float elapsed = 0.0f;
    while (elapsed <= FadeDuration) {
        // Set before the wait, while elapsed is at most FadeDuration, so the alpha cannot fall
        // below zero. The overshooting frame leaves the loop and the line after it sets the exact
        // end value.
        _canvasGroup->SetAlpha(1.0f - elapsed / FadeDuration);
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
    }
    _canvasGroup->SetAlpha(0.0f);
    // The event passes its argument by reference; the copy keeps the guid valid should a handler
    // refill the row.
    const std::string guid = _taskData->guid;
    OnTaskRemoved.Raise(guid);
    OnClaimReward.Clear();
    OnTaskRemoved.Clear();
}

} // namespace Quillmere
