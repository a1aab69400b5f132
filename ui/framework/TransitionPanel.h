#pragma once
// The base of every popup panel: shows the popup with an animated transition of its child "Panel"
// behind a modal blocker, raises OnShowing, OnShown, OnHiding and OnHidden around the transitions,
// and waits its turn in the popup queue as an IPopUp. The root object is active while the popup shows
// or animates, inactive once its hide transition has ended.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "core/services/AudioManager.h"
#include "engine/base/Event.h"
#include "engine/di/Optional.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "ui/framework/IPopUp.h"
#include "ui/framework/PopUpPriorityData.h"

namespace Engine {
class Canvas;
class RectTransform;
} // namespace Engine

namespace Quillmere {

class BlockerManager;
class PopUpManager;

class TransitionPanel : public Engine::Component, public IPopUp {
public:
    static constexpr const char* PanelPath = "Panel";

    // Project-wide popups have no audio manager: they close silently.
    static auto InjectedFields() {
        return std::tuple{&TransitionPanel::_blockerManager, &TransitionPanel::_popUpManager,
                          &TransitionPanel::_audioManager};
    }

    float TransitionTime = 1.0f; // seconds of the show and of the hide transition
    bool showBlocker = true;

    // Nothing while showing. With `blockerCanClose`, a tap on the blocker hides the popup.
    virtual void Show(bool blockerCanClose);
    // Nothing unless showing. Closes the blocker and hands the queue's turn on at once, then animates
    // out (when the object is active in the hierarchy).
    virtual void Hide();
    // The popup waits in the queue instead of showing now.
    void AddPopUp();

    bool IsActive() const override { return _showing; }
    // True from the start of Show to the start of Hide.
    bool Showing() const { return _showing; }
    void OnCloseAction() override;

    Engine::Event<>& OnShowing() { return _onShowing; }
    Engine::Event<>& OnShown() { return _onShown; }
    Engine::Event<>& OnHiding() { return _onHiding; }
    Engine::Event<>& OnHidden() { return _onHidden; }

    // The nearest canvas on the panel's object or above it, found once.
    Engine::Canvas* GetCanvas();
    const std::shared_ptr<PopUpPriorityData>& PopUpData() const { return _popUpData; }

protected:
    void Awake() override { EnsureCreated(); }
    // The creation step: finds "Panel". Subclasses run theirs after the base's.
    virtual void OnCreated();
    void EnsureCreated();

    virtual Engine::Routine DoShow(float transitionTime) = 0;
    virtual Engine::Routine DoHide(float transitionTime) = 0;
    // The motion runs as a routine of its own: stopping the sequence leaves it running to its end.
    virtual Engine::Routine DoShowWithEvent();
    virtual Engine::Routine DoHideWithEvent();

    Engine::RectTransform* PanelTransform() const { return _panelTransform; }

    std::function<void()> _onCloseAction; // the queue's continuation, run (and cleared) by Hide
    std::shared_ptr<PopUpPriorityData> _popUpData = std::make_shared<PopUpPriorityData>();

private:
    void StopTransition();

    BlockerManager* _blockerManager = nullptr;
    PopUpManager* _popUpManager = nullptr;
    Engine::Optional<AudioManager> _audioManager;
    Engine::RectTransform* _panelTransform = nullptr;
    Engine::Canvas* _canvas = nullptr;
    std::string _blockerID;
    Engine::RoutineId _transitioning;
    Engine::Event<> _onShowing, _onShown, _onHiding, _onHidden;
    bool _showing = false;
    bool _created = false;
};

} // namespace Quillmere
