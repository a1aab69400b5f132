/*
 * Keeps a copy of the bird's record and, for each clip, climbs from the agent to the bird to learn
 * which slot the sound belongs to.
 */
#include "world/birds/BirdAudioAgent.h"

#include "engine/scene/SceneObject.h"
#include "world/birds/BirdEntity.h"

namespace Quillmere {

void BirdAudioAgent::SetupAudio(const BaseDataItem& data) {
    const auto* bird = dynamic_cast<const BirdData*>(&data);
    _birdData = bird ? std::optional<BirdData>(*bird) : std::nullopt;
}

void BirdAudioAgent::PlayBirdClip(AudioBirdClips clipType, AudioParametersPtr parameters) {
    Engine::SceneObject* visual = GetSceneObject().GetParent();
    Engine::SceneObject* root = visual ? visual->GetParent() : nullptr;
    BirdEntity* bird = root ? root->GetComponent<BirdEntity>() : nullptr;
    if (!bird || !bird->Instance || !_audioManager) return;
    // The record is passed as null when none is kept, and the call still goes out.
    _audioManager->PlayBirdSoundOneShot(_birdData ? &*_birdData : nullptr, bird->Instance->SlotID, clipType,
                                        GetTransform().GetPosition(), std::move(parameters));
}

} // namespace Quillmere
