/*
 * Awake walks the rig depth-first from the root bone into a map from name to transform, which
 * later lookups read without searching the scene; without a root the map stays empty and lookups
 * give null.
 */
#include "world/birds/BoneFinder.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

namespace {
// Cuts the first occurrence wherever it stands: "Long_Tail:Head" becomes "Head".
std::string WithoutPrefix(std::string name) {
    if (const auto at = name.find(BoneFinder::LongTailPrefix); at != std::string::npos)
        name.erase(at, BoneFinder::LongTailPrefix.size());
    return name;
}
} // namespace

void BoneFinder::Awake() {
    Engine::SceneObject* root = RootBone.empty() ? nullptr : GetSceneObject().FindChild(RootBone);
    if (!root) {
        Engine::Log::Warning("BoneFinder on " + GetSceneObject().GetName() + " has no root bone '" +
                             RootBone + "'");
        return;
    }
    _rootBone = &root->GetTransform();
    // Entered before the walk, so a bone below with the same name cannot replace it.
    _bones.emplace(root->GetName(), _rootBone);
    GetAllBones();
}

void BoneFinder::GetAllBones() {
    if (_rootBone) Gather(*_rootBone);
}

void BoneFinder::Gather(Engine::Transform& bone) {
    Engine::SceneObject& object = bone.GetSceneObject();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        Engine::SceneObject* child = object.GetChild(i);
        // An inactive child is skipped with its whole subtree, even if bones below it are active
        // themselves.
        if (!child->IsActiveSelf()) continue;
        _bones.emplace(WithoutPrefix(child->GetName()), &child->GetTransform());
        Gather(child->GetTransform());
    }
}

Engine::Transform* BoneFinder::GetBone(const std::string& name) {
    const auto found = _bones.find(name);
    return found != _bones.end() ? found->second : nullptr;
}

} // namespace Quillmere
