#pragma once
// Network reachability for tests: the answer is a public field.

#include "engine/device/INetworkReachability.h"

namespace Engine {

class ScriptedNetworkReachability : public INetworkReachability {
public:
    bool reachable = true;
    bool IsNetworkReachable() const override { return reachable; }
};

} // namespace Engine
