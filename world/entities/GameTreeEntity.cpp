/*
 * Builds a tree from the factory's template, gives it its record and growth level, and hangs it
 * under a parent; a tree without an animator is still placed, with a warning.
 */
#include "world/entities/GameTreeEntity.h"

#include "engine/base/Log.h"
#include "world/entities/GameTreeAnimator.h"

namespace Quillmere {

GameTreeEntity* GameTreeEntity::Factory::Create(Engine::SceneObject& parent,
                                                const GameTreeInstance& treeInstance,
                                                const GameTreeData& data) {
    GameTreeEntity* tree = Build();
    tree->Construct(parent, treeInstance, data);
    return tree;
}

void GameTreeEntity::Construct(Engine::SceneObject& parent, const GameTreeInstance& treeInstance,
                               const GameTreeData& data) {
    // Held by value, so the caller's record need not outlive the tree.
    Instance = treeInstance;
    Engine::SceneObject* animatorObject = GetSceneObject().FindChild(AnimatorPath);
    // Stays null when the child or its component is missing, so users of Animator must test it
    // first.
    Animator = animatorObject ? animatorObject->GetComponent<GameTreeAnimator>() : nullptr;
    if (Animator) {
        Animator->SetupAnimator(data);
        Animator->SetTreeLevel(data.GrowthLevel);
    } else {
        Engine::Log::Warning("The tree has no GameTreeAnimator on its child \"Animator\"");
    }
    GetSceneObject().SetParent(&parent, false);
    GetTransform().SetLocalPosition({});
}

} // namespace Quillmere
