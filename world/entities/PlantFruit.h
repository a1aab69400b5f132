#pragma once
// A fruit mesh on a plant model that grows in and is picked with a springy scale tween; the plant's
// templates and animations drive it.

#include "engine/base/Colour.h"
#include "engine/base/Vec3.h"
#include "engine/di/Optional.h"
#include "engine/scene/Component.h"

namespace Engine {
class MeshRenderer;
}

namespace Quillmere {

class AudioManager;

class PlantFruit : public Engine::Component {
public:
    void Initialise(Engine::Optional<AudioManager> audioManager);

    // Grows to the full size over 2 s.
    void GrowFruit();
    // Shrinks a grown fruit away over 1 s (it still counts as grown) and plays the harvest sound.
    void HarvestFruit();
    // The "_Color" of the mesh's material.
    void SetColor(Engine::Colour colour);

    bool IsGrown() const { return _isGrown; }

protected:
    void Awake() override;

private:
    Engine::Vec3 _localScale{0.5f, 0.5f, 1.0f}; // the grown size
    bool _isGrown = false;
    Engine::MeshRenderer* _meshRenderer = nullptr;
    int _colorID = 0;
    AudioManager* _audioManager = nullptr;
};

} // namespace Quillmere
