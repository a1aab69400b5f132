#include "world/minigames/CleaningCell.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "world/minigames/CleaningMinigame.h"

namespace Quillmere {

void CleaningCell::Awake() {
    _cleaningMiniGame =
        Engine::Handle<CleaningMinigame>(GetSceneObject().GetComponentInParent<CleaningMinigame>(true));
    _image = Engine::Handle<Engine::Image>(GetComponent<Engine::Image>());
    if (Engine::SceneObject* child = GetSceneObject().GetChild(0))
        _topSpriteImage = Engine::Handle<Engine::Image>(child->GetComponent<Engine::Image>());
    PrevConnection.reset();
}

void CleaningCell::Hide() {
    if (Engine::Image* picture = _topSpriteImage.Get()) picture->SetColour({0.0f, 0.0f, 0.0f, 0.0f});
}

void CleaningCell::ChangeSprite(bool clean) {
    if (CleaningMinigame* minigame = _cleaningMiniGame.Get()) minigame->SetSpriteForTile(clean, *this);
}

void CleaningCell::SetColorForTile(Engine::Colour colour) {
    if (Engine::Image* image = _image.Get())
        image->SetColour({colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f});
}

} // namespace Quillmere
