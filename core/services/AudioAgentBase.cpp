/*
 * Gathers the audio sources on an agent's object and plays them by index through the audio
 * manager.
 */
#include "core/services/AudioAgentBase.h"

#include <memory>

#include "engine/scene/SceneObject.h"

namespace Quillmere {

void AudioAgentBase::CollectAudioSources() {
    _audioSources.clear();
    for (Engine::AudioSource* source : GetSceneObject().GetComponents<Engine::AudioSource>())
        _audioSources.emplace_back(source);
}

bool AudioAgentBase::PlayAudioSource(std::size_t index, AudioGlobalClipTypes group) {
    if (!_audioManager || index >= _audioSources.size()) return false;
    // The handle is looked up on each call, since a source may have gone after it was collected.
    const Engine::AudioSource* source = _audioSources[index].Get();
    if (!source || source->Clip.empty()) return false;
    _audioManager->PlayAudioClipOneShot(
        source->Clip, group,
        std::make_shared<AudioParameters>(AudioParameters{{"forceVolume", source->Volume}}));
    return true;
}

} // namespace Quillmere
