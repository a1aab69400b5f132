#pragma once
// One tile of the cleaning board: its own image carries the tile colour, the image of its first child
// the dirt or clean-line picture, which the enclosing cleaning panel chooses.

#include <optional>
#include <string>

#include "engine/base/Colour.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "world/minigames/GridCoordinate.h"

namespace Engine {
class Image;
}

namespace Quillmere {

class CleaningMinigame;

class CleaningCell : public Engine::Component {
public:
    // Pictures. Hide makes the picture fully transparent; ChangeSprite asks the enclosing panel for a
    // dirt (false) or clean-line (true) picture.
    void Hide();
    void ChangeSprite(bool clean);
    // `colour` in 0-255 channels.
    void SetColorForTile(Engine::Colour colour);

    // The picture image, and the id of the picture last asked for it: an answer for an older request
    // is dropped, so a late dirt picture never covers a clean line.
    Engine::Image* TopSpriteImage() const { return _topSpriteImage.Get(); }
    Engine::Image* TileImage() const { return _image.Get(); }
    const std::string& PictureId() const { return _pictureId; }
    void SetPictureId(std::string id) { _pictureId = std::move(id); }

    GridCoordinate Coordinate;
    bool Clean = false;
    std::optional<GridCoordinate> PrevConnection; // the tile wiped just before this one

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::Image> _image;
    Engine::Handle<Engine::Image> _topSpriteImage;
    Engine::Handle<CleaningMinigame> _cleaningMiniGame;
    std::string _pictureId;
};

} // namespace Quillmere
