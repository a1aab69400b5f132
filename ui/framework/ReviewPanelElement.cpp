/*
 * Builds one review row and fills it from a BirdReviewInstance. The factory creates the row under
 * the given parent, hands it the player manager and then configures it, while the localisation
 * manager arrives through Initialise. The parts are looked up once by path, and each may be
 * absent, in which case its step is skipped. Both managers must be set before ConfigureElements,
 * which uses them without a check.
 */
#include "ui/framework/ReviewPanelElement.h"

#include <string>

#include "core/content/LocalisationManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {
namespace {

// Depth-first, in child order.
void CollectStars(Engine::SceneObject& object, std::vector<Engine::Image*>& stars) {
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        Engine::SceneObject& child = *object.GetChild(i);
        // An object with the star's name but no image is left out of the list. The search still
        // goes on below it, and below a star as well.
        if (child.GetName() == ReviewPanelElement::StarName) {
            if (auto* image = child.GetComponent<Engine::Image>()) stars.push_back(image);
        }
        CollectStars(child, stars);
    }
}

} // namespace

void ReviewPanelElement::Factory::Initialise(PlayerManager& playerManager) {
    _playerManager = &playerManager;
}

ReviewPanelElement* ReviewPanelElement::Factory::CreatePanel(Engine::Transform& parent,
                                                             std::shared_ptr<const Engine::Sprite> birdSprite,
                                                             const BirdReviewInstance& review) {
    ReviewPanelElement* row = BuildUnder(parent.GetSceneObject());
    // Must come before ConfigureElements, which reads the visit count through this pointer.
    row->SetPlayerManager(*_playerManager);
    row->ConfigureElements(std::move(birdSprite), review);
    return row;
}

void ReviewPanelElement::Initialise(LocalisationManager& localisationManager) {
    _localisationManager = &localisationManager;
}

void ReviewPanelElement::SetPlayerManager(PlayerManager& playerManager) {
    _playerManager = &playerManager;
}

// Runs from Awake or from ConfigureElements, whichever comes first. The flag matters for more than
// speed: a second pass would append the same stars to _stars again and spoil their indices.
void ReviewPanelElement::EnsureCreated() {
    if (_created) return;
    _created = true;
    Engine::SceneObject& self = GetSceneObject();
    _portrait = PanelPart<Engine::Image>(self, PortraitPath);
    _name = PanelPart<Engine::Text>(self, NamePath);
    _title = PanelPart<Engine::Text>(self, TitlePath);
    _message = PanelPart<Engine::Text>(self, MessagePath);
    _date = PanelPart<Engine::Text>(self, DatePath);
    _reviewCount = PanelPart<Engine::Text>(self, ReviewCountPath);
    _banner = PanelPart<Engine::Image>(self, BannerPath);
    _background = self.GetComponent<Engine::Image>();
    if (_banner) CollectStars(_banner->GetSceneObject(), _stars);
}

void ReviewPanelElement::ConfigureElements(std::shared_ptr<const Engine::Sprite> birdSprite,
                                           const BirdReviewInstance& review) {
    EnsureCreated();
    if (_portrait) _portrait->SetSprite(std::move(birdSprite));
    if (_title) _title->SetText(review.Title);
    if (_message) _message->SetText(review.Message);
    if (_date) _date->SetText(review.Date);
    if (_name) _name->SetText(review.Name);
    const std::int32_t visits = _playerManager->GetVisitCountByID(review.DataID);
    if (_reviewCount)
        _reviewCount->SetText(
            visits == 1 ? _localisationManager->GetStringByID(ReviewCountOneKey)
                        : _localisationManager->GetStringByID(ReviewCountManyKey, {std::to_string(visits)}));
    // A fraction lights one more star: 3.5 turns on stars 0 to 3, so four. Stars beyond the rating
    // are turned off, which lets a row be configured again.
    for (std::size_t i = 0; i < _stars.size(); ++i)
        _stars[i]->GetSceneObject().SetActive(static_cast<float>(i) < review.Rating);
    // Compared with the rating itself, not the lit stars: 4.5 lights five stars but keeps the
    // ordinary colours.
    const bool fiveStars = review.Rating >= 5.0f;
    if (_background) _background->SetColour(fiveStars ? FIVE_STAR_COLOR : NON_FIVE_STAR_COLOR);
    if (_banner) _banner->SetColour(fiveStars ? FIVE_STAR_BANNER_COLOR : NON_FIVE_STAR_BANNER_COLOR);
}

} // namespace Quillmere
