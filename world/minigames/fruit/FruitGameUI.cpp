/*
 * Keeps the score of a running level and decides its end: the target reached wins, lives or time
 * used up loses. ConfigureUI resets the counters and starts the GameTimer routine;
 * UpdateFruitRemaining then changes them for each fruit reported. Both paths end in the panel's
 * GameFinished, so Initialise must have run before either. Awake may find no texts or marks, and
 * the counting goes on without them.
 */
#include "world/minigames/fruit/FruitGameUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/services/TimeManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "world/minigames/MinigameBase.h"

namespace Quillmere {

void FruitGameUI::Initialise(MinigameBase& miniGame) {
    _miniGame = &miniGame;
}

void FruitGameUI::Awake() {
    Engine::SceneObject& self = GetSceneObject();
    if (Engine::SceneObject* child = self.FindChild("FruitNeeded"))
        _fruitNeededText = child->GetComponent<Engine::Text>();
    if (Engine::SceneObject* child = self.FindChild("TimeLeft"))
        _timeLeftText = child->GetComponent<Engine::Text>();
    if (Engine::SceneObject* errors = self.FindChild("Errors"))
        _errorMarks = errors->GetComponentsInChildren<Engine::Image>();
}

std::string FruitGameUI::TimeLeftText(float seconds) {
    // Truncated, as the timer counts whole seconds: 59.7 s is 0:59, never 0:60, and never below 0:00.
    const auto whole = static_cast<long long>(std::floor(std::max(0.0f, seconds)));
    char text[48];
    // The seconds are padded to two digits: 125.9 s is cut to 125, which gives 2 and 5 and reads
    // 2:05.
    std::snprintf(text, sizeof text, "Time Left: %lld:%02lld", whole / 60, whole % 60);
    return text;
}

void FruitGameUI::SetFruitRemainingText() {
    if (_fruitNeededText) _fruitNeededText->SetText("Fruit Remaining: " + std::to_string(_numFruitNeeded));
}

void FruitGameUI::ConfigureUI(int numFruitNeeded, float gameTime) {
    _numFruitNeeded = numFruitNeeded;
    SetFruitRemainingText();
    _numErrorsRemaining = Lives;
    if (_timeLeftText) _timeLeftText->SetText(TimeLeftText(gameTime));
    for (Engine::Image* mark : _errorMarks)
        mark->SetColour(FADED_COLOR);
    StartRoutine(GameTimer(gameTime));
}

void FruitGameUI::UpdateFruitRemaining(bool requiredFruit) {
    if (requiredFruit) {
        --_numFruitNeeded;
        if (_numFruitNeeded <= 0) _miniGame->GameFinished(true);
        SetFruitRemainingText();
        return;
    }
    --_numErrorsRemaining;
    if (_numErrorsRemaining <= 0) _miniGame->GameFinished(false);
    // With one life left, 3 - 1 = 2 marks turn red. The clamp keeps the number within 0 to 3 when
    // wrong fruit are still reported after the last life, and the loop also stops at the marks
    // that were found.
    const auto lost = static_cast<std::size_t>(std::clamp(Lives - _numErrorsRemaining, 0, Lives));
    for (std::size_t i = 0; i < std::min(lost, _errorMarks.size()); ++i)
        _errorMarks[i]->SetColour(Engine::Colour::Red());
}

Engine::Routine FruitGameUI::GameTimer(float gameTime) {
    co_await Engine::WaitForSeconds{0.25f};
    // Taken after the quarter-second wait, so that the wait costs the player no time.
    const std::int64_t start = TimeManager::GetCurrentTimeStampNotCheated();
    std::int64_t spent = 0;
    // A limit with a fraction runs to the next whole second: 30.5 ends when spent reaches 31. The
    // text then gets 30 - 31 = -1, which TimeLeftText shows as 0:00.
    while (static_cast<float>(spent) < gameTime) {
        spent = TimeManager::GetCurrentTimeStampNotCheated() - start;
        if (_timeLeftText)
            _timeLeftText->SetText(TimeLeftText(std::floor(gameTime) - static_cast<float>(spent)));
        co_await Engine::WaitForEndOfFrame{};
    }
    // A target counted down to zero has already reported its win in UpdateFruitRemaining, so only
    // an unmet one loses here.
    if (_numFruitNeeded > 0) _miniGame->GameFinished(false);
}

} // namespace Quillmere
