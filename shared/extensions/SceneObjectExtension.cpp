/*
 * Looks up descendants of a scene node by name and marks a node's direct children for destruction.
 * A recursive lookup walks the tree through a private helper, a plain one is left to the node's
 * own FindChild, and both end as the found object's transform or null.
 */
#include "shared/extensions/SceneObjectExtension.h"

namespace Tarnwick::Extensions {
namespace {

Engine::SceneObject* SearchDepthFirst(const Engine::SceneObject& node, std::string_view name) {
    for (std::size_t i = 0; i < node.GetChildCount(); ++i) {
        Engine::SceneObject* child = node.GetChild(i);
        if (child->GetName() == name) return child;
        if (Engine::SceneObject* below = SearchDepthFirst(*child, name)) return below;
    }
    return nullptr;
}

} // namespace

Engine::Transform* SceneObjectExtension::SearchForNamedChild(Engine::Transform& target, std::string_view name,
                                                             bool recursive) {
    const Engine::SceneObject& node = target.GetSceneObject();
    Engine::SceneObject* found = recursive ? SearchDepthFirst(node, name) : node.FindChild(name);
    return found ? &found->GetTransform() : nullptr;
}

Engine::Transform& SceneObjectExtension::DestroyAllChildren(Engine::Transform& transform) {
    const Engine::SceneObject& node = transform.GetSceneObject();
    // Destruction takes effect at the end of the frame, so count and indexes stay put during this
    // loop.
    for (std::size_t i = 0; i < node.GetChildCount(); ++i)
        Engine::SceneObject::Destroy(node.GetChild(i));
    return transform;
}

} // namespace Tarnwick::Extensions
