/*
 * Turns a stored review into a queued popup and fills the panel when its turn comes.
 * HandleOnReview copies the review into _reviewToQueue, ConfigurePopUpData binds that copy to a
 * queue entry, and the entry's action runs ShowPanel, which copies it into _review, the one source
 * Refresh and its helpers read. Child parts are looked up once in OnCreated and may be null, so
 * their users test them first. Sprites and the star punch arrive later than the rest of the
 * contents.
 */
#include "ui/screens/VIPFeedbackPanel.h"

#include <cmath>

#include "core/content/AssetManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/effects/RayEffect.h"
#include "ui/framework/PanelPart.h"
#include "ui/framework/RewardProgress.h"
#include "ui/hud/ComplexProgressBar.h"
#include "world/managers/BirdReviewManager.h"

namespace Quillmere {
namespace {

// Rounds to the nearest whole star, halves away from zero: 4.4 counts as 4 and 4.5 as 5. The
// player's star count and the reward progress both use this, so they agree on the number.
std::int32_t Stars(float rating) {
    return static_cast<std::int32_t>(std::lround(rating));
}

void SetColour(Engine::Image* image, Engine::Colour colour) {
    if (image) image->SetColour(colour);
}

} // namespace

void VIPFeedbackPanel::Initialize(BirdReviewManager& vipReviewManager, AssetManager& assetManager,
                                  PlayerManager& playerManager) {
    _reviewManager = &vipReviewManager;
    _assetManager = &assetManager;
    _playerManager = &playerManager;
    _reviewed = vipReviewManager.OnReview.SubscribeScoped(
        [this](BirdReviewInstance& review) { HandleOnReview(review); });
}

void VIPFeedbackPanel::OnCreated() {
    PositionTransitionPanel::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    _banner = PanelPart<Engine::Image>(self, BannerPath);
    _containerBorder = PanelPart<Engine::Image>(self, ContainerBorderPath);
    _starRating = PanelPart<ComplexProgressBar>(self, StarRatingPath);
    Engine::SceneObject* mask = PanelObject(self, BackingMaskPath);
    // Without the mask every part below it stays null and the fill skips those parts; the banner,
    // border and star bar above are already found.
    if (!mask) return;
    _title = PanelPart<Engine::Text>(*mask, TitlePath);
    _dialogBorder = PanelPart<Engine::Image>(*mask, DialogBorderPath);
    _vipBadge = PanelObject(*mask, VIPBadgePath);
    _message = PanelPart<Engine::Text>(*mask, MessagePath);
    _signature = PanelPart<Engine::Text>(*mask, SignaturePath);
    _portraitBackground = PanelPart<Engine::Image>(*mask, PortraitBackgroundPath);
    _portrait = PanelPart<Engine::Image>(*mask, PortraitPath);
    _bubble = PanelPart<Engine::Image>(*mask, BubblePath);
    _bubbleImage = PanelPart<Engine::Image>(*mask, BubbleImagePath);
    _rays = PanelPart<RayEffect>(*mask, RaysPath);
    _rewardProgress = PanelPart<RewardProgress>(*mask, RewardProgressPath);
    _baseBacking = PanelPart<Engine::Image>(*mask, BaseBackingPath);
    _bonusBacking = PanelPart<Engine::Image>(*mask, BonusBackingPath);
    // The reward list is a child of its backing: rows are created in the list, while SizeBacking
    // widens the backing around them.
    if (_baseBacking)
        if (Engine::SceneObject* list = PanelObject(_baseBacking->GetSceneObject(), RewardListName))
            _baseList = &list->GetTransform();
    if (_bonusBacking)
        if (Engine::SceneObject* list = PanelObject(_bonusBacking->GetSceneObject(), RewardListName))
            _bonusList = &list->GetTransform();
}

const char* VIPFeedbackPanel::StingFor(float rating) {
    // Both limits are exclusive, so ratings of exactly 2.0 and 4.0 get the average sting. This
    // limit is separate from the 4.5 that decides the colours and the bubble: 4.2 has the great
    // sting but not the great look.
    if (rating > 4.0f) return "STING/Great_Rating";
    if (rating < 2.0f) return "STING/Terrible_Rating";
    return "STING/Average_Rating";
}

void VIPFeedbackPanel::HandleOnReview(BirdReviewInstance& review) {
    // Counted here, not at the showing: the world holds the stars from the review on.
    _playerManager->IncrementStarCountForID(review.DataID, Stars(review.Rating));
    // The popup keeps its own copy, so later changes to the stored review do not alter it. It must
    // be set before the entry is built, because ConfigurePopUpData reads it from this field.
    _reviewToQueue = std::make_shared<const BirdReviewInstance>(review);
    AddPopUp();
}

void VIPFeedbackPanel::ConfigurePopUpData() {
    // A fresh entry per review: each waits in the queue with the review it shows.
    _popUpData = std::make_shared<PopUpPriorityData>();
    _popUpData->id = PopUpID;
    _popUpData->Priority = PopUpPriority;
    _popUpData->SetPopUp(*this, this);
    // The shared pointer is captured by value. A later review replaces _reviewToQueue but leaves
    // the entries already waiting with their own reviews.
    _popUpData->ShowAction = [this, review = _reviewToQueue](PopUpPriorityData::Continuation next) {
        ShowPanel(review, std::move(next));
    };
    if (_reviewToQueue)
        _sounds->PlayAudioClipOneShot(StingFor(_reviewToQueue->Rating), AudioGlobalClipTypes::SFX);
}

void VIPFeedbackPanel::ShowPanel(std::shared_ptr<const BirdReviewInstance> review,
                                 std::function<void()> onCloseAction) {
    // A null review comes from Show(bool) when no reviews are stored. Running the continuation at
    // once keeps the popups behind this one from waiting on a panel that never opens.
    if (!review) {
        if (onCloseAction) onCloseAction();
        return;
    }
    _onCloseAction = std::move(onCloseAction);
    Show(*review);
}

void VIPFeedbackPanel::Show(const BirdReviewInstance& review) {
    _review = review;
    // The qualified call is needed: this class overrides Show(bool) to queue a popup, so an
    // unqualified call would put the review back in the queue instead of showing it.
    TransitionPanel::Show(true);
    Refresh();
}

void VIPFeedbackPanel::Show(bool /*blockerCanClose*/) {
    const auto& reviews = _reviewManager->BirdReviews();
    _reviewToQueue = reviews.empty() ? nullptr : std::make_shared<const BirdReviewInstance>(*reviews.back());
    AddPopUp();
}

void VIPFeedbackPanel::Hide() {
    if (_rays) _rays->StopEffect();
    TransitionPanel::Hide();
}

void VIPFeedbackPanel::Refresh() {
    EnsureCreated();
    if (_title) _title->SetText(_review.Title);
    if (_message) _message->SetText(_review.Message);
    if (_signature) _signature->SetText(_review.Name);
    // The bar takes a fraction of five stars, unrounded: a rating of 4.0 fills 0.8 and 4.5 fills
    // 0.9.
    if (_starRating) _starRating->SetFill(_review.Rating / 5.0f);
    // The template gives the portrait an image, so an arriving sprite always has a place to go.
    _assetManager->GetSpriteByIDAsync(_review.DataID,
                                      [portrait = Engine::Handle<Engine::Image>(_portrait)](auto sprite) {
                                          // The sprite may arrive after the image is gone, so the
                                          // handle is tested here and no raw pointer is captured.
                                          if (portrait && sprite) portrait->SetSprite(std::move(sprite));
                                      });
    // The panel is reused for each review and FillRewards only adds rows, so the previous review's
    // rows must go first.
    ClearRewards();
    if (_rewardProgress) _rewardProgress->SetBirdID(_review.DataID, Stars(_review.Rating));
    ApplyColours();
    const bool great = _review.Rating > 4.5f;
    FillRewards(_baseList, _review.BaseRewards, false);
    FillRewards(_bonusList, _review.BonusRewards, great);
    SizeBacking(_baseBacking, _review.BaseRewards.size());
    SizeBacking(_bonusBacking, _review.BonusRewards.size());
    if (_rays) _rays->StartEffect();
    StartRoutine(DoPunchStars());
}

void VIPFeedbackPanel::ApplyColours() {
    const bool great = _review.Rating > 4.5f;
    // VIP status is tested before the rating. A VIP rated 3.0 has vIBColor on dialog and frame;
    // another guest rated 4.6 has goodRatingColor on the dialog and normalColor on the frame. A
    // rating of exactly 4.5 is not great.
    const Engine::Colour dialog = _review.IsVIP ? vIBColor : great ? goodRatingColor : badRatingColor;
    const Engine::Colour frame = _review.IsVIP ? vIBColor : normalColor;
    SetColour(_dialogBorder, dialog);
    SetColour(_portraitBackground, dialog);
    SetColour(_containerBorder, frame);
    SetColour(_banner, frame);
    // Only the rating decides this colour, for VIPs too.
    SetColour(_bonusBacking, great ? goodRatingColor : NeutralBonusColour);
    if (_vipBadge) _vipBadge->SetActive(_review.IsVIP);
    if (!_bubble) return;
    // Set in both directions, because the bubble may still be hidden or shown from the previous
    // review.
    _bubble->GetSceneObject().SetActive(great);
    if (!great) return;
    _bubble->SetColour(_review.IsVIP ? LoveBubbleColour : SmileBubbleColour);
    _assetManager->GetSpriteByIDAsync(_review.IsVIP ? "LoveHeart" : "Smile",
                                      [picture = Engine::Handle<Engine::Image>(_bubbleImage)](auto sprite) {
                                          if (picture && sprite) picture->SetSprite(std::move(sprite));
                                      });
}

void VIPFeedbackPanel::ClearRewards() {
    if (_baseList) Tarnwick::Extensions::SceneObjectExtension::DestroyAllChildren(*_baseList);
    if (_bonusList) Tarnwick::Extensions::SceneObjectExtension::DestroyAllChildren(*_bonusList);
}

void VIPFeedbackPanel::FillRewards(Engine::Transform* list, const std::vector<QuantityTuple>& rewards,
                                   bool pulse) {
    if (!list) return;
    for (const QuantityTuple& reward : rewards) {
        QuantityTupleUI* row = _rewardRowFactory->Create(*list, reward);
        // Only the bonus rows of a great review ask for this; base rows are created without it.
        if (pulse) row->ScaleText();
    }
}

void VIPFeedbackPanel::SizeBacking(Engine::Image* backing, std::size_t rewards) {
    if (!backing) return;
    auto* rect = dynamic_cast<Engine::RectTransform*>(&backing->GetSceneObject().GetTransform());
    if (!rect) return;
    // Only the width changes: three rewards give 95 * 3 + 15 = 300, and an empty list still leaves
    // 15. The height is read back and kept.
    rect->SetSizeDelta({RewardWidth * static_cast<float>(rewards) + BackingMargin, rect->GetSizeDelta().y});
}

Engine::Routine VIPFeedbackPanel::DoPunchStars() {
    // Waits out the panel's transition time before the stars are punched.
    co_await Engine::WaitForSeconds{TransitionTime};
    if (_starRating) _starRating->PunchStars(false);
}

} // namespace Quillmere
