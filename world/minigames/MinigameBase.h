#pragma once
// The panel of a minigame scene: it grows in once the minigame has finished its own start, and reports
// the game's end through OnWin or OnLose.

#include "engine/base/Event.h"
#include "engine/runtime/Routine.h"
#include "ui/framework/ScaleTransitionPanel.h"

namespace Quillmere {

class MinigameBase : public ScaleTransitionPanel {
public:
    static constexpr const char* NotInitializedMessage =
        "Cannot start minigame because it is not initialized yet. Consider calling ShowOnceInitialized "
        "instead.";

    // Showing. Show ignores its argument (a blocker tap may always close the panel) and throws
    // std::logic_error with NotInitializedMessage before the minigame is initialised; the host calls
    // ShowOnceInitialized, which waits for it on the panel's routines.
    void ShowOnceInitialized();
    void Show(bool blockerCanClose) override;
    bool IsInitialized() const { return _isInitialized; }

    // The end of a game: OnWin when won, else OnLose; once per showing, however often a limit is crossed.
    void GameFinished(bool hasWon);

    Engine::Event<> OnWin;
    Engine::Event<> OnLose;

protected:
    // Set by the minigame once it may be shown.
    void SetInitialized(bool initialized) { _isInitialized = initialized; }

private:
    Engine::Routine WaitUntilInitialized();

    bool _isInitialized = false;
    bool _finished = false; // a result was reported for this showing
};

} // namespace Quillmere
