/*
 * Keeps one strip of tutorial text in step with the tutorial manager. Activations and completions
 * edit a queue of step ids, and the id at its front decides the text and the help topic. A change
 * on a visible strip runs as a chain: Hide slides it out, and the callback sets the new content
 * and calls Show. Slides and help resizing each record one routine, so a newer one stops the
 * older. FindParts has to run before a slide, because it records the resting position that both
 * slide targets are measured from.
 */
#include "tutorial/TutorialBanner.h"

#include <algorithm>

#include "core/data/DataManager.h"
#include "core/data/ItemIdResolver.h"
#include "core/data/TutorialData.h"
#include "core/services/PrioritizedStartManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/Easing.h"
#include "tutorial/TutorialInstructionManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/hud/RevealText.h"
#include "ui/hud/UITween.h"

namespace Quillmere {

void TutorialBanner::Initialize(TutorialInstructionManager& tutorialInstructionManager,
                                TutorialManager& tutorialManager, DataManager& dataManager,
                                PrioritizedStartManager& startManager) {
    _tutorialInstructionManager = &tutorialInstructionManager;
    _tutorialManager = &tutorialManager;
    _dataManager = &dataManager;
    // Dropping the old subscriptions first keeps a second call from handling each event twice.
    _subscriptions.clear();
    _subscriptions.push_back(tutorialInstructionManager.OnTutorialInstructionChanged.SubscribeScoped(
        [this](const std::string& id, const std::optional<std::string>& text) {
            HandleOnTutorialInstructionChanged(id, text);
        }));
    _subscriptions.push_back(tutorialManager.OnTutorialActivated.SubscribeScoped(
        [this](const TutorialData& step) { HandleOnTutorialActivated(step); }));
    _subscriptions.push_back(tutorialManager.OnTutorialComplete.SubscribeScoped(
        [this](const TutorialData& step) { HandleOnTutorialComplete(step); }));
    _subscriptions.push_back(
        tutorialManager.OnAllTutorialsComplete.SubscribeScoped([this] { HandleOnAllTutorialsComplete(); }));
    // The engine binds no calls from templates, so the help part's tap is bound here.
    if (Engine::SceneObject* help = GetSceneObject().FindChild(HelpPath))
        if (auto* button = help->GetComponent<Engine::Button>())
            _tapped = button->OnClick.SubscribeScoped([this] { OnBannerTapped(); });
    // The start runs with the last group, so the check for active steps in DoPrioritizedStart
    // comes after the starts of the earlier groups.
    startManager.RegisterForInitWithPriority(*this, StartOrder::SoLast);
}

// The subscribed lambdas capture this, so they are released before the component goes away.
void TutorialBanner::OnDestroy() {
    _subscriptions.clear();
    _tapped.Reset();
}

// This is a plain function and not a coroutine: the check runs during the call, and an empty
// routine is returned.
Engine::Routine TutorialBanner::DoPrioritizedStart() {
    if (_tutorialManager->ActiveTutorials().empty()) GetSceneObject().SetActive(false);
    return {};
}

Engine::RectTransform& TutorialBanner::RectTransform() const {
    return Engine::RectTransform::Ensure(GetSceneObject());
}

// Looks the three parts up until all are present, then returns at once. The resting position is
// taken only while no part has been found yet; a later retry for a missing part must not record it
// again, since the strip may be off its place by then.
bool TutorialBanner::FindParts() {
    if (_text && _banner && _helpObject) return true;
    const bool first = !_text && !_banner && !_helpObject;
    Engine::SceneObject& self = GetSceneObject();
    if (Engine::SceneObject* text = self.FindChild(TextPath)) _text = text->GetComponent<RevealText>();
    _banner = self.FindChild(BannerPath);
    _helpObject = self.FindChild(HelpPath);
    if (first) {
        _onscreenPosition = RectTransform().GetAnchoredPosition();
        if (!_text || !_banner || !_helpObject)
            Engine::Log::Error(std::string("TutorialBanner: the banner needs \"") + TextPath +
                               "\" with a RevealText, \"" + BannerPath + "\" and \"" + HelpPath + "\"");
    }
    return _text && _banner && _helpObject;
}

// Without a text part the text is dropped; FindParts has already logged the missing part.
void TutorialBanner::SetText(const std::string& text) {
    FindParts();
    if (_text) _text->SetTextAndShow(text);
}

// Slides.

void TutorialBanner::Show(std::function<void()> onComplete) {
    Engine::Log::Info("TutorialBanner.Show");
    // Switching on comes before the slide, because Slide jumps straight to the end state on an
    // inactive banner.
    GetSceneObject().SetActive(true);
    FindParts();
    Slide(_onscreenPosition.x, std::move(onComplete));
}

void TutorialBanner::Hide(std::function<void()> onComplete) {
    Engine::Log::Info("TutorialBanner.Hide");
    FindParts();
    // The target is measured from the resting position, not from where the strip is now, so a Hide
    // during another slide still ends in the same place. With a resting x of 10 and a width of 300
    // it is -290.
    Slide(_onscreenPosition.x - RectTransform().GetSize().x, std::move(onComplete));
}

bool TutorialBanner::IsSliding() const {
    return _showHideRoutine && IsRunning(_showHideRoutine);
}

// The object goes off only when the slide has ended. A Show or Hide that starts before then drops
// this action, and the banner stays on.
void TutorialBanner::HideThenSwitchOff() {
    Hide([this] { GetSceneObject().SetActive(false); });
}

void TutorialBanner::Slide(float targetX, std::function<void()> onComplete) {
    StopRoutine(_showHideRoutine);
    _showHideRoutine = {};
    Engine::RectTransform& rect = RectTransform();
    // A routine that cannot wait a frame would end before it is recorded; the end state comes at once.
    if (TransitionDuration <= 0.0f || !IsActiveAndEnabled()) {
        rect.SetAnchoredPosition({targetX, rect.GetAnchoredPosition().y});
        if (onComplete) onComplete();
        return;
    }
    // The slide starts from the current x, so replacing a running slide causes no jump. It still
    // takes the full duration, however short the way left.
    _showHideRoutine = StartRoutine(DoSlide(rect.GetAnchoredPosition().x, targetX, std::move(onComplete)));
}

Engine::Routine TutorialBanner::DoSlide(float fromX, float targetX, std::function<void()> onComplete) {
    // Only x is animated; y is read again on each step, so a change of y made elsewhere during the
    // slide survives.
    co_await UITween::Run(TransitionDuration, &Easing::Quintic::InOut, [this, fromX, targetX](float k) {
        Engine::RectTransform& rect = RectTransform();
        rect.SetAnchoredPosition({UITween::Blend(fromX, targetX, k), rect.GetAnchoredPosition().y});
    });
    // The id is cleared before the callback because the callback may start the next slide.
    // Clearing it afterwards would lose the new routine's id, and leaving it set would make Slide
    // stop the routine that is still running this callback.
    _showHideRoutine = {};
    if (onComplete) onComplete();
}

// The help part.

void TutorialBanner::ShowHelpButton(FAQType faq) {
    // The topic is stored even when the parts are missing, so Faq() and a later tap report it.
    _faq = faq;
    if (!FindParts()) return;
    // The height is built from the two parts and not added to the current height, so repeated
    // calls do not grow the banner further. A strip of 120 with a help part of 60 gives 180.
    ResizeTo(Engine::RectTransform::Ensure(*_banner).GetSize().y +
             Engine::RectTransform::Ensure(*_helpObject).GetSize().y);
}

void TutorialBanner::HideHelpButton() {
    if (!FindParts()) return;
    ResizeTo(Engine::RectTransform::Ensure(*_banner).GetSize().y);
}

// Works like Slide, with its own routine id, so that unfolding and sliding can run at the same
// time without stopping each other.
void TutorialBanner::ResizeTo(float height) {
    StopRoutine(_helpAbscessTransition);
    _helpAbscessTransition = {};
    Engine::RectTransform& rect = RectTransform();
    if (HelpTransitionDuration <= 0.0f || !IsActiveAndEnabled()) {
        rect.SetSizeDelta({rect.GetSizeDelta().x, height});
        return;
    }
    _helpAbscessTransition = StartRoutine(DoResize(rect.GetSizeDelta().y, height));
}

Engine::Routine TutorialBanner::DoResize(float fromHeight, float toHeight) {
    co_await UITween::Run(HelpTransitionDuration, &Easing::Back::In, [this, fromHeight, toHeight](float k) {
        Engine::RectTransform& rect = RectTransform();
        rect.SetSizeDelta({rect.GetSizeDelta().x, UITween::Blend(fromHeight, toHeight, k)});
    });
    _helpAbscessTransition = {};
}

void TutorialBanner::UpdateHelpButtonVisibility(const TutorialData* step) {
    if (!step) {
        HideHelpButton();
        return;
    }
    const WorldStateRequirement& objectives = step->Objectives;
    // An item objective settles the matter alone: the advertising and harvest checks below are not
    // reached once a step has one.
    if (!objectives.Item.IsEmpty()) {
        if (ItemIdResolver::TryGetItemTypeFromID(objectives.Item.id) == ItemType::Furniture)
            ShowHelpButton(FAQType::Crafting);
        return;
    }
    if (!objectives.Advertising.empty()) {
        ShowHelpButton(FAQType::Advertising);
        return;
    }
    const QuantityTuple& happiness = step->Prerequisites.BirdAtHappinessStep;
    // A quant of 4 together with a harvest objective opens the reviews topic; a quant of 3, or no
    // harvest, falls through to folding.
    if (!happiness.IsEmpty() && happiness.quant == 4 && !objectives.Harvest.IsEmpty()) {
        ShowHelpButton(FAQType::Reviews);
        return;
    }
    HideHelpButton();
}

void TutorialBanner::OnBannerTapped() {
    OnTapped.Raise(*this, _faq);
}

// Events.

void TutorialBanner::HandleOnTutorialActivated(const TutorialData& step) {
    _tutorialQueue.push_back(step.id);
    // A switched-off banner has nothing to slide out, so it comes in with the new content
    // directly.
    if (!GetSceneObject().IsActiveSelf()) {
        Show();
        SetText(_tutorialInstructionManager->GetCurrentInstructionForTutorial(step));
        UpdateHelpButtonVisibility(&step);
        return;
    }
    // The id is copied because the callback can run after the slide, when the reference to the
    // step may be gone. This Hide also replaces a pending switch-off, so a step activated while
    // the banner leaves brings it back.
    Hide([this, id = step.id] {
        Show();
        // A new step takes the text only when it is first. With A shown and B activated the queue
        // is A, B: the strip slides out and back and still shows A.
        if (_tutorialQueue.empty() || _tutorialQueue.front() != id) return;
        if (const TutorialData* shown = _dataManager->GetTutorialDataByID(id)) {
            SetText(_tutorialInstructionManager->GetCurrentInstructionForTutorial(*shown));
            UpdateHelpButtonVisibility(shown);
        }
    });
}

void TutorialBanner::HandleOnTutorialComplete(const TutorialData& step) {
    if (auto found = std::find(_tutorialQueue.begin(), _tutorialQueue.end(), step.id);
        found != _tutorialQueue.end())
        _tutorialQueue.erase(found);
    // The manager's list, not the queue, decides whether the banner leaves.
    if (_tutorialManager->ActiveTutorials().empty()) {
        HideThenSwitchOff();
        return;
    }
    // Active steps exist here, so after realigning the queue is not empty and front() below is
    // valid.
    RealignQueue();
    const TutorialData* next = _dataManager->GetTutorialDataByID(_tutorialQueue.front());
    std::string text = next ? _tutorialInstructionManager->GetCurrentInstructionForTutorial(*next) : "";
    // The content changes while the strip is out of view. A step id without data gives an empty
    // text and a folded help part.
    Hide([this, next, text = std::move(text)] {
        SetText(text);
        UpdateHelpButtonVisibility(next);
        Show();
    });
}

void TutorialBanner::RealignQueue() {
    std::vector<std::string> active;
    for (const TutorialData* step : _tutorialManager->ActiveTutorials())
        active.push_back(step->id);
    // Order counts in the comparison: a queue of B, A against active steps A, B is replaced as
    // well.
    if (_tutorialQueue != active) _tutorialQueue = std::move(active);
}

void TutorialBanner::HandleOnTutorialInstructionChanged(const std::string& tutorialID,
                                                        const std::optional<std::string>& text) {
    // Only the first step's text is taken, and only while the strip is at rest.
    if (!text || _tutorialQueue.empty() || _tutorialQueue.front() != tutorialID || IsSliding()) return;
    SetText(*text);
}

void TutorialBanner::HandleOnAllTutorialsComplete() {
    // May follow the Hide of the last completion. That slide is then replaced by one with the same
    // action, so the object still ends switched off.
    HideThenSwitchOff();
}

} // namespace Quillmere
