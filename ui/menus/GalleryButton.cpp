/*
 * Builds gallery tiles in one of two forms, chosen by the factory overload. Both overloads attach
 * the tile to its parent and bind the tap, then either set a finished photo or request a bird's
 * picture by id. The setters look up the template's parts themselves, once, so they work whether
 * or not Awake has run. Initialise must come before SetSilhouette, which uses the asset manager.
 */
#include "ui/menus/GalleryButton.h"

#include <utility>

#include "core/content/AssetManager.h"
#include "engine/base/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

GalleryButton* GalleryButton::Factory::Create(Engine::Transform& parent,
                                              std::shared_ptr<const Engine::Sprite> sprite,
                                              std::function<void()> onClickAction) {
    GalleryButton* tile = Build();
    tile->SetElements(parent, std::move(onClickAction));
    tile->SetPhoto(std::move(sprite));
    return tile;
}

GalleryButton* GalleryButton::Factory::Create(Engine::Transform& parent, const std::string& birdID,
                                              bool discovered, std::function<void()> onClickAction) {
    GalleryButton* tile = Build();
    tile->SetElements(parent, std::move(onClickAction));
    tile->SetSilhouette(birdID, discovered);
    return tile;
}

void GalleryButton::Initialise(AssetManager& assetManager) {
    _assetManager = &assetManager;
}

void GalleryButton::EnsureCreated() {
    if (_created) return;
    _created = true;
    Engine::SceneObject& self = GetSceneObject();
    _button = self.GetComponent<Engine::Button>();
    _photo = PanelPart<Engine::Image>(self, ImagePath);
    _silhouette = PanelObject(self, SilhouettePath);
    _silhouetteImage = PanelPart<Engine::Image>(self, SilhouetteImagePath);
    _silhouetteColour = PanelPart<Engine::Image>(self, SilhouetteColourPath);
    // The mask is on the same object as the silhouette image, so it is switched as a component:
    // switching the object off would hide the picture as well.
    _silhouetteMask = PanelPart<Engine::Mask>(self, SilhouetteImagePath);
    _questionMark = PanelObject(self, QuestionMarkPath);
}

void GalleryButton::SetElements(Engine::Transform& parent, std::function<void()> onClickAction) {
    EnsureCreated();
    // An empty action leaves the button unbound. Otherwise the subscription is held in _tap, so
    // the action stays bound only while the tile keeps it.
    if (_button && onClickAction) _tap = _button->OnClick.SubscribeScoped(std::move(onClickAction));
    GetSceneObject().SetParent(&parent.GetSceneObject(), false);
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void GalleryButton::SetPhoto(std::shared_ptr<const Engine::Sprite> sprite) {
    EnsureCreated();
    // The silhouette group, with its question mark, is hidden as a whole; its inner states are
    // left alone.
    if (_silhouette) _silhouette->SetActive(false);
    if (_photo) _photo->SetSprite(std::move(sprite));
}

void GalleryButton::SetSilhouette(const std::string& birdID, bool discovered) {
    EnsureCreated();
    // The request may finish after the tile is gone, hence the handle to the image instead of a
    // captured `this`.
    _assetManager->GetSpriteByIDAsync(birdID, [image = Engine::Handle<Engine::Image>(_silhouetteImage)](
                                                  std::shared_ptr<const Engine::Sprite> sprite) {
        if (image) image->SetSprite(std::move(sprite));
    });
    if (_silhouette) _silhouette->SetActive(true);
    SetDiscovered(discovered);
}

void GalleryButton::SetDiscovered(bool discovered) {
    EnsureCreated();
    // All three follow the same flag: when discovered is true they go off together and the bare
    // picture remains. No sprite is requested here, so a tile can change state later at little
    // cost.
    if (_questionMark) _questionMark->SetActive(!discovered);
    if (_silhouetteMask) _silhouetteMask->SetEnabled(!discovered);
    if (_silhouetteColour) _silhouetteColour->GetSceneObject().SetActive(!discovered);
}

} // namespace Quillmere
