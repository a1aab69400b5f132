#pragma once
// The hotel tree in the world: its saved record and its animator's growth level. The tree has no
// instance id of its own.

#include <string>

#include "core/data/AuxiliaryData.h"
#include "core/data/WorldInstance.h"
#include "engine/di/PlaceholderFactory.h"
#include "world/entities/BaseEntity.h"

namespace Quillmere {

class GameTreeAnimator;

class GameTreeEntity : public BaseEntity {
public:
    class Factory : public Engine::PlaceholderFactory<GameTreeEntity> {
    public:
        GameTreeEntity* Create(Engine::SceneObject& parent, const GameTreeInstance& treeInstance,
                               const GameTreeData& data);
    };

    static constexpr const char* AnimatorPath = "Animator";
    static constexpr const char* FocusObjectPath = "NonARFocusObject";
    static constexpr const char* ReceptionPath = "FurnitureSlots/ReceptionContainer";
    static constexpr const char* FurnitureSlotsPath = "FurnitureSlots";
    static constexpr const char* DebrisSlotsPath = "DebrisSlots";

    GameTreeInstance Instance;
    GameTreeAnimator* Animator = nullptr;

    // The tree has no instance id: "".
    std::string InstanceID() const override { return ""; }
    std::string DataID() const override { return Instance.DataID; }

    // Keeps the record, sets up the animator of the child "Animator" with the definition and its growth
    // level, and stands the tree at the parent's origin.
    void Construct(Engine::SceneObject& parent, const GameTreeInstance& treeInstance,
                   const GameTreeData& data);
};

} // namespace Quillmere
