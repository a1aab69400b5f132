/*
 * Maps step ids to their names and fills step records through chainable setters: each setter
 * replaces its field and returns the same step, so calls can follow one another. A step can also
 * describe itself as text and make a reduced copy.
 */
#include "tutorial/TutorialStep.h"

#include <array>

namespace Quillmere {

const char* ToString(TutorialStepID id) {
    // Indexed by the enumerator's value, so the order must match TutorialStepID: TapBirdAction is
    // 9 and stands tenth here.
    static constexpr std::array<const char*, 23> Names = {
        "WelcomeInfo",           "WaterTreeAction",     "OpenFoodMenuAction",   "TapFoodAction",
        "BuyFoodAction",         "PlaceFoodAction",     "CloseTreeMenuAction",  "AdvanceTimeInfo",
        "SeeBirdInfo",           "TapBirdAction",       "OpenCameraAction",     "AdjustCameraAction",
        "TakePhotoAction",       "TapBirdItemAction",   "BirdDetailInfo",       "BirdDetailInfo2",
        "CloseBirdDetailAction", "CloseBirdMenuAction", "TapBirdZoomOutAction", "TutorialCompleteInfo",
        "ARChoiceConfirmation",  "OpenSettingsAction",  "TurnOnARAction"};
    // A negative value turns into a huge unsigned index, so the one upper check rejects it too.
    const auto index = static_cast<std::size_t>(id);
    return index < Names.size() ? Names[index] : "";
}

TutorialStep& TutorialStep::SetPrerequisites(std::vector<TutorialStepID> prerequisites) {
    Prerequisites = std::move(prerequisites);
    return *this;
}

TutorialStep& TutorialStep::SetActivateAction(Action action) {
    ActivateAction = std::move(action);
    return *this;
}

TutorialStep& TutorialStep::SetCompleteAction(Action action) {
    CompleteAction = std::move(action);
    return *this;
}

TutorialStep& TutorialStep::SetCompleteOnLoadAction(Action action) {
    CompleteOnLoadAction = std::move(action);
    return *this;
}

std::string TutorialStep::ToString() const {
    // The qualifier reaches the free function, which the member of the same name hides.
    return std::string("Tutorial step: ") + Quillmere::ToString(ID);
}

TutorialStep TutorialStep::CloneForSerialise() const {
    TutorialStep clone(ID, Group);
    clone.IsStarted = IsStarted;
    clone.IsComplete = IsComplete;
    return clone;
}

} // namespace Quillmere
