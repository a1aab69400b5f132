#pragma once
// The particle template's component: puts the picture of a sprite id on the particle's image when it
// arrives.

#include <string>

#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace Quillmere {

class AssetManager;
class OverlayParticle;

class BasicOverlayParticle : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<BasicOverlayParticle> {
    public:
        // A new particle under `parent` at the template's local placement, its sprite requested.
        BasicOverlayParticle* Create(Engine::SceneObject& parent, const std::string& spriteID);
    };

    void Initialise(AssetManager& assetManager);

    // A sprite arriving after the particle or its image has gone is dropped.
    BasicOverlayParticle& SetSprite(const std::string& id);
    OverlayParticle* ParticleBehaviour() const { return _particleBehaviour; }

protected:
    void Awake() override;

private:
    OverlayParticle* _particleBehaviour = nullptr;
    Engine::Image* _image = nullptr;
    AssetManager* _assetManager = nullptr;
};

} // namespace Quillmere
