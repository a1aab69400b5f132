#pragma once
// Loads object templates ("<templates>/<name>.json") and scenes ("<scenes>/<name>.json") once each and
// builds scene objects from them with the component registry. Names may contain folders
// ("Popups/GenericPopup") but never leave their folder. A template that cannot be read, parsed or
// built is logged and answered with nullptr; a failed build leaves nothing behind in the scene.
// A node may instantiate another template by name; a template that comes back to itself through such
// nodes is refused with the chain of names, and nothing of it is built.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/ObjectTemplate.h"

namespace Engine {

class ComponentRegistry;
class Scene;
class SceneObject;

class TemplateLoader {
public:
    TemplateLoader(ComponentRegistry& registry, std::filesystem::path templatesFolder,
                   std::filesystem::path scenesFolder);

    ComponentRegistry& GetRegistry() const { return *_registry; }

    // Files, cached by name.
    const ObjectTemplate* GetTemplate(std::string_view name);
    const ObjectTemplate* GetScene(std::string_view name);
    // Templates and scenes made in code (tests, generated content); they shadow files of the same name.
    void AddTemplate(std::string name, ObjectTemplate objectTemplate);
    void AddScene(std::string name, ObjectTemplate sceneTemplate);

    // Builds the template under `parent` (nullptr: a root of the active scene), named `objectName`
    // when one is given, active as the template says.
    SceneObject* Instantiate(std::string_view templateName, SceneObject* parent = nullptr,
                             std::string_view objectName = {});
    // The same, but held inactive so that its components can be injected before they wake; the caller
    // then calls SetActive(activeAfter). The object goes under `parent`, else into `scene`, else into
    // the active scene.
    SceneObject* InstantiateHeld(std::string_view templateName, Scene* scene, SceneObject* parent,
                                 std::string_view objectName, bool& activeAfter);
    // Builds a scene file's roots into `scene`, each held inactive; answers the roots with their
    // active flags, or false (nothing built) when the file cannot be used.
    bool BuildSceneHeld(const ObjectTemplate& sceneTemplate, Scene& scene,
                        std::vector<std::pair<SceneObject*, bool>>& roots);

private:
    const ObjectTemplate* Load(std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>>& cache,
                               const std::filesystem::path& folder, std::string_view name, bool scene);
    SceneObject* BuildHeld(const ObjectTemplate::Node& node, const std::string& source, Scene* scene,
                           SceneObject* parent, std::string_view objectName);
    // `including`: the templates being checked, outermost first, to refuse one that includes itself.
    bool Check(const ObjectTemplate::Node& node, const std::string& source, const std::string& path,
               std::vector<std::string>& including);
    void Fill(SceneObject& object, const ObjectTemplate::Node& node, const std::string& path);
    // The name and active flag a checked node builds with, its instanced template's when it gives none.
    std::string NameOf(const ObjectTemplate::Node& node);
    bool IsActive(const ObjectTemplate::Node& node);

    ComponentRegistry* _registry;
    std::filesystem::path _templatesFolder;
    std::filesystem::path _scenesFolder;
    std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> _templates;
    std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> _scenes;
};

} // namespace Engine
