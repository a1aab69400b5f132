/*
 * Turns a bird's events into sounds, quips, item effects, radial menus, an attention marker and a
 * step timer. Awake finds the BirdEntity on the same object and subscribes to it; without one,
 * nothing here reacts. The handlers share that bird and a single timer, built on first need and
 * kept by handle. A cooldown's start shows the timer and clears the marker, its end does the
 * reverse, and check-out removes both. The services from Initialise must be in place before the
 * first event arrives.
 */
#include "ui/hud/BirdUI.h"

#include <algorithm>

#include "core/data/DataManager.h"
#include "core/data/ItemIdResolver.h"
#include "core/services/AudioManager.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/effects/EffectsManager.h"
#include "ui/effects/PinnableTimer.h"
#include "ui/framework/QuipManager.h"
#include "ui/hud/ChatWindow.h"
#include "ui/hud/CooldownDisplay.h"
#include "ui/hud/XPBar.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/TreeSlotManager.h"

namespace Quillmere {

void BirdUI::Initialise(RadialMenuManager& radialMenuManager, AttentionMarkerManager& attentionMarkerManager,
                        EffectsManager& effectsManager, QuipManager& quipManager, DataManager& dataManager,
                        ChatWindow& chatWindow, TreeSlotManager& treeSlotManager,
                        Engine::Optional<XPBar> xPBar, Engine::Optional<AudioManager> audioManager) {
    _radialMenuManager = &radialMenuManager;
    _attentionMarkerManager = &attentionMarkerManager;
    _effectsManager = &effectsManager;
    _quipManager = &quipManager;
    _dataManager = &dataManager;
    _dialogQueue = &chatWindow;
    _treeSlotManager = &treeSlotManager;
    // These two may be null and are tested at each use; the other services are used untested.
    _xPBar = xPBar.Get();
    _audioManager = audioManager.Get();
}

void BirdUI::Awake() {
    _bird = GetComponent<BirdEntity>();
    if (!_bird) return;
    BirdEntity& bird = *_bird;
    bird.OnCheckIn.Subscribe(this, [this](BirdEntity&, bool preferred) { HandleOnCheckIn(preferred); });
    bird.OnWake.Subscribe(this, [this](BirdEntity&) {
        PlaySound("SFX/Wake_Bird");
        Say(QuippableActivity::Wake);
    });
    bird.OnSleep.Subscribe(this, [this](BirdEntity&) {
        Say(QuippableActivity::Sleep);
        PlaySound("SFX/Bird_Sleep");
    });
    bird.OnFeedResult.Subscribe(this, [this](BirdEntity&, bool fed) {
        Say(fed ? QuippableActivity::Feed : QuippableActivity::Starve);
        PlaySound("SFX/Bird_Feed");
    });
    bird.OnCheckOut.Subscribe(this, [this](BirdEntity&) { HandleOnCheckOut(); });
    bird.OnBeginCooldown.Subscribe(this, [this](BirdEntity&) { HandleOnBeginCooldown(); });
    bird.OnEndCooldown.Subscribe(this, [this](BirdEntity&) { HandleOnEndCooldown(); });
    bird.OnInteract.Subscribe(this, [this](BirdEntity&) { HandleOnInteract(); });
    bird.OnHarvest.Subscribe(
        this, [this](BirdEntity&, const std::vector<QuantityTuple>& items) { HandleOnHarvest(items); });
    // The timer goes with the bird even if this component is destroyed later. OnDestroy then
    // repeats the call harmlessly, since the handle is already reset.
    bird.OnDestroying.Subscribe(this, [this](IDestroyable&) { DestroyTimer(); });
}

void BirdUI::OnDestroy() {
    DestroyTimer();
}

// Chooses the marker for the step now due, and the order of the tests matters: a step needing
// items gets the amenity or feeding marker even when it is the last. Of five activities, step 4
// without items gives CheckOutBird, while an earlier one gives SleepBird or WakeBird according to
// its activity.
AttentionMarkerType BirdUI::MarkerForDueStep(const BirdEntity& bird) {
    const std::int32_t step = bird.HappinessStep();
    if (bird.DoesHappinessStepInvolveItems(step)) {
        return ItemIdResolver::TryGetItemTypeFromID(bird.CurrentHappinessItems().id) == ItemType::Furniture
                   ? AttentionMarkerType::AmenityBird
                   : AttentionMarkerType::FeedBird;
    }
    // The size is made signed before 1 is taken off, so an empty list gives -1 and not a huge
    // unsigned number.
    if (step == static_cast<std::int32_t>(bird.Data.activities.size()) - 1)
        return AttentionMarkerType::CheckOutBird;
    if (bird.GetActivity(step) == BirdActivity::Sleep) return AttentionMarkerType::SleepBird;
    return AttentionMarkerType::WakeBird;
}

void BirdUI::HandleOnCheckIn(bool isInPreferableNest) {
    PlaySound("SFX/Check_in");
    Say(isInPreferableNest ? QuippableActivity::CheckInPreferredNest : QuippableActivity::CheckInWrongNest);
}

void BirdUI::HandleOnBeginCooldown() {
    ShowTimer();
    RemoveMarker();
    RefreshStepIcons();
}

void BirdUI::HandleOnEndCooldown() {
    // Timer() is used here instead of EnsureTimer() so that no timer is built merely to be hidden.
    if (PinnableTimer* timer = Timer()) timer->Hide(true);
    PlaySound("SFX/Finish_Notification", true);
    _attentionMarkerManager->CreateAttentionMarker(GetSceneObject(), MarkerForDueStep(*_bird));
}

void BirdUI::HandleOnHarvest(const std::vector<QuantityTuple>& items) {
    // The check-out payout flies from the check-out itself, not from here.
    if (_bird->GetActivity() == BirdActivity::CheckOut) return;
    TreeSlotEntity* slot = _treeSlotManager->GetTreeSlotEntityByID(_bird->Instance->SlotID);
    // When no slot matches the bird's SlotID, the items fly from the bird itself.
    Engine::SceneObject& from = slot ? slot->GetSceneObject() : GetSceneObject();
    _effectsManager->CreateItemEffects(from, items, 0.0f);
    if (_xPBar) _xPBar->DoPulse(XPPulseDelay);
}

void BirdUI::HandleOnInteract() {
    BirdEntity& bird = *_bird;
    if (bird.InFlight()) return;
    // HappinessStep is the step due next, so the one before it tells what the bird is doing now:
    // with step 3 due, a Sleep at step 2 means it snores.
    if (bird.GetActivity(bird.HappinessStep() - 1) == BirdActivity::Sleep) PlaySound("SFX/A_Bird_Snoring");
    // Cooldown is tested before the items, so a bird still waiting offers the hurry menu whatever
    // its next step needs.
    if (bird.IsOnCooldown()) {
        ShowTimer();
        _radialMenuManager->CreateHurryRadialMenu(bird);
        return;
    }
    if (bird.DoesHappinessStepInvolveItems(bird.HappinessStep())) {
        _radialMenuManager->CreateBirdHappinessMenu(bird, bird.CurrentHappinessItems());
        return;
    }
    // Reached for every due step without items. The slot is passed on even when the lookup gives
    // null.
    _radialMenuManager->CreateBirdSleepMenu(bird,
                                            _treeSlotManager->GetTreeSlotEntityByID(bird.Instance->SlotID));
}

void BirdUI::HandleOnCheckOut() {
    DestroyTimer();
    RemoveMarker();
}

void BirdUI::Say(QuippableActivity activity) {
    const BirdInstance& instance = *_bird->Instance;
    PersonalityType personality = instance.Personality;
    if (instance.IsVIP()) {
        // A VIP speaks with the personality from its data; if the id finds none, the instance's
        // own stays in use.
        if (const VIPData* vip = _dataManager->GetVIPItemDataByID(instance.VIPID))
            personality = vip->personality;
    }
    const auto text = _quipManager->GetRandomQuip(activity, personality);
    // Having no quip for this activity and personality drops only the message; the handlers play
    // their sounds separately.
    if (!text) return;
    _dialogQueue->AddMessage(instance.InstanceID, instance.GetVIPOrDataID(), *text, personality);
}

void BirdUI::PlaySound(const std::string& clip, bool notOnStart) {
    if (!_audioManager) return;
    auto parameters =
        notOnStart ? std::make_shared<AudioParameters>(AudioParameters{{"notonstart", 1.0f}}) : nullptr;
    _audioManager->PlayAudioClipOneShot(clip, AudioGlobalClipTypes::SFX, parameters);
}

PinnableTimer* BirdUI::Timer() const {
    PinnableTimer* timer = _timerWithImages.Get();
    // A timer whose scene object is already destroyed counts as none, so EnsureTimer builds a new
    // one in its place.
    return timer && !timer->GetSceneObject().IsDestroyed() ? timer : nullptr;
}

PinnableTimer& BirdUI::EnsureTimer() {
    if (PinnableTimer* timer = Timer()) return *timer;
    // The callback holds a handle, not this, because the timer may still call it after the
    // component is gone; it then leaves the timer unchanged.
    Engine::Handle<BirdUI> self(this);
    PinnableTimer* timer =
        _effectsManager->CreateTimerWithImages(GetTransform(), [self](PinnableTimer& shown) {
            const BirdUI* ui = self.Get();
            if (!ui || !ui->_bird || !ui->_bird->Instance) return;
            const BirdEntity& bird = *ui->_bird;
            // Progress and cooldown are read from the bird at each call, so the timer shows
            // current values and not those from when it was built.
            shown.CompletedSteps.assign(bird.Instance->HappinessStepsCompleted.begin(),
                                        bird.Instance->HappinessStepsCompleted.end());
            shown.CurrentHappinessStep = bird.HappinessStep();
            shown.FillAmount = CooldownDisplay::FillAmount(bird.CooldownRemaining(), bird.Data.cooldown);
            shown.Text(CooldownDisplay::Text(bird.CooldownRemaining()));
        });
    timer->SetHappinessImages(_dataManager->GetHappinessActivitiesForBirdID(_bird->DataID()));
    // Hidden, it sleeps: a tree of guests' timers laid out and placed every frame would cost the frame.
    timer->SetOnHide([](PinnableText& hidden) { hidden.GetSceneObject().SetActive(false); });
    _timerWithImages = timer;
    return *timer;
}

void BirdUI::RefreshStepIcons() {
    PinnableTimer& timer = EnsureTimer();
    const auto& completed = _bird->Instance->HappinessStepsCompleted;
    // Bounded by both the due step and the recorded results: step 3 with two results marks steps 0
    // and 1. A negative step is raised to 0 before the cast, which would otherwise turn it into a
    // huge count.
    const auto steps = std::min<std::size_t>(static_cast<std::size_t>(std::max(_bird->HappinessStep(), 0)),
                                             completed.size());
    for (std::size_t step = 0; step < steps; ++step)
        timer.SetHappinessStepComplete(completed[step], static_cast<int>(step));
}

void BirdUI::ShowTimer() {
    PinnableTimer& timer = EnsureTimer();
    // The hide callback switched the object off, so it has to be active again before it is shown.
    timer.GetSceneObject().SetActive(true);
    timer.ShowForDuration(TimerShowDuration, false, false);
}

void BirdUI::DestroyTimer() {
    // Does nothing when no timer is left, so check-out, the bird's destruction and OnDestroy can
    // each call it in any order.
    if (PinnableTimer* timer = Timer()) timer->Destroy();
    _timerWithImages.Reset();
}

void BirdUI::RemoveMarker() {
    _attentionMarkerManager->DestroyAttentionMarker(GetSceneObject());
}

} // namespace Quillmere
