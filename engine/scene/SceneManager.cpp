/*
 * Turns a scene name into a live scene: the template is read, built with its roots held, given a
 * container, wired by the installers, and then woken. Immediate and asynchronous loads meet in
 * Activate, and unloads go through Unload, which keeps the list of loaded scenes in step with the
 * registry. Two frame hooks drive the rest: one advances queued loads and unloads, the other ticks
 * the containers. Callbacks may load or unload scenes along the way, so the loops work on copies,
 * handles or restarted iterators.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"

namespace Engine {
namespace {

// These are also the step marks AdvanceLoads compares against, so they must stay in rising order
// and below the 1 that a finished load reports.
constexpr float FileReadProgress = 0.45f;
constexpr float ReadyProgress = 0.9f;

} // namespace

SceneManager::SceneManager(TemplateLoader& templates, Container& project)
    : OnActiveSceneChanged(SceneRegistry::Instance().OnActiveSceneChanged), _templates(&templates),
      _project(&project) {
    // A loader the project container already has is kept.
    if (!project.GetTemplateLoader()) project.SetTemplateLoader(templates);
    _loadHook = FrameLoop::Register(FrameStage::SceneLoads, [this] { AdvanceLoads(); });
    _tickHook = FrameLoop::Register(FrameStage::Update, [this] { TickContainers(); });
}

SceneManager::~SceneManager() {
    // The hooks go first, so that no frame stage calls into a manager that is being taken apart.
    _loadHook.Reset();
    _tickHook.Reset();
    while (!_loaded.empty()) {
        // Unload erases the entry, and those of scenes loaded over it, so the loop ends. An entry
        // whose handle is already empty has no scene left to unload and is just dropped.
        if (Scene* scene = _loaded.back().scene.Get()) {
            Unload(*scene);
        } else {
            _loaded.pop_back();
        }
    }
}

// A second call for the same name replaces the whole list. The lists are read during activation,
// so a scene that is already loaded keeps the bindings it has.
void SceneManager::SetInstallers(std::string sceneName, std::vector<Installer> installers) {
    for (auto& [name, list] : _installers) {
        if (name == sceneName) {
            list = std::move(installers);
            return;
        }
    }
    _installers.emplace_back(std::move(sceneName), std::move(installers));
}

// ---- Loading ----

const ObjectTemplate* SceneManager::ReadScene(std::string_view name) const {
    const ObjectTemplate* sceneTemplate = _templates->GetScene(name);
    if (!sceneTemplate) Log::Error("Scene \"" + std::string(name) + "\" cannot be loaded");
    return sceneTemplate;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const ObjectTemplate* sceneTemplate = ReadScene(name);
    return sceneTemplate ? Activate(*sceneTemplate, mode) : nullptr;
}

Scene* SceneManager::LoadSceneAfterActive() {
    // The order is searched by the active scene's name, so a scene missing from the build order
    // has no successor, just like the last one.
    const std::string& active = SceneRegistry::Instance().GetActiveScene().GetName();
    const std::optional<std::string> next = _buildOrder.GetNameAfter(active);
    if (!next) {
        Log::Error("No scene follows \"" + active + "\" in the build's scene order");
        return nullptr;
    }
    return LoadScene(*next);
}

std::shared_ptr<SceneManager::LoadOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                                          LoadSceneMode mode) {
    // Nothing is read here, so a bad name shows up only when AdvanceLoads reaches the operation.
    // The caller can therefore subscribe to OnCompleted or hold back activation before the first
    // step.
    auto operation = std::make_shared<LoadOperation>();
    operation->_name = std::string(name);
    operation->_mode = mode;
    _loads.push_back(operation);
    return operation;
}

void SceneManager::UnloadSceneAsync(std::string_view name, std::function<void()> onCompleted) {
    _unloads.push_back({std::string(name), std::move(onCompleted)});
}

Scene* SceneManager::Activate(const ObjectTemplate& sceneTemplate, LoadSceneMode mode) {
    SceneRegistry& registry = SceneRegistry::Instance();
    // Handles, since unloading one scene may take others loaded over it.
    std::vector<Handle<Scene>> previous;
    Scene* over = nullptr;
    // The old scenes are collected before CreateScene, or the new scene would be in the list and
    // unload itself.
    if (mode == LoadSceneMode::Single) {
        for (Scene* old : registry.GetLoadedScenes())
            previous.emplace_back(old);
    } else if (!registry.GetLoadedScenes().empty()) {
        over = &registry.GetActiveScene();
    }
    // The active scene may have no container here, if this manager did not load it. The new scene
    // then falls back to the project container and depends on no other scene.
    Container* fallback = over ? GetContainer(*over) : nullptr;
    if (!fallback) over = nullptr;
    Scene& scene = registry.CreateScene(sceneTemplate.GetName());
    std::vector<std::pair<SceneObject*, bool>> roots;
    if (!_templates->BuildSceneHeld(sceneTemplate, scene, roots)) {
        // Nothing of the old scenes is lost when the new one cannot be built.
        Log::Error("Scene \"" + sceneTemplate.GetName() + "\" cannot be built");
        registry.UnloadScene(scene);
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        // The new scene becomes active before the old ones go, so the active scene is not among
        // those being unloaded.
        registry.SetActiveScene(scene);
        for (const Handle<Scene>& old : previous) {
            if (old) Unload(*old);
        }
    }

    auto container =
        std::make_unique<Container>(sceneTemplate.GetName(), fallback ? fallback : _project, &scene);
    Container& sceneContainer = *container;
    // The entry is added before the installers run, so GetContainer already finds the scene from
    // inside them. It also stays if the start fails, which lets Unload find the container later.
    // Installers may load further scenes and move the entries, but sceneContainer refers to the
    // heap object and stays valid.
    _loaded.push_back({Handle<Scene>(&scene), std::move(container), Handle<Scene>(over)});
    try {
        for (const auto& [name, installers] : _installers) {
            if (name != sceneTemplate.GetName()) continue;
            for (const auto& install : installers)
                install(sceneContainer);
        }
        sceneContainer.Start();
    } catch (const std::exception& error) {
        // A half-wired scene stays inactive: its components would wake without their collaborators.
        Log::Error("Scene \"" + sceneTemplate.GetName() +
                   "\" could not start its container: " + error.what());
        return &scene;
    }
    // Each root gets the active flag it was held back from. Waking one root can destroy a later
    // one, which is then left alone.
    for (auto& [root, active] : roots) {
        if (!root->IsDestroyed()) root->SetActive(active);
    }
    return &scene;
}

// ---- Unloading ----

void SceneManager::Unload(Scene& scene) {
    // The scenes loaded over this one go first, the latest first: their containers fall back to its one.
    for (auto dependent = _loaded.rbegin(); dependent != _loaded.rend();) {
        Scene* above = dependent->scene.Get();
        if (above && dependent->over.Get() == &scene) {
            Unload(*above);
            // The recursive call erased entries and invalidated the iterator, so the search starts
            // again from the newest. With B over A and C over B, unloading A recurses into B,
            // which first unloads C: the order is C, B, A.
            dependent = _loaded.rbegin();
        } else {
            ++dependent;
        }
    }
    auto found = std::find_if(_loaded.begin(), _loaded.end(),
                              [&](const Loaded& loaded) { return loaded.scene.Get() == &scene; });
    std::unique_ptr<Container> container;
    if (found != _loaded.end()) {
        // The container is taken out of its entry so that it outlives the objects torn down below.
        container = std::move(found->container);
        _loaded.erase(found);
    }
    // The scene's objects go first: their teardown may still call the managers.
    SceneRegistry::Instance().UnloadScene(scene);
    // During the tick pass this may be the very container whose Tick is running, so it is parked
    // until TickContainers is done.
    if (_ticking && container)
        _retired.push_back(std::move(container));
    else
        container.reset();
}

// ---- Frames ----

void SceneManager::Finish(LoadOperation& operation, Scene* scene) {
    operation._done = true;
    operation._scene = Handle<Scene>(scene);
    // A failed load keeps the progress it had reached, 0 for an unreadable file or 0.9 for a
    // failed build, so IsDone is the test for the end.
    if (scene) operation._progress = 1.0f;
    operation.OnCompleted.Raise();
}

void SceneManager::AdvanceLoads() {
    // Loads advance one step per frame; a load started during this pass waits for the next frame.
    std::vector<std::shared_ptr<LoadOperation>> loads = _loads;
    for (auto& operation : loads) {
        // With activation allowed, a load needs three passes: the first reads and sets 0.45, the
        // second sets 0.9, the third activates.
        if (operation->_progress < FileReadProgress) {
            if (ReadScene(operation->_name)) {
                operation->_progress = FileReadProgress;
            } else {
                Finish(*operation, nullptr);
            }
        } else if (operation->_progress < ReadyProgress) {
            operation->_progress = ReadyProgress;
        } else if (operation->_allowActivation) {
            Finish(*operation, Activate(*ReadScene(operation->_name), operation->_mode));
        }
    }
    // Done operations are erased from the live list rather than the list being replaced by the
    // copy, because completion callbacks may have queued new loads there.
    std::erase_if(_loads, [](const auto& operation) { return operation->_done; });

    // The queue is emptied before it is worked through, so an unload requested by a callback waits
    // for the next frame.
    std::vector<PendingUnload> unloads = std::move(_unloads);
    _unloads.clear();
    for (auto& unload : unloads) {
        // The name is resolved only now. Two requests for one name thus unload two scenes of that
        // name, or log an error for the second if there was just one.
        Scene* scene = SceneRegistry::Instance().FindScene(unload.name);
        if (!scene) {
            Log::Error("Scene \"" + unload.name + "\" is not loaded and cannot be unloaded");
            continue;
        }
        Unload(*scene);
        if (unload.onCompleted) unload.onCompleted();
    }
}

void SceneManager::TickContainers() {
    // The project ticks before the list is made: a scene it loads still ticks this frame, and one
    // it unloads is not in the list.
    _project->Tick();
    std::vector<Container*> containers;
    for (const auto& loaded : _loaded) {
        if (loaded.scene && loaded.container) containers.push_back(loaded.container.get());
    }
    _ticking = true;
    for (Container* container : containers) {
        // A container retired by an earlier tick in this pass is still allocated, so its pointer
        // can be compared, but it must not tick again. One that never started is skipped too.
        bool retired = std::any_of(_retired.begin(), _retired.end(),
                                   [container](const auto& gone) { return gone.get() == container; });
        if (!retired && container->IsStarted()) container->Tick();
    }
    _ticking = false;
    _retired.clear();
}

// Null for a scene this manager did not load; Activate relies on that to choose the project
// container.
Container* SceneManager::GetContainer(const Scene& scene) const {
    for (const auto& loaded : _loaded) {
        if (loaded.scene.Get() == &scene) return loaded.container.get();
    }
    return nullptr;
}

} // namespace Engine
