#pragma once
// Plays the zoom sound while a slider handle is dragged, starting it again whenever it runs out.

#include "core/services/AudioManager.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandlers.h"

namespace Quillmere {

class HandleSlider : public Engine::Component,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    static constexpr const char* ZoomSound = "SFX/Camera_Zoom";

    void Initialise(AudioManager& audioManager);

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    // One sound for every slider: a second handle takes it over.
    static const AudioManager::Instance& SharedInstance() { return _instance; }

private:
    void Play();

    AudioManager* _audioManager = nullptr;
    static inline AudioManager::Instance _instance;
};

} // namespace Quillmere
