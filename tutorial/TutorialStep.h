#pragma once
// A step record of an earlier, hand-coded tutorial: ids, groups, flags and optional actions. The data-driven
// tutorial (TutorialManager) neither creates nor reads it.

#include <functional>
#include <string>
#include <vector>

namespace Quillmere {

enum class TutorialStepID {
    WelcomeInfo = 0,
    WaterTreeAction = 1,
    OpenFoodMenuAction = 2,
    TapFoodAction = 3,
    BuyFoodAction = 4,
    PlaceFoodAction = 5,
    CloseTreeMenuAction = 6,
    AdvanceTimeInfo = 7,
    SeeBirdInfo = 8,
    TapBirdAction = 9,
    OpenCameraAction = 10,
    AdjustCameraAction = 11,
    TakePhotoAction = 12,
    TapBirdItemAction = 13,
    BirdDetailInfo = 14,
    BirdDetailInfo2 = 15,
    CloseBirdDetailAction = 16,
    CloseBirdMenuAction = 17,
    TapBirdZoomOutAction = 18,
    TutorialCompleteInfo = 19,
    ARChoiceConfirmation = 20,
    OpenSettingsAction = 21,
    TurnOnARAction = 22,
};

enum class TutorialStepGroupID {
    WelcomeGroup = 0,
    WaterTreeGroup = 1,
    PlaceFoodGroup = 2,
    AdvanceTimeGroup = 3,
    DiscoverBirdGroup = 4,
    ARConfirmationGroup = 5,
    CompleteTutorialGroup = 6,
    ARGroup = 7,
};

// The enumerator's name ("TapBirdAction"); "" for a value outside the list.
const char* ToString(TutorialStepID id);

class TutorialStep {
public:
    using Action = std::function<void()>;

    TutorialStep(TutorialStepID id, TutorialStepGroupID group) : ID(id), Group(group) {}

    TutorialStep& SetPrerequisites(std::vector<TutorialStepID> prerequisites);
    TutorialStep& SetActivateAction(Action action);
    TutorialStep& SetCompleteAction(Action action);
    TutorialStep& SetCompleteOnLoadAction(Action action);

    bool CheckCompleted() const { return true; }
    // "Tutorial step: {name of the id}".
    std::string ToString() const;
    // Id, group and the two flags; no prerequisites, no actions.
    TutorialStep CloneForSerialise() const;
    bool operator==(const TutorialStep& other) const { return ID == other.ID; }

    TutorialStepID ID;
    TutorialStepGroupID Group;
    bool IsStarted = false;
    bool IsComplete = false;
    std::vector<TutorialStepID> Prerequisites;
    Action ActivateAction;
    Action CompleteAction;
    Action CompleteOnLoadAction;
};

} // namespace Quillmere
