/*
 * Turns cached JSON templates into scene objects in two passes. Check first walks a node tree,
 * following the templates its nodes instantiate, and refuses unknown names and cycles; only then
 * does BuildHeld create the root and Fill populate it recursively. NameOf, IsActive and Fill
 * dereference templates and registry entries without testing them, so they may run only on nodes
 * that Check has passed. The built root stays inactive until a caller activates it, which lets
 * components receive their values before they wake. Failures are logged and come back as nullptr
 * or false.
 */
#include "engine/scene/TemplateLoader.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"

namespace Engine {

TemplateLoader::TemplateLoader(ComponentRegistry& registry, std::filesystem::path templatesFolder,
                               std::filesystem::path scenesFolder)
    : _registry(&registry), _templatesFolder(std::move(templatesFolder)),
      _scenesFolder(std::move(scenesFolder)) {}

// ---- Files ----

const ObjectTemplate* TemplateLoader::GetTemplate(std::string_view name) {
    return Load(_templates, _templatesFolder, name, false);
}

const ObjectTemplate* TemplateLoader::GetScene(std::string_view name) {
    return Load(_scenes, _scenesFolder, name, true);
}

void TemplateLoader::AddTemplate(std::string name, ObjectTemplate objectTemplate) {
    // Replaces an earlier entry of that name, a remembered failure included. The old template is
    // freed here, so pointers that GetTemplate gave out for it end with it.
    _templates[std::move(name)] = std::make_unique<ObjectTemplate>(std::move(objectTemplate));
}

void TemplateLoader::AddScene(std::string name, ObjectTemplate sceneTemplate) {
    _scenes[std::move(name)] = std::make_unique<ObjectTemplate>(std::move(sceneTemplate));
}

const ObjectTemplate*
TemplateLoader::Load(std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>>& cache,
                     const std::filesystem::path& folder, std::string_view name, bool scene) {
    // The entry may hold null, which means an earlier attempt failed; callers get that null
    // without another look at the disk.
    if (auto found = cache.find(name); found != cache.end()) return found->second.get();
    std::unique_ptr<ObjectTemplate> loaded;
    const std::string kind = scene ? "Scene" : "Template";
    auto path = Files::SafeJoin(folder, std::string(name) + ".json");
    if (!path) {
        Log::Error(kind + " name \"" + std::string(name) + "\" is not a name inside its folder");
    } else if (auto text = Files::ReadText(*path)) {
        auto parsed = scene ? ObjectTemplate::ParseScene(*text, path->string())
                            : ObjectTemplate::ParseTemplate(*text, path->string());
        // Text that does not parse leaves loaded null, which is then cached like a missing file.
        if (parsed) loaded = std::make_unique<ObjectTemplate>(std::move(*parsed));
    } else {
        Log::Error(kind + " \"" + std::string(name) + "\" not found at " + path->string());
    }
    // A failure is remembered too, so a missing file is reported once.
    return cache.emplace(std::string(name), std::move(loaded)).first->second.get();
}

// ---- Building ----

SceneObject* TemplateLoader::Instantiate(std::string_view templateName, SceneObject* parent,
                                         std::string_view objectName) {
    bool active = true;
    // Without a scene or parent, the object lands in the active scene. The root wakes only with
    // the SetActive below, once its whole subtree is filled.
    SceneObject* object = InstantiateHeld(templateName, nullptr, parent, objectName, active);
    if (object) object->SetActive(active);
    return object;
}

SceneObject* TemplateLoader::InstantiateHeld(std::string_view templateName, Scene* scene, SceneObject* parent,
                                             std::string_view objectName, bool& activeAfter) {
    const ObjectTemplate* found = GetTemplate(templateName);
    if (!found) return nullptr;
    const ObjectTemplate::Node& root = found->GetRoots().front();
    const std::string source = "\"" + std::string(templateName) + "\"";
    // The template counts as being included from the start, so a node inside it that names it
    // again is caught at once.
    std::vector<std::string> including{std::string(templateName)};
    if (!Check(root, source, found->GetName(), including)) return nullptr;
    SceneObject* object = BuildHeld(root, source, scene, parent, objectName);
    // Written only once the check has passed; when the template is missing or refused, the
    // caller's value stays as it was.
    activeAfter = IsActive(root);
    return object;
}

bool TemplateLoader::BuildSceneHeld(const ObjectTemplate& sceneTemplate, Scene& scene,
                                    std::vector<std::pair<SceneObject*, bool>>& roots) {
    const std::string source = "of scene \"" + sceneTemplate.GetName() + "\"";
    for (const auto& root : sceneTemplate.GetRoots()) {
        // Starts empty for each root, because a scene is not a template and cannot be included by
        // one.
        std::vector<std::string> including;
        if (!Check(root, source, root.name.empty() ? root.templateName : root.name, including)) return false;
    }
    std::vector<std::pair<SceneObject*, bool>> built;
    for (const auto& root : sceneTemplate.GetRoots()) {
        SceneObject* object = BuildHeld(root, source, &scene, nullptr, {});
        if (!object) {
            // The names have passed Check, so a failure here comes from a value that a setter
            // refused. The roots already built are destroyed so that no half scene remains.
            for (auto& [done, active] : built)
                SceneObject::Destroy(done);
            return false;
        }
        built.emplace_back(object, IsActive(root));
    }
    // The caller's list is touched only after every root has been built, so a false answer leaves
    // it unchanged.
    roots.insert(roots.end(), built.begin(), built.end());
    return true;
}

// Every type and property name is checked before anything is built, so a typo builds nothing.
bool TemplateLoader::Check(const ObjectTemplate::Node& node, const std::string& source,
                           const std::string& path, std::vector<std::string>& including) {
    auto fail = [&](const std::string& what) {
        Log::Error("Template " + source + ": " + path + ": " + what);
        return false;
    };
    if (!node.templateName.empty()) {
        const std::string& name = node.templateName;
        // The list holds the templates on the way down to this node. If A includes B and B
        // includes A, it is [A, B] when A turns up again, and the message reads "A -> B -> A".
        if (std::find(including.begin(), including.end(), name) != including.end()) {
            std::string chain;
            for (const std::string& step : including)
                chain += step + " -> ";
            return fail("template \"" + name + "\" includes itself (" + chain + name + ")");
        }
        const ObjectTemplate* used = GetTemplate(name);
        if (!used) return fail("the template \"" + name + "\" it instantiates cannot be used");
        including.push_back(name);
        const bool usable = Check(used->GetRoots().front(), source, path, including);
        // Taken off again on success and failure alike, so that two siblings may use the same
        // template; only nesting counts as a cycle.
        including.pop_back();
        return usable;
    }
    const auto& transform = node.transform;
    // A node without a transform type keeps the transform its object was created with. That one
    // has no registry entry to look properties up in, so giving it any is an error.
    if (transform.type.empty()) {
        if (!transform.properties.empty())
            return fail("the plain transform has no property \"" + transform.properties.begin().key() + "\"");
    } else if (const auto* entry = _registry->FindTransform(transform.type)) {
        for (const auto& [key, value] : transform.properties.items()) {
            if (!entry->properties.contains(key))
                return fail(transform.type + " has no property \"" + key + "\"");
        }
    } else {
        return fail("unknown transform type \"" + transform.type + "\"");
    }
    for (const auto& component : node.components) {
        const auto* entry = _registry->FindComponent(component.type);
        if (!entry) return fail("unknown component type \"" + component.type + "\"");
        for (const auto& [key, value] : component.properties.items()) {
            if (!entry->properties.contains(key))
                return fail(component.type + " has no property \"" + key + "\"");
        }
    }
    for (const auto& child : node.children) {
        // The path grows by one step per level, as in "Panel/Contents/Button", so that the log
        // points at the faulty node. An unnamed instance appears under its template's name.
        if (!Check(child, source, path + "/" + (child.name.empty() ? child.templateName : child.name),
                   including))
            return false;
    }
    return true;
}

std::string TemplateLoader::NameOf(const ObjectTemplate::Node& node) {
    const ObjectTemplate::Node* named = &node;
    // Follows unnamed instances from template to template until one gives a name. Check has made
    // sure that the templates exist and that the chain does not loop.
    while (named->name.empty())
        named = &GetTemplate(named->templateName)->GetRoots().front();
    return named->name;
}

bool TemplateLoader::IsActive(const ObjectTemplate::Node& node) {
    const ObjectTemplate::Node* flagged = &node;
    // The outermost flag given wins: a node that says true overrides a template that says false. A
    // node without a flag takes its template's, and if nobody on the chain gives one the answer is
    // true.
    while (!flagged->active && !flagged->templateName.empty())
        flagged = &GetTemplate(flagged->templateName)->GetRoots().front();
    return flagged->active.value_or(true);
}

SceneObject* TemplateLoader::BuildHeld(const ObjectTemplate::Node& node, const std::string& source,
                                       Scene* scene, SceneObject* parent, std::string_view objectName) {
    std::string name = objectName.empty() ? NameOf(node) : std::string(objectName);
    SceneObject* object = nullptr;
    // A parent takes precedence over the scene, which is then ignored.
    if (parent) {
        object = SceneObject::Create(std::move(name), parent);
    } else {
        object = SceneObject::CreateInScene(scene ? *scene : SceneRegistry::Instance().GetActiveScene(),
                                            std::move(name));
    }
    // Held inactive: components are added, filled and injected before any of them wakes.
    object->SetActive(false);
    try {
        // The path starts with the template's own name even when objectName renames the object, so
        // messages match the file.
        Fill(*object, node, NameOf(node));
    } catch (const std::invalid_argument& error) {
        Log::Error("Template " + source + ": " + error.what());
        // Takes the children built so far along with it.
        SceneObject::Destroy(object);
        return nullptr;
    }
    return object;
}

void TemplateLoader::Fill(SceneObject& object, const ObjectTemplate::Node& node, const std::string& path) {
    // Applies each JSON property through its registered setter. The lookup with at() relies on
    // Check having found every key. A refused value is thrown again with its place in front, as
    // "path: owner.key: reason", and BuildHeld catches it.
    auto set = [&](auto& setters, auto& target, const std::string& owner, const Json::Value& properties) {
        for (const auto& [key, value] : properties.items()) {
            try {
                setters.at(key)(target, value);
            } catch (const std::invalid_argument& error) {
                throw std::invalid_argument(path + ": " + owner + "." + key + ": " + error.what());
            }
        }
    };
    // Fields that are not given stay as they are. An instance that sets only a position therefore
    // keeps the rotation and scale of its template.
    auto place = [](Transform& transform, const ObjectTemplate::TransformSpec& placement) {
        if (placement.position) transform.SetLocalPosition(*placement.position);
        if (placement.rotation) transform.SetLocalEulerAngles(*placement.rotation);
        if (placement.scale) transform.SetLocalScale(*placement.scale);
    };
    auto identify = [&object](const ObjectTemplate::Node& from) {
        if (from.tag) object.SetTag(*from.tag);
        if (from.layer) object.SetLayer(*from.layer);
    };
    if (!node.templateName.empty()) {
        // An instance: the template's tree, then this node's overrides on its root.
        Fill(object, GetTemplate(node.templateName)->GetRoots().front(), path);
        // Runs after the template's tree is filled, so the outer node wins: with layer 5 in the
        // template and 8 here, the object ends on 8. Nested instances unwind the same way,
        // innermost first.
        place(object.GetTransform(), node.transform);
        identify(node);
        return;
    }
    const auto& placement = node.transform;
    Transform* transform = &object.GetTransform();
    const auto* transformEntry = placement.type.empty() ? nullptr : _registry->FindTransform(placement.type);
    // Work goes on with the transform that create returns, since ReplaceTransform frees the one it
    // replaces.
    if (transformEntry) transform = transformEntry->create(object);
    place(*transform, placement);
    // Set after the placement, so a property that also affects the placement has the last word.
    if (transformEntry) set(transformEntry->properties, *transform, placement.type, placement.properties);
    identify(node);

    // Components are created in file order, and each is filled before the next one is made. A
    // setter can therefore find only the components listed before its own.
    for (const auto& componentNode : node.components) {
        const auto* entry = _registry->FindComponent(componentNode.type);
        Component* component = entry->create(object);
        if (!componentNode.enabled) component->SetEnabled(false);
        set(entry->properties, *component, componentNode.type, componentNode.properties);
    }
    for (const auto& childNode : node.children) {
        std::string name = NameOf(childNode);
        // The name is copied, not moved, because the path below still needs it.
        SceneObject* child = SceneObject::Create(name, &object);
        // Sets only the child's own flag. The root above is held inactive, so even an active child
        // does not wake before the root does.
        child->SetActive(IsActive(childNode));
        Fill(*child, childNode, path + "/" + name);
    }
}

} // namespace Engine
