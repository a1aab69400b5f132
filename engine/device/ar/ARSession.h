#pragma once
// The scene's tracking session: while its object is active it runs the device's tracking every frame;
// switched off, the session pauses.

#include "engine/device/ar/IARTracking.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Component.h"

namespace Engine {

class ARSession : public Component {
public:
    void Initialise(IARTracking& tracking) { _tracking = &tracking; }

    void Update() override {
        if (!_tracking) return;
        if (!_tracking->SessionEnabled()) _tracking->SetSessionEnabled(true);
        _tracking->Update(Time::deltaTime());
    }
    void OnDisable() override {
        if (_tracking) _tracking->SetSessionEnabled(false);
    }

private:
    IARTracking* _tracking = nullptr;
};

} // namespace Engine
