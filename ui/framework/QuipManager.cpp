#include "ui/framework/QuipManager.h"

#include <algorithm>
#include <vector>

#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "engine/base/Random.h"

namespace Quillmere {

void QuipManager::Initialize(DataManager& dataManager) {
    _dataManager = &dataManager;
}

std::optional<std::string> QuipManager::GetRandomQuip(QuippableActivity activity,
                                                      PersonalityType personality) const {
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
    const QuipData& quip = *matching[std::clamp(Engine::Random::Range(0, last + 1), 0, last)];
    return localisationManager->GetStringByID(quip.Text);
}

} // namespace Quillmere
