#pragma once
// Gives the button of its object the standard press sound ("UI/Button_Press" in the SFX group). The
// audio manager is the one of the button's own scene, which is what that scene's container binds
// (the container has no optional injection); without one the button stays silent.

#include "core/services/AudioManager.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class ButtonSound : public Engine::Component {
public:
    void Playsound();

protected:
    void Start() override; // hooks the object's button, when it has one

private:
    Engine::Handle<AudioManager> _audioManager;
    Engine::Subscription _click;
};

} // namespace Quillmere
