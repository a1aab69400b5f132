#pragma once
// One bird slot of the campaign popup: the bird's silhouette, and its picture once the player has
// discovered it.

#include <memory>

#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Quillmere {

class BirdElement : public Engine::Component {
public:
    static constexpr const char* SilhouettePath = "Silhouette";
    static constexpr const char* BirdImagePath = "BirdImage";

    // Shows the slot.
    void SetElements(std::shared_ptr<const Engine::Sprite> silhouette,
                     std::shared_ptr<const Engine::Sprite> birdImage, bool isDiscovered);
    void SetActive(bool active);

protected:
    void Awake() override { FindImages(); }

private:
    void FindImages();

    Engine::Image* _silhouette = nullptr;
    Engine::Image* _birdImage = nullptr;
};

} // namespace Quillmere
