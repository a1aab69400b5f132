#pragma once
// The UI framework over the game's own templates: a project container with the blocker, the popup
// queue and the popup factories, and small popups of a test kind built on a canvas of their own.

#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "support/LogCapture.h"
#include "ui/UIBindings.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/ErrorPanel.h"
#include "ui/framework/GenericPopup.h"
#include "ui/framework/PopUpManager.h"
#include "ui/framework/ScaleTransitionPanel.h"

namespace FrameworkTests {

// A queued popup that shows with a blocker closing it on tap, and notes each show.
class QueuedPopup : public Quillmere::ScaleTransitionPanel {
public:
    int priority = 0;
    bool withShowAction = true;
    std::vector<std::string>* shows = nullptr;

    void ConfigurePopUpData() override {
        _popUpData->id = GetSceneObject().GetName();
        _popUpData->Priority = priority;
        _popUpData->SetPopUp(*this, this);
        _popUpData->ShowAction = nullptr;
        if (!withShowAction) return;
        _popUpData->ShowAction = [this](Quillmere::PopUpPriorityData::Continuation next) {
            if (shows) shows->push_back(GetSceneObject().GetName());
            _onCloseAction = std::move(next);
            Show(true);
        };
    }
};

class FrameworkFixture : public TestSupport::FrameFixture {
public: // the tables' cases drive it
    using FrameFixture::RunFrames;
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::UIRegistration::RegisterTypes(registry);
        Quillmere::UIBindings::RegisterComponents(registry);
        project.SetTemplateLoader(templates);
        project.BindFromTemplate<Quillmere::BlockerManager>("BlockerManager")
            .WithObjectName("BlockerManager");
        project.BindFromTemplate<Quillmere::PopUpManager>("PopUpManager").WithObjectName("PopUpManager");
        project.BindFactory<Quillmere::GenericPopup::Factory>("GenericPopup");
        project.BindFactory<Quillmere::ErrorPanel::Factory>("ErrorPanel").WithObjectName("ErrorPanel");
        project.Start();
    }

    Quillmere::BlockerManager& Blocker() { return project.Resolve<Quillmere::BlockerManager>(); }
    Quillmere::PopUpManager& PopUps() { return project.Resolve<Quillmere::PopUpManager>(); }
    float BlockerAlpha() { return Blocker().BlockerImage()->GetColour().a; }

    // A canvas of its own at `order`, overriding the sorting of any canvas above it.
    static Engine::Canvas& MakeCanvas(const std::string& name, int order,
                                      Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name, parent);
        Engine::RectTransform::Ensure(*object);
        auto* canvas = object->AddComponent<Engine::Canvas>();
        canvas->SetSortingOrder(order);
        canvas->SetOverrideSorting(true);
        return *canvas;
    }
    // A popup of kind T on a canvas of its own, with its "Panel", hidden, injected from the project.
    template <class T> T& MakePopup(const std::string& name, int order = 0) {
        Engine::SceneObject& root = MakeCanvas(name, order).GetSceneObject();
        Engine::SceneObject* panel = Engine::SceneObject::Create("Panel", &root);
        Engine::RectTransform::Ensure(*panel).SetLocalScale({0.0f, 0.0f, 0.0f});
        T* popup = root.AddComponent<T>();
        project.Inject(*popup);
        root.SetActive(false);
        return *popup;
    }

    TestSupport::LogCapture log; // first, so that it hears everything below
    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container project{"Project"};
};

} // namespace FrameworkTests
