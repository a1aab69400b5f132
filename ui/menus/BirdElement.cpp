/*
 * Fills one bird slot with a silhouette and, for a discovered bird, a picture, finding its two
 * images by child path.
 */
#include "ui/menus/BirdElement.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Quillmere {

void BirdElement::FindImages() {
    if (Engine::SceneObject* silhouette = GetSceneObject().FindChild(SilhouettePath))
        _silhouette = silhouette->GetComponent<Engine::Image>();
    if (Engine::SceneObject* bird = GetSceneObject().FindChild(BirdImagePath))
        _birdImage = bird->GetComponent<Engine::Image>();
}

void BirdElement::SetElements(std::shared_ptr<const Engine::Sprite> silhouette,
                              std::shared_ptr<const Engine::Sprite> birdImage, bool isDiscovered) {
    SetActive(true);
    // Repeats the lookup if an image is still missing, so the slot can be filled before Awake has
    // found them.
    if (!_silhouette || !_birdImage) FindImages();
    if (_silhouette) _silhouette->SetSprite(std::move(silhouette));
    if (!_birdImage) return;
    // An undiscovered bird's picture object is switched off and its sprite is left unchanged.
    _birdImage->GetSceneObject().SetActive(isDiscovered);
    if (isDiscovered) _birdImage->SetSprite(std::move(birdImage));
}

void BirdElement::SetActive(bool active) {
    GetSceneObject().SetActive(active);
}

} // namespace Quillmere
