#pragma once
// Stands in for the player when nobody is at the screen (a headless run), at the places where the
// start-up would otherwise wait for a tap for ever: it accepts the privacy terms, goes on past the
// optional update notice, and of the accounts registered to the device (when none is stored on it)
// it logs in to the most recently played one. Each choice is logged.

#include <vector>

#include "engine/base/Event.h"

namespace Quillmere {

class GameLoadManager;
class ILoginFlow;

class UnattendedPlayer {
public:
    UnattendedPlayer(GameLoadManager& gameLoadManager, ILoginFlow& loginFlow);

private:
    void ChooseAccount();

    GameLoadManager& _gameLoadManager;
    ILoginFlow& _loginFlow;
    std::vector<Engine::Subscription> _subscriptions;
};

} // namespace Quillmere
