#pragma once
// The popup that presents each new guest review once: portrait and mood, title, message and signature,
// five stars, the base and bonus rewards and the guest's star progress, with a sting by the rating.
// A review's stars are counted when it arrives, and each queued popup shows its own review, so reviews
// that come before a popup shows are each shown and counted once, and a restart keeps their stars.

#include <functional>
#include <memory>
#include <tuple>

#include "core/data/WorldObjectInstances.h"
#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/runtime/Routine.h"
#include "ui/effects/QuantityTupleUI.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Image;
class SceneObject;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class BirdReviewManager;
class ComplexProgressBar;
class LocalisationManager;
class PlayerManager;
class RayEffect;
class RewardProgress;

class VIPFeedbackPanel : public PositionTransitionPanel {
public:
    static constexpr const char* PopUpID = "VIPFeedbackPanel";
    static constexpr int PopUpPriority = 3;
    static constexpr const char* BackingMaskPath = "Panel/Container/BackingMask";
    // Below the backing mask.
    static constexpr const char* TitlePath = "Title";
    static constexpr const char* DialogBorderPath = "Dialog/Border";
    static constexpr const char* VIPBadgePath = "Dialog/VIB";
    static constexpr const char* MessagePath = "Dialog/Message";
    static constexpr const char* SignaturePath = "Dialog/Signature";
    static constexpr const char* PortraitBackgroundPath = "Portrait/Background";
    static constexpr const char* PortraitPath = "Portrait/Background/BirdImage";
    static constexpr const char* BubblePath = "Portrait/Bubble";
    static constexpr const char* BubbleImagePath = "Portrait/Bubble/Image";
    static constexpr const char* RaysPath = "Rays";
    static constexpr const char* RewardProgressPath = "RewardProgress";
    static constexpr const char* BaseBackingPath = "Rewards/Base";
    static constexpr const char* BonusBackingPath = "Rewards/Bonus";
    static constexpr const char* RewardListName = "Rewards"; // under each backing
    // Below the panel's own object.
    static constexpr const char* BannerPath = "Panel/Container/Banner";
    static constexpr const char* ContainerBorderPath = "Panel/Container/Border";
    static constexpr const char* StarRatingPath = "Panel/Container/StarRating";
    // Backing width: 95 a reward plus 15.
    static constexpr float RewardWidth = 95.0f;
    static constexpr float BackingMargin = 15.0f;

    // Editor-set colours.
    Engine::Colour goodRatingColor{236.0f / 255.0f, 212.0f / 255.0f, 118.0f / 255.0f, 1.0f};
    Engine::Colour badRatingColor{198.0f / 255.0f, 206.0f / 255.0f, 155.0f / 255.0f, 1.0f};
    Engine::Colour vIBColor{164.0f / 255.0f, 205.0f / 255.0f, 193.0f / 255.0f, 1.0f};
    Engine::Colour normalColor{178.0f / 255.0f, 200.0f / 255.0f, 92.0f / 255.0f, 1.0f};
    static constexpr Engine::Colour NeutralBonusColour{222.0f / 255.0f, 226.0f / 255.0f, 178.0f / 255.0f,
                                                       1.0f};
    static constexpr Engine::Colour LoveBubbleColour{224.0f / 255.0f, 159.0f / 255.0f, 128.0f / 255.0f, 1.0f};
    static constexpr Engine::Colour SmileBubbleColour{183.0f / 255.0f, 198.0f / 255.0f, 107.0f / 255.0f,
                                                      1.0f};

    // The base's collaborators, then the reward rows' factory, the texts and the stings' player.
    static auto InjectedFields() {
        return std::tuple_cat(TransitionPanel::InjectedFields(),
                              std::tuple{&VIPFeedbackPanel::_rewardRowFactory,
                                         &VIPFeedbackPanel::_localisationManager,
                                         &VIPFeedbackPanel::_sounds});
    }
    // Injected: listens to the stored reviews until the panel goes.
    void Initialize(BirdReviewManager& vipReviewManager, AssetManager& assetManager,
                    PlayerManager& playerManager);

    // A review stored: its stars are counted and a popup showing it is queued, its sting sounding now.
    void HandleOnReview(BirdReviewInstance& review);
    // The queue entry of the review about to be queued: a new entry each time.
    void ConfigurePopUpData() override;
    // The queue's show action: keeps the continuation and shows the review; without one the turn is
    // handed on at once.
    void ShowPanel(std::shared_ptr<const BirdReviewInstance> review, std::function<void()> onCloseAction);
    void Show(const BirdReviewInstance& review);
    // Queues the latest stored review instead of showing now.
    void Show(bool blockerCanClose) override;
    // Stops the rays, then hides.
    void Hide() override;
    void Refresh();

    const BirdReviewInstance& Review() const { return _review; }

    // The sting a rating earns.
    static const char* StingFor(float rating);

protected:
    void OnCreated() override;

private:
    void ClearRewards();
    void FillRewards(Engine::Transform* list, const std::vector<QuantityTuple>& rewards, bool pulse);
    static void SizeBacking(Engine::Image* backing, std::size_t rewards);
    void ApplyColours();
    Engine::Routine DoPunchStars();

    BirdReviewManager* _reviewManager = nullptr;
    AssetManager* _assetManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    QuantityTupleUI::Factory* _rewardRowFactory = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    AudioManager* _sounds = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Image* _dialogBorder = nullptr;
    Engine::SceneObject* _vipBadge = nullptr;
    Engine::Text* _message = nullptr;
    Engine::Text* _signature = nullptr;
    Engine::Image* _portraitBackground = nullptr;
    Engine::Image* _portrait = nullptr;
    Engine::Image* _bubble = nullptr;
    Engine::Image* _bubbleImage = nullptr;
    RayEffect* _rays = nullptr;
    RewardProgress* _rewardProgress = nullptr;
    Engine::Image* _baseBacking = nullptr;
    Engine::Image* _bonusBacking = nullptr;
    Engine::Transform* _baseList = nullptr;
    Engine::Transform* _bonusList = nullptr;
    Engine::Image* _banner = nullptr;
    Engine::Image* _containerBorder = nullptr;
    ComplexProgressBar* _starRating = nullptr;
    Engine::Subscription _reviewed;
    std::shared_ptr<const BirdReviewInstance> _reviewToQueue;
    BirdReviewInstance _review;
};

} // namespace Quillmere
