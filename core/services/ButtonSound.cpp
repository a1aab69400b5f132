#include "core/services/ButtonSound.h"

#include "engine/scene/Scene.h"

namespace Quillmere {

void ButtonSound::Start() {
    if (Engine::Scene* scene = GetSceneObject().GetScene())
        _audioManager = scene->FindComponent<AudioManager>(true);
}

void ButtonSound::Playsound() {
    if (AudioManager* audio = _audioManager.Get())
        audio->PlayAudioClipOneShot("UI/Button_Press", AudioGlobalClipTypes::SFX);
}

} // namespace Quillmere
