/*
 * Binds four sliders to four sound groups through arrays that share one index. On enabling, each
 * slider found takes its stored value and gets a listener; on disabling, the listeners are
 * dropped. Slider changes and the public setters meet in SetVolume, which clamps the value, stores
 * it through the settings manager and passes it to the audio manager. The setters do not move the
 * sliders.
 */
#include "ui/menus/AudioSettings.h"

#include <algorithm>

#include "core/services/AudioManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/framework/SettingsManager.h"

namespace Quillmere {
namespace {

// Index i means the same group in the three arrays here, in the stored values of OnEnabled and in
// the member arrays. A change of order has to be made in all of them, or a slider would show one
// group's volume and set another's.
constexpr const char* kSliders[] = {"MusicVolume", "SFXVolume", "BirdVolume", "AmbienceVolume"};
constexpr const char* kHeadings[] = {"MusicHeading", "SFXHeading", "BirdHeading", "AmbienceHeading"};
constexpr AudioGlobalClipTypes kGroups[] = {AudioGlobalClipTypes::Music, AudioGlobalClipTypes::SFX,
                                            AudioGlobalClipTypes::Birds, AudioGlobalClipTypes::Ambience};

} // namespace

void AudioSettings::Initialise(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                               GameManager& gameManager, AudioManager& audioManager) {
    SettingsBase::Initialise(localisationManager, settingsManager, gameManager);
    _audioManager = &audioManager;
}

void AudioSettings::OnCreated() {
    SettingsBase::OnCreated();
    for (std::size_t i = 0; i < _sliders.size(); ++i) {
        // A child that is not found leaves a null entry, which OnEnabled skips for sliders.
        if (Engine::SceneObject* slider = GetSceneObject().FindChild(kSliders[i]))
            _sliders[i] = slider->GetComponent<Engine::Slider>();
        if (Engine::SceneObject* heading = GetSceneObject().FindChild(kHeadings[i]))
            _headings[i] = heading->GetComponent<Engine::Text>();
    }
}

void AudioSettings::OnEnabled() {
    // Listed in the order of kSliders. The values are read anew at each enabling, so changes made
    // while the menu was closed are shown.
    const float stored[] = {_settingsManager->MusicVolumeValue(), _settingsManager->SFXVolumeValue(),
                            _settingsManager->BirdVolume(), _settingsManager->AmbienceVolume()};
    for (std::size_t i = 0; i < _sliders.size(); ++i) {
        if (!_sliders[i]) continue;
        // Shown first, listened to after, so that showing writes nothing back.
        _sliders[i]->SetValueWithoutNotify(stored[i]);
        // The group is captured by value because the loop index is gone by the time the slider
        // moves. Assigning to the same slot replaces an earlier listener, so one change is not
        // handled twice.
        _listeners[i] = _sliders[i]->OnValueChanged.SubscribeScoped(
            [this, group = kGroups[i]](float value) { SetVolume(group, value); });
    }
}

void AudioSettings::OnDisabled() {
    for (auto& listener : _listeners)
        listener.Reset();
}

// Values outside the range are cut to its ends: 1.2 is stored and applied as 1, and -0.1 as 0.
void AudioSettings::SetVolume(AudioGlobalClipTypes group, float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // The switch only chooses where the value is stored. A group added to the enum needs a case
    // here, or its volume would be applied without being saved.
    switch (group) {
    case AudioGlobalClipTypes::Music:
        _settingsManager->SetMusicVolumeValue(clamped);
        break;
    case AudioGlobalClipTypes::SFX:
        _settingsManager->SetSFXVolumeValue(clamped);
        break;
    case AudioGlobalClipTypes::Birds:
        _settingsManager->SetBirdVolume(clamped);
        break;
    case AudioGlobalClipTypes::Ambience:
        _settingsManager->SetAmbienceVolume(clamped);
        break;
    }
    // Also re-applies the group's volume to the sounds playing in it.
    AudioManager::SetGlobalVolumeForClipType(group, clamped);
}

} // namespace Quillmere
