#pragma once
// The settings' four volume sliders (music, effects, birds, ambience): each shows its stored value when
// the menu opens and stores and applies what the player sets, clamped to [0, 1].

#include <array>

#include "core/data/DataEnums.h"
#include "engine/base/Event.h"
#include "ui/menus/SettingsBase.h"

namespace Engine {
class Slider;
}

namespace Quillmere {

class AudioManager;

class AudioSettings : public SettingsBase {
public:
    void Initialise(LocalisationManager& localisationManager, SettingsManager& settingsManager,
                    GameManager& gameManager, AudioManager& audioManager);

    void SetMusicVolume(float value) { SetVolume(AudioGlobalClipTypes::Music, value); }
    void SetSFXVolume(float value) { SetVolume(AudioGlobalClipTypes::SFX, value); }
    void SetBirdVolume(float value) { SetVolume(AudioGlobalClipTypes::Birds, value); }
    void SetAmbienceVolume(float value) { SetVolume(AudioGlobalClipTypes::Ambience, value); }

    Engine::Slider* MusicVolume() const { return _sliders[0]; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetVolume(AudioGlobalClipTypes group, float value);

    AudioManager* _audioManager = nullptr;
    std::array<Engine::Slider*, 4> _sliders{}; // music, effects, birds, ambience
    std::array<Engine::Text*, 4> _headings{};
    std::array<Engine::Subscription, 4> _listeners;
};

} // namespace Quillmere
