/*
 * Decides which speaker reacts when one of three book panels shows, and picks quip texts on
 * request. Initialize subscribes to each panel's showing event, and all three go through
 * DrawSpeaker with their own pair of events.
 */
#include "ui/framework/QuipManager.h"

#include <algorithm>
#include <vector>

#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "engine/base/Random.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/ReviewBookPanel.h"

namespace Quillmere {

void QuipManager::Initialize(DataManager& dataManager, ReviewBookPanel& reviewBookPanel, Guestbook& guestBook,
                             FAQBookPanel& faqBookPanel) {
    _dataManager = &dataManager;
    _reviewBookShowing = reviewBookPanel.OnShowing().SubscribeScoped(
        [this] { DrawSpeaker(ReviewBookPanelMango, ReviewBookPanelPepper); });
    _guestBookShowing = guestBook.OnShowing().SubscribeScoped(
        [this] { DrawSpeaker(GalleryShowingMango, GalleryShowingPepper); });
    _faqBookShowing = faqBookPanel.OnShowing().SubscribeScoped(
        [this] { DrawSpeaker(FAQBookPanelMango, FAQBookPanelPepper); });
}

void QuipManager::DrawSpeaker(Engine::Event<>& mango, Engine::Event<>& pepper) {
    // Of the three results, 2 raises mango, 1 raises pepper and 0 raises neither, so a panel can
    // open without a remark.
    random = std::clamp(Engine::Random::Range(0, 3), 0, 2);
    if (random == 2)
        mango.Raise();
    else if (random == 1)
        pepper.Raise();
}

std::optional<std::string> QuipManager::GetRandomQuip(QuippableActivity activity,
                                                      PersonalityType personality) const {
    // Pointers into the data manager's quips, used only within this call, so no quip is copied
    // while filtering.
    std::vector<const QuipData*> matching;
    for (const QuipData& quip : _dataManager->GetQuips()) {
        const auto& activities = quip.QuippableActivities;
        const auto& personalities = quip.PersonalityTypes;
        if (std::find(activities.begin(), activities.end(), activity) != activities.end() &&
            std::find(personalities.begin(), personalities.end(), personality) != personalities.end())
            matching.push_back(&quip);
    }
    if (matching.empty()) return std::nullopt;
    const int last = static_cast<int>(matching.size()) - 1;
    // With three matches last is 2, and the clamp keeps the index within 0 to 2. The empty case
    // has already returned, so last is never negative.
    const QuipData& quip = *matching[std::clamp(Engine::Random::Range(0, last + 1), 0, last)];
    return localisationManager->GetStringByID(quip.Text);
}

} // namespace Quillmere
