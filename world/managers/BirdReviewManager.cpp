/*
 * Turns a guest's check-out pay into a stored review. The harvest event from the bird registry
 * starts the work: CreateReview derives a star rating from happiness, draws a title and a message
 * that fit the rating and personality, sorts the rewards and fills in name and date. The finished
 * review goes to the world manager, which holds the list that BirdReviews hands out, and is then
 * announced through OnReview.
 */
#include "world/managers/BirdReviewManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/services/TimeManager.h"
#include "engine/base/Log.h"
#include "engine/runtime/LocalClock.h"
#include "shared/extensions/DateTimeExtensions.h"
#include "shared/extensions/ListExtensions.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void BirdReviewManager::Initialize(WorldManager& worldManager, BirdEntityManager& birdManager,
                                   DataManager& dataManager, LocalisationManager& localisationManager) {
    _worldManager = &worldManager;
    _dataManager = &dataManager;
    _localisationManager = &localisationManager;
    // The bird manager is not stored; this subscription is the only link to it.
    birdManager.OnBirdHarvest.Subscribe([this](BirdEntity& bird, const std::vector<QuantityTuple>& rewards) {
        HandleOnBirdHarvest(bird, rewards);
    });
}

// HappinessStep counts from zero, so a guest with three happiness items is reviewed only at step
// 2; harvests at steps 0 and 1 return early. The review is stored before OnReview, so listeners
// already find it in the list.
void BirdReviewManager::HandleOnBirdHarvest(BirdEntity& bird, const std::vector<QuantityTuple>& rewards) {
    // Only the check-out pay is raised while the last step is the current one.
    if (bird.Data.happinessItems.size() != static_cast<std::size_t>(bird.HappinessStep()) + 1) return;
    auto review = CreateReview(*bird.Instance, rewards);
    _worldManager->AddBirdReview(review);
    OnReview.Raise(*review);
}

// Each quarter of happiness adds a star: 0 gives 1, 0.6 gives floor(2.4) + 1 = 3, and 5 is reached
// only at a full 1.0.
std::int32_t BirdReviewManager::GetReviewQualityIndex(const BirdInstance& bird) {
    return static_cast<std::int32_t>(std::floor(bird.Happiness * 4.0f)) + 1;
}

std::string BirdReviewManager::GetReviewTitle(const BirdInstance& bird, std::int32_t quality) {
    return PickText(bird, quality, true);
}

std::string BirdReviewManager::GetReviewDescription(const BirdInstance& bird, std::int32_t quality) {
    return PickText(bird, quality, false);
}

// An entry must match the exact star count, the wanted kind of text and the personality; one of
// the matches is then drawn at random. With no match the text is empty and the review is still
// made.
std::string BirdReviewManager::PickText(const BirdInstance& bird, std::int32_t quality, bool title) {
    std::vector<const ReviewData*> matches;
    for (const ReviewData& entry : _dataManager->GetReviews()) {
        const auto& personalities = entry.PersonalityTypes;
        if (entry.Stars == quality && (title ? entry.IsTitle : entry.IsDescription) &&
            std::find(personalities.begin(), personalities.end(), bird.Personality) != personalities.end())
            matches.push_back(&entry);
    }
    if (matches.empty()) {
        Engine::Log::Warning(std::string("No review ") + (title ? "title" : "text") + " for personality " +
                             std::to_string(static_cast<int>(bird.Personality)) + " and " +
                             std::to_string(quality) + " stars: the review of " + bird.GetVIPOrDataID() +
                             " goes without");
        return "";
    }
    return _localisationManager->GetStringByID(
        Tarnwick::Extensions::ListExtensions::RandomItem(matches)->Text);
}

std::shared_ptr<BirdReviewInstance>
BirdReviewManager::CreateReview(const BirdInstance& bird, const std::vector<QuantityTuple>& rewards) {
    auto review = std::make_shared<BirdReviewInstance>();
    const std::int32_t quality = GetReviewQualityIndex(bird);
    review->Rating = static_cast<float>(quality);
    review->Title = GetReviewTitle(bird, quality);
    review->Message = GetReviewDescription(bird, quality);
    for (const QuantityTuple& reward : rewards) {
        // The first reward of each id is base pay and any later one with that id is a bonus.
        // Rewards of 10 A, 1 B and 5 A give base 10 A and 1 B, bonus 5 A.
        const bool seen = std::any_of(review->BaseRewards.begin(), review->BaseRewards.end(),
                                      [&](const QuantityTuple& base) { return base.id == reward.id; });
        (seen ? review->BonusRewards : review->BaseRewards).push_back(reward);
    }
    const VIPData* vip = bird.IsVIP() ? _dataManager->GetVIPItemDataByID(bird.VIPID) : nullptr;
    const BirdData* species = _dataManager->GetBirdDataByID(bird.DataID);
    // A VIP whose data is not found falls back to the species name, though the review below still
    // carries the VIP id. With neither found, Name is left unset.
    if (vip)
        review->Name = _localisationManager->GetStringByID(vip->name);
    else if (species)
        review->Name = _localisationManager->GetStringByID(species->name);
    review->Date = ReviewDate();
    review->DataID = bird.DataID;
    if (bird.IsVIP()) {
        review->IsVIP = true;
        review->DataID = bird.VIPID;
    }
    return review;
}

std::string BirdReviewManager::ReviewDate() {
    // The offset is added before the date is taken, so the day is the player's own: 23:30 UTC with
    // an offset of 3600 seconds becomes 00:30 and gives the next day's date.
    const std::int64_t now = TimeManager::GetCurrentTimeStamp();
    const std::chrono::local_seconds local{std::chrono::seconds(now + Engine::LocalClock::GetUtcOffset(now))};
    return Tarnwick::Extensions::DateTimeExtensions::ConvertDateTimeToDDMMYY(local);
}

// This is the world manager's own list by reference, so a caller's changes to it are changes to
// the stored reviews.
std::vector<std::shared_ptr<BirdReviewInstance>>& BirdReviewManager::BirdReviews() {
    return _worldManager->GetBirdReviews();
}

} // namespace Quillmere
