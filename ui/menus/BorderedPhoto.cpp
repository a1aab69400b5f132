/*
 * Shows a saved photo with a date caption and opens the inspection screen when it is tapped.
 * Initialise supplies the saved record and the screen; SetImage finds the parts on first use, sets
 * the caption and picture, and ties the tap to that same sprite. The caption is worked out from
 * the bracketed fields of the file id alone.
 */
#include "ui/menus/BorderedPhoto.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/framework/PanelPart.h"
#include "ui/screens/PhotoInspection.h"

namespace Quillmere {

void BorderedPhoto::Initialise(std::shared_ptr<SavedPhotoInstance> savedPhotoInstance,
                               PhotoInspection& photoInspection) {
    _savedPhotoInstance = std::move(savedPhotoInstance);
    _photoInspection = &photoInspection;
}

void BorderedPhoto::EnsureCreated() {
    if (_created) return;
    // Set before the search, so a missing part is logged once and not at each SetImage.
    _created = true;
    Engine::SceneObject& self = GetSceneObject();
    _mainImage = Tarnwick::Extensions::SceneObjectExtension::SearchForNamedChild<Engine::Image>(
        self.GetTransform(), PhotoPath, true);
    if (!_mainImage) Engine::Log::Error(self.GetName() + " has no \"" + PhotoPath + "\" image");
    _title = PanelPart<Engine::Text>(self, TitlePath);
    _button = self.GetComponent<Engine::Button>();
    if (!_button) Engine::Log::Error(self.GetName() + " has no button");
}

void BorderedPhoto::SetImage(std::shared_ptr<const Engine::Sprite> sprite, const std::string& fileID) {
    EnsureCreated();
    // An empty id leaves the title as it was.
    if (!fileID.empty() && _title) _title->SetText(CaptionOf(fileID));
    if (_mainImage) _mainImage->SetSprite(sprite);
    // The callback shares ownership of the sprite, which keeps it alive for a later tap. Assigning
    // to _tap drops the previous listener, so a reused frame opens just its latest photo.
    if (_button) _tap = _button->OnClick.SubscribeScoped([this, sprite] { ShowPhoto(sprite); });
}

void BorderedPhoto::ShowPhoto(std::shared_ptr<const Engine::Sprite> sprite) {
    if (_photoInspection) _photoInspection->Show(_savedPhotoInstance, std::move(sprite));
}

// The second field is read as seconds since the start of 1970: "photo[3][86400]" has the fields
// "3" and "86400" and gives "1970/01/02".
std::string BorderedPhoto::CaptionOf(std::string_view fileID) {
    std::vector<std::string_view> fields;
    // The search resumes just after the last opening bracket, not after its closing one, so
    // "[a[b]]" yields "a[b" and then "b". An opening bracket that is not closed ends the search.
    for (std::size_t open = fileID.find('['); open != std::string_view::npos;
         open = fileID.find('[', open + 1)) {
        const std::size_t close = fileID.find(']', open + 1);
        if (close == std::string_view::npos) break;
        fields.push_back(fileID.substr(open + 1, close - open - 1));
    }
    if (fields.size() < 2) return UnknownDate;
    const std::string_view seconds = fields[1];
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
    // The whole field has to be a number that fits 32 bits. "12x", an empty field, an overflowing
    // value and 0 all give the unknown date.
    if (error != std::errc() || end != seconds.data() + seconds.size() || value == 0) return UnknownDate;
    // Rounds down to whole days in UTC, so the caption can differ from the local date near
    // midnight.
    const std::chrono::year_month_day date{
        std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{value}})};
    // Seconds in 32 bits stay within the years 1901 to 2038, so the text takes ten characters and
    // its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d/%02u/%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

} // namespace Quillmere
