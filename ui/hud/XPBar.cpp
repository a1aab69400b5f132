/*
 * Shows the player's level and experience and counts towards new values. The ordered start sets
 * both directly; later gains and level changes store a target and restart AnimateXP, which moves
 * the shown values through the same two setters. CurrentLevel sets the bracket that CurrentXP
 * divides by, so the level has to be set first whenever both change.
 */
#include "ui/hud/XPBar.h"

#include <algorithm>
#include <string>

#include "core/services/AudioManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "economy/player/PlayerManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shared/extensions/SceneObjectExtension.h"

namespace Quillmere {

using Tarnwick::Extensions::SceneObjectExtension;
void XPBar::Initialize(AudioManager& audioManager, PlayerManager& playerManager,
                       PrioritizedStartManager& startManager) {
    _audioManager = &audioManager;
    _playerManager = &playerManager;
    const Engine::Handle<XPBar> self(this);
    playerManager.OnXPModified.Subscribe(self,
                                         [this](std::int32_t experience) { HandleOnXPAdded(experience); });
    playerManager.OnLevelChanged.Subscribe(self, [this] { HandleOnLevelChanged(); });
    startManager.RegisterForInitWithPriority(*this, StartOrder::Normal);
}

void XPBar::OnCreated() {
    // The setters call this too, so they work even before Awake.
    if (_created) return;
    _created = true;
    _anim = GetComponent<Engine::Animator>();
    _fillBar = GetComponent<Engine::Slider>();
    _levelText = SceneObjectExtension::SearchForNamedChild<Engine::Text>(GetTransform(), "Text", false);
    _experienceText =
        SceneObjectExtension::SearchForNamedChild<Engine::Text>(GetTransform(), "XPText", false);
}

Engine::Routine XPBar::DoPrioritizedStart() {
    CurrentLevel(static_cast<std::int32_t>(_playerManager->GetPlayerLevel()));
    CurrentXP(_playerManager->GetCurrentLevelXP());
    return {};
}

void XPBar::CurrentLevel(std::int32_t level) {
    OnCreated();
    _currentLevel = level;
    // The shown level's own bracket, never 0: a count across two levels fills each to its requirement.
    _xpInCurrentLevelBracket = std::max(_playerManager->GetExperienceRequiredForLevel(level), 1);
    if (_levelText) _levelText->SetText(std::to_string(level));
}

void XPBar::CurrentXP(std::int32_t experience) {
    OnCreated();
    _currentXP = experience;
    if (_experienceText)
        _experienceText->SetText(std::to_string(experience) + " / " +
                                 std::to_string(_xpInCurrentLevelBracket));
    // Both sides are cast because integer division would give 0 until the bar is full: 35 of 120
    // is about 0.29.
    if (_fillBar)
        _fillBar->SetValue(static_cast<float>(experience) / static_cast<float>(_xpInCurrentLevelBracket));
}

void XPBar::HandleOnXPAdded(std::int32_t) {
    _audioManager->PlayAudioClipOneShot("SFX/Xp Notification", AudioGlobalClipTypes::SFX);
    StartCount();
}

void XPBar::HandleOnLevelChanged() {
    StartCount();
}

void XPBar::StartCount() {
    // Targets are read from the player manager instead of being summed from gains, so several
    // events in a row lead to the same end.
    _targetLevel = static_cast<std::int32_t>(_playerManager->GetPlayerLevel());
    _targetXp = _playerManager->GetCurrentLevelXP();
    // Two counts at once would add two points per frame. The new one goes on from the values now
    // shown.
    StopRoutine(_animatingXP);
    _animatingXP = StartRoutine(AnimateXP());
}

Engine::Routine XPBar::AnimateXP() {
    // The level is tested too, since after a level-up the target experience is often below the
    // shown one. From 98 of 100 to 3 in the next level, the shown values are 99, then 0 in the new
    // level, then 1, 2, 3: five frames.
    while (_currentXP < _targetXp || _currentLevel < _targetLevel) {
        CurrentXP(_currentXP + 1);
        // The level goes up before the experience returns to 0, so the text "0 / ..." already
        // carries the new bracket.
        if (_currentXP >= _xpInCurrentLevelBracket) {
            CurrentLevel(_currentLevel + 1);
            CurrentXP(0);
        }
        co_await Engine::NextFrame{};
    }
}

void XPBar::DoPulse(float waitTime) {
    StartRoutine(Pulse(waitTime));
}

Engine::Routine XPBar::Pulse(float waitTime) {
    co_await Engine::WaitForSeconds{waitTime};
    // The animator is checked after the wait, as it may have gone in the meantime.
    if (_anim) _anim->Play("XPPulse");
}

Engine::RectTransform& XPBar::RectTransform() {
    return Engine::RectTransform::Ensure(GetSceneObject());
}

} // namespace Quillmere
