#pragma once
// The set of loaded scenes, the active one, and the scene whose objects survive scene loads. Loading
// scenes by name (templates, asynchronous and additive loads, per-scene containers) is SceneManager's
// job, built on this.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Scene.h"

namespace Engine {

class SceneRegistry {
public:
    static SceneRegistry& Instance();

    // Scenes. New objects without a parent go to the active scene; there is always one (an empty
    // "Untitled" scene is made on demand).
    Scene& CreateScene(std::string name);
    Scene& GetActiveScene();
    void SetActiveScene(Scene& scene); // raises OnActiveSceneChanged(previous, next) when it changes
    Scene* FindScene(std::string_view name) const;
    std::vector<Scene*> GetLoadedScenes() const; // in load order; the survivor scene is not listed
    Scene& GetDontDestroyOnLoadScene();
    // Destroys the scene and all its objects now: OnDisable and OnDestroy run and handles test false
    // at once. Called inside a frame or a component callback, the memory is freed only at the (next)
    // frame's end, so that the code that asked (a routine or an Awake of a component in that scene,
    // say) may finish its step. The active scene passes to the first other loaded scene.
    void UnloadScene(Scene& scene);
    // Tests: unload everything, including the survivor scene.
    void Reset();
    // The frame loop, at the end of each frame: frees the scenes unloaded during the frame.
    void FreeUnloadedScenes();

    // The first component of type T among the loaded scenes (survivor scene last), and all of them in
    // that order (each scene's objects depth-first); inactive objects only when asked.
    template <class T> T* FindFirstComponent(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindComponentsInAllScenes(bool includeInactive = false) const;

    Event<Scene*, Scene*> OnActiveSceneChanged; // previous (may be null), next

private:
    void Discard(std::unique_ptr<Scene> scene);

    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<std::unique_ptr<Scene>> _unloaded; // torn down, freed at the frame's end
    std::unique_ptr<Scene> _survivors;
    Scene* _active = nullptr;
};

template <class T> T* SceneRegistry::FindFirstComponent(bool includeInactive) const {
    for (const auto& scene : _scenes) {
        if (T* found = scene->FindComponent<T>(includeInactive)) return found;
    }
    return _survivors ? _survivors->FindComponent<T>(includeInactive) : nullptr;
}

template <class T> std::vector<T*> SceneRegistry::FindComponentsInAllScenes(bool includeInactive) const {
    std::vector<T*> found;
    auto collect = [&](const Scene& scene) {
        for (SceneObject* root : scene.GetRootObjects()) {
            std::vector<T*> own = root->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), own.begin(), own.end());
        }
    };
    for (const auto& scene : _scenes)
        collect(*scene);
    if (_survivors) collect(*_survivors);
    return found;
}

} // namespace Engine
