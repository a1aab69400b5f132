#pragma once
// What throws or drops the fruit of a fruit minigame.

#include <string>

namespace Quillmere {

class IFruitSpawner {
public:
    virtual ~IFruitSpawner() = default;
    // Why the spawner cannot play, or empty.
    virtual std::string CannotLaunch() const = 0;
    virtual void StartLaunching(float timeBetweenSpawns, float burstChance) = 0;
};

} // namespace Quillmere
