#pragma once
// The HUD's experience bar: the level shown as a number, the experience within it as "35 / 120" and on
// a slider. After every gain it counts towards the player's level and experience one point per frame,
// rolling over into the next level when the bar fills, and it pulses on request.

#include <cstdint>

#include "core/services/IStartable.h"
#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class RectTransform;
class Slider;
class Text;
} // namespace Engine

namespace Quillmere {

class AudioManager;
class PlayerManager;
class PrioritizedStartManager;

class XPBar : public Engine::Component, public IStartable {
public:
    // Injected: follows the player's experience and levels; takes part in the ordered start.
    void Initialize(AudioManager& audioManager, PlayerManager& playerManager,
                    PrioritizedStartManager& startManager);

    // Shows the player's level and experience at once.
    Engine::Routine DoPrioritizedStart() override;

    // The shown level; setting it takes that level's requirement (at least 1) as the bracket.
    std::int32_t CurrentLevel() const { return _currentLevel; }
    void CurrentLevel(std::int32_t level);
    // The shown experience within the level: the text and the slider's share of the bracket.
    std::int32_t CurrentXP() const { return _currentXP; }
    void CurrentXP(std::int32_t experience);
    std::int32_t Bracket() const { return _xpInCurrentLevelBracket; }

    // A gain plays "SFX/Xp Notification"; both restart the count towards the player's values.
    void HandleOnXPAdded(std::int32_t experience);
    void HandleOnLevelChanged();
    // Plays "XPPulse" after `waitTime` seconds; pulses overlap.
    void DoPulse(float waitTime);

    // The fly-to target of experience rewards.
    Engine::RectTransform& RectTransform();

protected:
    void Awake() override { OnCreated(); }
    void OnCreated();

private:
    void StartCount();
    Engine::Routine AnimateXP();
    Engine::Routine Pulse(float waitTime);

    Engine::Handle<Engine::Text> _levelText;
    Engine::Handle<Engine::Text> _experienceText;
    Engine::Handle<Engine::Slider> _fillBar;
    Engine::Handle<Engine::Animator> _anim;
    bool _created = false;
    std::int32_t _currentLevel = 0;
    std::int32_t _currentXP = 0;
    std::int32_t _targetLevel = 0;
    std::int32_t _targetXp = 0;
    std::int32_t _xpInCurrentLevelBracket = 1;
    Engine::RoutineId _animatingXP;
    AudioManager* _audioManager = nullptr;
    PlayerManager* _playerManager = nullptr;
};

} // namespace Quillmere
