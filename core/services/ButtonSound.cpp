/*
 * Start looks up the audio manager and subscribes to the button, whose clicks then run Playsound.
 */
#include "core/services/ButtonSound.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

namespace Quillmere {

void ButtonSound::Start() {
    if (Engine::Scene* scene = GetSceneObject().GetScene())
        _audioManager = scene->FindComponent<AudioManager>(true);
    // The subscription is kept in a member because the callback captures this component.
    if (auto* button = GetComponent<Engine::Button>())
        _click = button->OnClick.SubscribeScoped([this] { Playsound(); });
}

void ButtonSound::Playsound() {
    if (AudioManager* audio = _audioManager.Get()) {
        audio->PlayAudioClipOneShot("UI/Button_Press", AudioGlobalClipTypes::SFX);
    }
}

} // namespace Quillmere
