#pragma once
// The application's own life: quitting, and on a phone sending the game to the background.

namespace Engine {

class IApplicationLife {
public:
    virtual ~IApplicationLife() = default;
    virtual void Quit() = 0;
    virtual void MoveTaskToBack() = 0; // the game keeps running in the background
};

} // namespace Engine
