#pragma once
// A minigame panel for the tests: initialised on its first frame, it reports the result its scene
// gives it as soon as it has grown in; queued, it waits its turn in the popup queue as the cleaning
// puzzle does.

#include "engine/scene/ComponentRegistry.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/PopUpManager.h"
#include "world/minigames/MinigameBase.h"

namespace WorldTests {

class ScriptedMinigame : public Quillmere::MinigameBase {
public:
    enum Result { None = 0, Win = 1, Lose = 2, WinThenLose = 3 };

    static void Register(Engine::ComponentRegistry& registry) {
        registry.Register<ScriptedMinigame>("ScriptedMinigame")
            .Property<int>("result", &ScriptedMinigame::result)
            .Property<bool>("queued", &ScriptedMinigame::queued)
            .Property<float>("TransitionTime", &ScriptedMinigame::TransitionTime)
            .Property<bool>("showBlocker", &ScriptedMinigame::showBlocker);
    }
    // {"scene": name, ...}: one panel with the given result, over a canvas.
    static std::string SceneText(const std::string& name, Result scripted, bool queuedShow) {
        return R"({"scene": ")" + name + R"(", "objects": [{"name": "ScriptedMinigame",
            "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas"}, {"type": "ScriptedMinigame", "properties": {"result": )" +
               std::to_string(scripted) + R"(, "queued": )" + (queuedShow ? "true" : "false") +
               R"(, "TransitionTime": 0.5, "showBlocker": false}}],
            "children": [{"name": "Panel", "transform": {"type": "RectTransform"}}]}]})";
    }

    int result = None;
    bool queued = false;
    int shows = 0;

    void Show(bool blockerCanClose) override {
        if (!queued) {
            MinigameBase::Show(blockerCanClose);
            return;
        }
        AddPopUp();
    }
    void ConfigurePopUpData() override {
        _popUpData->id = "ScriptedMinigame";
        _popUpData->Priority = 2;
        _popUpData->SetPopUp(*this, Engine::Handle<Engine::HandleTarget>(this));
        _popUpData->ShowAction = [this](Quillmere::PopUpPriorityData::Continuation close) {
            _onCloseAction = std::move(close);
            MinigameBase::Show(true);
        };
    }

protected:
    void Start() override { SetInitialized(true); }
    void OnCreated() override {
        MinigameBase::OnCreated();
        _shown = OnShown().SubscribeScoped([this] {
            ++shows;
            if (result == Win || result == WinThenLose) GameFinished(true);
            if (result == Lose || result == WinThenLose) GameFinished(false);
        });
    }

private:
    Engine::Subscription _shown;
};

} // namespace WorldTests
