#pragma once
// The application's life for tests: counts the requests.

#include "engine/device/IApplicationLife.h"

namespace Engine {

class ScriptedApplicationLife : public IApplicationLife {
public:
    int quits = 0;
    int movedToBack = 0;
    void Quit() override { ++quits; }
    void MoveTaskToBack() override { ++movedToBack; }
};

} // namespace Engine
