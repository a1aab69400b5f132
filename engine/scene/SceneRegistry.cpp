#include "engine/scene/SceneRegistry.h"

#include <algorithm>

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentDispatch.h"

namespace Engine {

SceneRegistry& SceneRegistry::Instance() {
    // Never destroyed: component callbacks must not run during static destruction. The application
    // calls Reset before it exits.
    static auto* registry = new SceneRegistry();
    return *registry;
}

Scene& SceneRegistry::CreateScene(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name)));
    Scene& scene = *_scenes.back();
    if (!_active) SetActiveScene(scene);
    return scene;
}

Scene& SceneRegistry::GetActiveScene() {
    if (!_active) return CreateScene("Untitled");
    return *_active;
}

void SceneRegistry::SetActiveScene(Scene& scene) {
    if (_active == &scene) return;
    Scene* previous = _active;
    _active = &scene;
    Time::MarkLevelLoaded();
    OnActiveSceneChanged.Raise(previous, &scene);
}

Scene* SceneRegistry::FindScene(std::string_view name) const {
    for (const auto& scene : _scenes) {
        if (scene->GetName() == name) return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneRegistry::GetLoadedScenes() const {
    std::vector<Scene*> scenes;
    scenes.reserve(_scenes.size());
    for (const auto& scene : _scenes)
        scenes.push_back(scene.get());
    return scenes;
}

Scene& SceneRegistry::GetDontDestroyOnLoadScene() {
    if (!_survivors) _survivors = std::make_unique<Scene>("DontDestroyOnLoad");
    return *_survivors;
}

void SceneRegistry::UnloadScene(Scene& scene) {
    if (&scene == _survivors.get()) {
        Discard(std::move(_survivors));
        return;
    }
    auto found =
        std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (found == _scenes.end()) return;
    std::unique_ptr<Scene> going = std::move(*found);
    _scenes.erase(found);
    if (_active == &scene) {
        // Pass the active scene on first, so that objects made during the teardown land in a live scene.
        _active = nullptr;
        if (!_scenes.empty()) _active = _scenes.front().get();
        if (_active) Time::MarkLevelLoaded();
        OnActiveSceneChanged.Raise(&scene, _active);
    }
    Discard(std::move(going));
}

void SceneRegistry::Discard(std::unique_ptr<Scene> scene) {
    // Freed here, tearing down on the way, unless code of the frame or a component of the scene may
    // still be running on it.
    if (!FrameLoop::IsInFrame() && !ComponentDispatch::IsInCallback()) return;
    scene->TearDownObjects();
    _unloaded.push_back(std::move(scene));
}

void SceneRegistry::FreeUnloadedScenes() {
    std::vector<std::unique_ptr<Scene>> unloaded = std::move(_unloaded);
    _unloaded.clear();
}

void SceneRegistry::Reset() {
    while (!_scenes.empty())
        UnloadScene(*_scenes.back());
    if (_survivors) UnloadScene(*_survivors);
    _active = nullptr;
    FreeUnloadedScenes();
}

} // namespace Engine
