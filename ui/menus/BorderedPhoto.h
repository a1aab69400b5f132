#pragma once
// A photo tile: the photo with its date below; a tap opens it in the photo view. The gallery's tiles
// keep the template's caption, the guestbook's show the date.

#include <memory>
#include <string>
#include <string_view>

#include "core/data/LocalSaveInstance.h"
#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Quillmere {

class PhotoInspection;

class BorderedPhoto : public Engine::Component {
public:
    static constexpr const char* PhotoPath = "Photo"; // searched at any depth
    static constexpr const char* TitlePath = "Title";
    static constexpr const char* UnknownDate = "--/--/--";

    // From the template "BorderedPhotoTemplate", holding its record.
    class Factory : public Engine::PlaceholderFactory<BorderedPhoto, std::shared_ptr<SavedPhotoInstance>> {};

    void Initialise(std::shared_ptr<SavedPhotoInstance> savedPhotoInstance, PhotoInspection& photoInspection);

    // With a file id the caption becomes the photo's date; a tap then opens the view on this sprite.
    void SetImage(std::shared_ptr<const Engine::Sprite> sprite, const std::string& fileID);
    void ShowPhoto(std::shared_ptr<const Engine::Sprite> sprite);

    // The UTC date "yyyy/MM/dd" of the second bracketed field of a full id, read as Unix seconds;
    // "--/--/--" when that field is missing, 0 or not a 32-bit number.
    static std::string CaptionOf(std::string_view fileID);

    const std::shared_ptr<SavedPhotoInstance>& SavedPhoto() const { return _savedPhotoInstance; }
    Engine::Image* MainImage() const { return _mainImage; }
    Engine::Text* Title() const { return _title; }

protected:
    void Awake() override { EnsureCreated(); }

private:
    void EnsureCreated();

    Engine::Image* _mainImage = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Button* _button = nullptr;
    std::shared_ptr<SavedPhotoInstance> _savedPhotoInstance;
    PhotoInspection* _photoInspection = nullptr;
    Engine::Subscription _tap;
    bool _created = false;
};

} // namespace Quillmere
