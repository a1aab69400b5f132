#pragma once
// One guest review in the review book: the guest's portrait, name, review title, message and date, its
// stars, how often the species has visited, and colours of their own for a five-star review.

#include <memory>
#include <vector>

#include "core/data/WorldObjectInstances.h"
#include "engine/base/Colour.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class LocalisationManager;
class PlayerManager;

class ReviewPanelElement : public Engine::Component {
public:
    static constexpr const char* PortraitPath = "Portrait/BirdImage";
    static constexpr const char* NamePath = "NamePlate/Name";
    static constexpr const char* ReviewCountPath = "NamePlate/ReviewCount";
    static constexpr const char* TitlePath = "Title";
    static constexpr const char* MessagePath = "Message";
    static constexpr const char* DatePath = "Date";
    static constexpr const char* BannerPath = "VIPRatingBanner";
    static constexpr const char* StarName = "RatingStar"; // every image below the banner so named
    static constexpr const char* ReviewCountOneKey = "REVIEW_COUNT_ONE";
    static constexpr const char* ReviewCountManyKey = "REVIEW_COUNT_MANY"; // "[0]": the count

    // From the template "ReviewPanel".
    class Factory : public Engine::PlaceholderFactory<ReviewPanelElement> {
    public:
        void Initialise(PlayerManager& playerManager);
        // A row filled from the review, under `parent` keeping its local placement.
        ReviewPanelElement* CreatePanel(Engine::Transform& parent,
                                        std::shared_ptr<const Engine::Sprite> birdSprite,
                                        const BirdReviewInstance& review);

    private:
        PlayerManager* _playerManager = nullptr;
    };

    // Editor-set colours of the background and the banner.
    Engine::Colour NON_FIVE_STAR_COLOR{211.0f / 255.0f, 218.0f / 255.0f, 163.0f / 255.0f, 1.0f};
    Engine::Colour FIVE_STAR_COLOR{241.0f / 255.0f, 228.0f / 255.0f, 146.0f / 255.0f, 1.0f};
    Engine::Colour NON_FIVE_STAR_BANNER_COLOR{174.0f / 255.0f, 185.0f / 255.0f, 52.0f / 255.0f, 1.0f};
    Engine::Colour FIVE_STAR_BANNER_COLOR{210.0f / 255.0f, 158.0f / 255.0f, 55.0f / 255.0f, 1.0f};

    void Initialise(LocalisationManager& localisationManager);
    void SetPlayerManager(PlayerManager& playerManager);
    // Star i (from 0, in hierarchy order) is on when i < the rating: a rating of n lights n stars.
    void ConfigureElements(std::shared_ptr<const Engine::Sprite> birdSprite,
                           const BirdReviewInstance& review);

    const std::vector<Engine::Image*>& Stars() const { return _stars; }

protected:
    void Awake() override { EnsureCreated(); }

private:
    void EnsureCreated();

    LocalisationManager* _localisationManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    Engine::Image* _portrait = nullptr;
    Engine::Text* _name = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Text* _message = nullptr;
    Engine::Text* _date = nullptr;
    Engine::Text* _reviewCount = nullptr;
    Engine::Image* _banner = nullptr;
    Engine::Image* _background = nullptr;
    std::vector<Engine::Image*> _stars;
    bool _created = false;
};

} // namespace Quillmere
