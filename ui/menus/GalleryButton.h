#pragma once
// A gallery tile in two forms: a photo, or a species' picture that shows as a question mark on a coloured
// silhouette until the species is discovered. Its factory is bound; nothing in the game makes one yet.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Mask;
class SceneObject;
class Sprite;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;

class GalleryButton : public Engine::Component {
public:
    static constexpr const char* ImagePath = "Image";
    static constexpr const char* SilhouettePath = "Silhouette";
    static constexpr const char* SilhouetteImagePath = "Silhouette/MaskImage";
    static constexpr const char* SilhouetteColourPath = "Silhouette/MaskImage/ColourImage";
    static constexpr const char* QuestionMarkPath = "Silhouette/QuestionMark";

    // From the template "GalleryButtonTemplate"; each tile is parented under `parent` at scale 1.
    class Factory : public Engine::PlaceholderFactory<GalleryButton> {
    public:
        GalleryButton* Create(Engine::Transform& parent, std::shared_ptr<const Engine::Sprite> sprite,
                              std::function<void()> onClickAction);
        GalleryButton* Create(Engine::Transform& parent, const std::string& birdID, bool discovered,
                              std::function<void()> onClickAction);
    };

    void Initialise(AssetManager& assetManager);

    void SetElements(Engine::Transform& parent, std::function<void()> onClickAction);
    void SetPhoto(std::shared_ptr<const Engine::Sprite> sprite);
    // The species' picture arrives later; the question mark, mask and colour show while undiscovered.
    void SetSilhouette(const std::string& birdID, bool discovered);
    void SetDiscovered(bool discovered);

    Engine::Image* Photo() const { return _photo; }
    Engine::Image* SilhouetteImage() const { return _silhouetteImage; }

protected:
    void Awake() override { EnsureCreated(); }

private:
    void EnsureCreated();

    Engine::Button* _button = nullptr;
    Engine::Image* _photo = nullptr;
    Engine::SceneObject* _silhouette = nullptr;
    Engine::Image* _silhouetteImage = nullptr;
    Engine::Image* _silhouetteColour = nullptr;
    Engine::Mask* _silhouetteMask = nullptr;
    Engine::SceneObject* _questionMark = nullptr;
    AssetManager* _assetManager = nullptr;
    Engine::Subscription _tap; // ends with the tile
    bool _created = false;
};

} // namespace Quillmere
