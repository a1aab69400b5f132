/*
 * Builds a particle under a parent and fills its image once the asset manager delivers the sprite.
 * SetSprite needs both the injected manager and the image that Awake looks up.
 */
#include "world/entities/BasicOverlayParticle.h"

#include <memory>

#include "core/content/AssetManager.h"
#include "engine/base/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "world/entities/OverlayParticle.h"

namespace Quillmere {

BasicOverlayParticle* BasicOverlayParticle::Factory::Create(Engine::SceneObject& parent,
                                                            const std::string& spriteID) {
    BasicOverlayParticle* particle = BuildUnder(parent);
    particle->SetSprite(spriteID);
    return particle;
}

void BasicOverlayParticle::Initialise(AssetManager& assetManager) {
    _assetManager = &assetManager;
}

void BasicOverlayParticle::Awake() {
    _particleBehaviour = GetComponent<OverlayParticle>();
    _image = GetSceneObject().GetComponentInChildren<Engine::Image>(true);
}

BasicOverlayParticle& BasicOverlayParticle::SetSprite(const std::string& id) {
    // The request may finish after the image is destroyed, so the callback captures a handle
    // rather than the raw pointer or this.
    Engine::Handle<Engine::Image> image(_image);
    _assetManager->GetSpriteByIDAsync(id, [image](std::shared_ptr<const Engine::Sprite> sprite) {
        if (image) image->SetSprite(std::move(sprite));
    });
    return *this;
}

} // namespace Quillmere
