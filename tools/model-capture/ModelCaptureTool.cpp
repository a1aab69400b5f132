/*
 * Builds what the capture scene needs, loads the scene and hands out its parts. Construction
 * readies the component types and the template loader; Start then fills a project container, names
 * the scene's installer and loads the scene. The accessors keep no pointers: they look the scene
 * up in the global registry at each call and throw std::logic_error when it is not there. Teardown
 * follows a fixed order, because the scene manager is built on the project container and the
 * loader.
 */
#include "tools/model-capture/ModelCaptureTool.h"

#include <stdexcept>

#include "app/GameComposition.h"
#include "core/startup/SplashScreenLoader.h"
#include "engine/base/Log.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"
#include "interaction/modelcapture/ModelCaptureInput.h"
#include "interaction/modelcapture/ModelCaptureInstaller.h"
#include "interaction/modelcapture/ModelCaptureManager.h"
#include "interaction/modelcapture/SubjectIdentifier.h"
#include "world/managers/AccessoryTemplates.h"

namespace Quillmere::ModelCapture {

ModelCaptureTool::ModelCaptureTool(const std::filesystem::path& assetsFolder) {
    // The registry is filled before the loader is built on it. It is also declared before
    // _templates, so it is destroyed after the loader.
    GameComposition::RegisterComponentTypes(_registry, assetsFolder);
    _templates = std::make_unique<Engine::TemplateLoader>(_registry, assetsFolder / "templates",
                                                          assetsFolder / "scenes");
}

ModelCaptureTool::~ModelCaptureTool() {
    // The scene manager was given references to the project container and the loader, so it goes
    // while both still exist. The HTTP client is let go only after the container it was bound in.
    _scenes.reset();
    Engine::SceneRegistry::Instance().Reset(); // the survivors of scene loads go before their container
    _project.reset();
    _http.reset();
    Engine::MainThreadQueue::Main().Discard(); // replies posted for owners that are gone
}

bool ModelCaptureTool::Start(const std::string& subjectID) {
    _project = std::make_unique<Engine::Container>("Project");
    _project->SetTemplateLoader(*_templates);
    _scenes = std::make_unique<Engine::SceneManager>(*_templates, *_project);
    Engine::Container& c = *_project;
    // The bound services are members of this tool, so they have to outlive the container; the
    // destructor ends the container first.
    c.BindInstance<Engine::IHttpClient>(*_http);
    c.BindInstance<Engine::IAudioEngine>(_audio);
    c.BindInstance<IVolumeSettings>(_volumes);
    c.BindInstance<IDataBlobSource>(_data);
    // Each name is the template folder followed by the accessory's id. The loader is passed as a
    // plain pointer and stays owned by the tool.
    AccessoryTemplates accessories{_templates.get(), {}};
    for (const char* id : AccessoryTemplates::GameAccessoryIDs)
        accessories.names.push_back(std::string(AccessoryTemplates::Folder) + id);
    c.BindValue(std::move(accessories)).WithId("AccessoryTemplates");
    c.BindFromTemplate<SplashScreenLoader>("BackgroundCanvas").WithObjectName("BackgroundCanvas");
    c.BindInstance(*_scenes);
    // Has to come before LoadScene below, which builds the scene with these bindings.
    _scenes->SetInstallers(ModelCaptureInstaller::SceneName, {&ModelCaptureInstaller::InstallBindings});
    try {
        _project->Start();
        // A null scene and a std::exception both end as a logged false. The container and the
        // scene manager then stay as they are until the destructor.
        Engine::Scene* scene = _scenes->LoadScene(ModelCaptureInstaller::SceneName);
        if (!scene) {
            Engine::Log::Error(std::string("The scene ") + ModelCaptureInstaller::SceneName +
                               " cannot be built");
            return false;
        }
    } catch (const std::exception& error) { // a binding the scene asks for and nothing gives
        Engine::Log::Error(std::string("The scene ") + ModelCaptureInstaller::SceneName +
                           " cannot start: " + error.what());
        return false;
    }
    // Set before the scene's first frame, where the subject is shown.
    Subject().SubjectID = subjectID;
    return true;
}

Engine::Container& ModelCaptureTool::SceneContainer() const {
    Engine::Scene* scene = Engine::SceneRegistry::Instance().FindScene(ModelCaptureInstaller::SceneName);
    // With no scene found _scenes is not touched, which matters before Start, when it is still
    // null; the call then ends in the throw below.
    Engine::Container* container = scene ? _scenes->GetContainer(*scene) : nullptr;
    if (!container) throw std::logic_error("The model-capture scene is not loaded");
    return *container;
}

SubjectIdentifier& ModelCaptureTool::Subject() const {
    return SceneContainer().Resolve<SubjectIdentifier>();
}

ModelCaptureInput& ModelCaptureTool::Input() const {
    Engine::Scene* scene = Engine::SceneRegistry::Instance().FindScene(ModelCaptureInstaller::SceneName);
    // The input is a component inside the scene, so it is searched for there instead of being
    // resolved from the container like the other two parts.
    ModelCaptureInput* input = scene ? scene->FindComponent<ModelCaptureInput>(true) : nullptr;
    if (!input) throw std::logic_error("The model-capture scene has no ModelCaptureInput");
    return *input;
}

ModelCaptureManager& ModelCaptureTool::Captures() const {
    return SceneContainer().Resolve<ModelCaptureManager>();
}

} // namespace Quillmere::ModelCapture
