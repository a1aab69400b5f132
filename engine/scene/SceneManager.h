#pragma once
// Loads scenes by name from their files, singly or additively, at once or over frames, and gives each
// loaded scene a container filled by the installers registered for its name. A scene's container falls
// back to the container of the scene it was loaded over (the active scene when an additive load
// builds it), so a minigame over the main scene reaches the main scene's managers; a scene loaded
// singly falls back to the project container. Unloading a scene first unloads the scenes loaded over
// it, the latest first. Also ticks the containers every frame. Objects marked to survive scene loads
// (SceneObject::DontDestroyOnLoad, and whatever the project container builds) are never unloaded.
//
// A scene is built held inactive; then its container runs its installers and starts (eager bindings,
// injection of the scene's components, tick list); only then are its objects activated, so every
// component is injected before it wakes. Unloading destroys the scene's objects, then its container.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/di/Container.h"
#include "engine/scene/BuildSceneOrder.h"
#include "engine/scene/SceneRegistry.h"

namespace Engine {

class Scene;
class ObjectTemplate;
class TemplateLoader;

class SceneManager {
public:
    enum class LoadSceneMode { Single, Additive };
    using Installer = std::function<void(Container&)>;

    // An asynchronous load. Progress goes 0 -> 0.45 (file read) -> 0.9 (checked, ready) and waits at
    // 0.9 while activation is held back; once allowed, the next frame builds the scene and progress
    // is 1. A load that fails is done with no scene (the error is logged, nothing is unloaded).
    class LoadOperation {
    public:
        float GetProgress() const { return _progress; }
        bool IsDone() const { return _done; }
        bool GetAllowSceneActivation() const { return _allowActivation; }
        void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
        Scene* GetScene() const { return _scene.Get(); }
        const std::string& GetSceneName() const { return _name; }

        Event<> OnCompleted; // raised once when done, also when the load failed

    private:
        friend class SceneManager;
        std::string _name;
        LoadSceneMode _mode = LoadSceneMode::Single;
        float _progress = 0.0f;
        bool _allowActivation = true;
        bool _done = false;
        Handle<Scene> _scene;
    };

    // The project container must have started; it outlives this manager.
    SceneManager(TemplateLoader& templates, Container& project);
    ~SceneManager(); // unloads the scenes this manager loaded
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Installers run in the order given when a scene of that name is loaded.
    void SetInstallers(std::string sceneName, std::vector<Installer> installers);

    // Loading. Single mode replaces every loaded scene (survivors stay) and makes the new one active;
    // additive mode adds the scene and leaves the active one.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<LoadOperation> LoadSceneAsync(std::string_view name,
                                                  LoadSceneMode mode = LoadSceneMode::Single);
    // The build's scenes in order (none until set). Loads at once, singly, the scene that follows the
    // active one there; without one, logs an error, loads nothing and answers null.
    void SetBuildOrder(BuildSceneOrder order) { _buildOrder = std::move(order); }
    const BuildSceneOrder& GetBuildOrder() const { return _buildOrder; }
    Scene* LoadSceneAfterActive();
    // Unloads the first loaded scene of that name on the next frame, then calls `onCompleted`. An
    // unknown name is logged and the callback is not called.
    void UnloadSceneAsync(std::string_view name, std::function<void()> onCompleted = {});

    // Lookups.
    Container* GetContainer(const Scene& scene) const;
    Container& GetProjectContainer() const { return *_project; }
    template <class T> T* FindFirstComponent(bool includeInactive = false) const {
        return SceneRegistry::Instance().FindFirstComponent<T>(includeInactive);
    }
    template <class T> std::vector<T*> FindComponentsInAllScenes(bool includeInactive = false) const {
        return SceneRegistry::Instance().FindComponentsInAllScenes<T>(includeInactive);
    }

    // Raised with (previous, next) whenever the active scene changes.
    Event<Scene*, Scene*>& OnActiveSceneChanged;

private:
    struct Loaded {
        Handle<Scene> scene;
        std::unique_ptr<Container> container;
        Handle<Scene> over; // the scene it was loaded over, whose container it falls back to
    };
    struct PendingUnload {
        std::string name;
        std::function<void()> onCompleted;
    };

    const ObjectTemplate* ReadScene(std::string_view name) const;
    Scene* Activate(const ObjectTemplate& sceneTemplate, LoadSceneMode mode);
    void Unload(Scene& scene);
    void Finish(LoadOperation& operation, Scene* scene);
    // Per frame: loads and unloads advance at the scene-load stage (before the frame's Start calls);
    // after the components' Update, the project container and each scene's container tick in load order.
    void AdvanceLoads();
    void TickContainers();

    TemplateLoader* _templates;
    Container* _project;
    std::vector<std::pair<std::string, std::vector<Installer>>> _installers;
    BuildSceneOrder _buildOrder;
    std::vector<Loaded> _loaded; // load order
    std::vector<std::shared_ptr<LoadOperation>> _loads;
    std::vector<PendingUnload> _unloads;
    // Containers of scenes unloaded by a tick (a synchronous scene switch) live until the ticks end.
    bool _ticking = false;
    std::vector<std::unique_ptr<Container>> _retired;
    Subscription _loadHook;
    Subscription _tickHook;
};

} // namespace Engine
