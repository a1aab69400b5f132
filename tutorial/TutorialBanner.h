#pragma once
// The strip at the top of the chat column that shows the instruction of the tutorial step the player
// should attend to: a queue of the active steps in activation order, the first one shown. It slides
// out and back in when the shown step changes, and away (its object switched off) when no step is
// active. Below the strip a help part can unfold; tapping it asks for the help page of its topic.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/DataEnums.h"
#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class DataManager;
class PrioritizedStartManager;
class RevealText;
class TutorialInstructionManager;
class TutorialManager;
struct TutorialData;

class TutorialBanner : public Engine::Component, public IStartable {
public:
    // Scene contract: direct children of the banner's object.
    static constexpr const char* TextPath = "Banner/Text";
    static constexpr const char* BannerPath = "Banner";
    static constexpr const char* HelpPath = "FAQAbscess";

    float TransitionDuration = 0.5f;     // seconds of a slide
    float HelpTransitionDuration = 0.5f; // seconds of the help part's unfolding

    // Injected: hears the instructions and the tutorial's steps from now on, so that it is in time for
    // the activations of the tutorial's start; takes part in the ordered start last.
    void Initialize(TutorialInstructionManager& tutorialInstructionManager, TutorialManager& tutorialManager,
                    DataManager& dataManager, PrioritizedStartManager& startManager);
    // Switches the banner off when no step is active. Ends at once.
    Engine::Routine DoPrioritizedStart() override;

    // The banner's own rectangle; the chat column moves its lines one banner height lower while the
    // banner's object is on.
    Engine::RectTransform& RectTransform() const;

    // Slides. Show switches the object on and slides in; Hide slides out by the banner's width. A new
    // slide replaces the running one, whose action is dropped. A slide that cannot run (an inactive
    // banner, no duration) takes its end state at once and runs its action.
    void Show(std::function<void()> onComplete = {});
    void Hide(std::function<void()> onComplete = {});
    bool IsSliding() const;

    // The help part: unfolding grows the banner's height by the help part's height.
    void ShowHelpButton(FAQType faq);
    void HideHelpButton();
    // Crafting for a furniture item to make, advertising for a campaign, reviews for the first harvest
    // of a guest at its fourth happiness step, else folded (an item of another kind leaves it as it is).
    void UpdateHelpButtonVisibility(const TutorialData* step);
    FAQType Faq() const { return _faq; }

    // The help part's tap control calls this.
    void OnBannerTapped();

    // The tutorial's and the instructions' events.
    void HandleOnTutorialActivated(const TutorialData& step);
    void HandleOnTutorialComplete(const TutorialData& step);
    // Null keeps the text shown.
    void HandleOnTutorialInstructionChanged(const std::string& tutorialID,
                                            const std::optional<std::string>& text);
    void HandleOnAllTutorialsComplete();

    const std::vector<std::string>& Queue() const { return _tutorialQueue; }

    // Raised with the help part's topic when the help part is tapped.
    Engine::Event<TutorialBanner&, FAQType> OnTapped;

protected:
    void OnDestroy() override;

private:
    bool FindParts();
    void SetText(const std::string& text);
    void HideThenSwitchOff();
    void Slide(float targetX, std::function<void()> onComplete);
    Engine::Routine DoSlide(float fromX, float targetX, std::function<void()> onComplete);
    void ResizeTo(float height);
    Engine::Routine DoResize(float fromHeight, float toHeight);
    // When the queue has drifted from the active steps, it is taken again from them, in their order, so
    // that a completion always finds the next step while steps are active.
    void RealignQueue();

    TutorialInstructionManager* _tutorialInstructionManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    DataManager* _dataManager = nullptr;
    std::vector<Engine::Subscription> _subscriptions;
    Engine::Subscription _tapped;

    std::vector<std::string> _tutorialQueue; // activation order; the first is shown
    Engine::Handle<RevealText> _text;
    Engine::Handle<Engine::SceneObject> _banner;     // the strip without the help part
    Engine::Handle<Engine::SceneObject> _helpObject; // the help part
    Engine::Vec2 _onscreenPosition;
    FAQType _faq = FAQType::Crafting;
    Engine::RoutineId _showHideRoutine;
    Engine::RoutineId _helpAbscessTransition;
};

} // namespace Quillmere
