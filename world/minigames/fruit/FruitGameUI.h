#pragma once
// The counters of a fruit minigame: the fruit still needed, the time left and the three life marks
// (every active image under the child "Errors"). It decides the result and reports it through the
// scene's minigame panel.

#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Quillmere {

class MinigameBase;

class FruitGameUI : public Engine::Component {
public:
    static constexpr int Lives = 3; // whatever the level data says
    static constexpr Engine::Colour FADED_COLOR{1, 1, 1, 0.5f};

    void Initialise(MinigameBase& miniGame);

    // A level starts: the counters and the timer.
    void ConfigureUI(int numFruitNeeded, float gameTime);
    // A needed fruit counts the target down, any other costs a life.
    void UpdateFruitRemaining(bool requiredFruit);

    // "Time Left: m:ss" for whole seconds, none below zero.
    static std::string TimeLeftText(float seconds);

    int NumFruitNeeded() const { return _numFruitNeeded; }
    int NumErrorsRemaining() const { return _numErrorsRemaining; }

protected:
    void Awake() override;

private:
    Engine::Routine GameTimer(float gameTime);
    void SetFruitRemainingText();

    Engine::Text* _fruitNeededText = nullptr;
    Engine::Text* _timeLeftText = nullptr;
    int _numFruitNeeded = 0;
    int _numErrorsRemaining = Lives;
    std::vector<Engine::Image*> _errorMarks;
    MinigameBase* _miniGame = nullptr;
};

} // namespace Quillmere
