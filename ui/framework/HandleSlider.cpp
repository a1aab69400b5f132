/*
 * Starting a drag makes a new sound event, each drag move replays it if it has stopped, and ending
 * the drag stops it.
 */
#include "ui/framework/HandleSlider.h"

namespace Quillmere {

void HandleSlider::Initialise(AudioManager& audioManager) {
    _audioManager = &audioManager;
}

void HandleSlider::Play() {
    _audioManager->PlayAudioClipOneShot("", AudioGlobalClipTypes::SFX, nullptr, _instance);
}

void HandleSlider::OnBeginDrag(Engine::PointerEventData&) {
    if (!_audioManager) return;
    // The instance is shared, so a sound left by another handle is stopped before being
    // overwritten.
    AudioManager::StopIfPlaying(_instance);
    _instance = _audioManager->CreateEvent(ZoomSound);
    Play();
}

void HandleSlider::OnDrag(Engine::PointerEventData&) {
    if (_audioManager && !AudioManager::IsStillPlaying(_instance)) Play();
}

void HandleSlider::OnEndDrag(Engine::PointerEventData&) {
    AudioManager::StopIfPlaying(_instance);
}

} // namespace Quillmere
