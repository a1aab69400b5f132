#pragma once
// Builds the hotel tree of the held world in the main scene (on the virtual floor without AR, at the
// picked anchor with it), keeps its saved record, and gives the game the tree and its reception slot.

#include <string>
#include <vector>

#include "core/data/AuxiliaryData.h"
#include "core/data/DataEnums.h"
#include "core/data/WorldInstance.h"
#include "engine/base/Vec3.h"
#include "engine/di/Optional.h"
#include "engine/runtime/Routine.h"
#include "world/entities/GameTreeEntity.h"

namespace Engine {
class SceneManager;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class ARManager;
class DataManager;
class DesktopFloorPlane;
class GameTreeEntity;
class IWorldPersistence;
class NonARCameraManager;
class NotificationsManager;
class TreeSlotEntity;
class WorldManager;

class GameTreeManager {
public:
    // Injected. The camera manager and the notifications are optional so that a scene without them
    // still stands its tree.
    void Initialise(GameTreeEntity::Factory& treeFactory, DataManager& dataManager,
                    WorldManager& worldManager, ARManager& arManager, IWorldPersistence& persistence,
                    Engine::SceneManager& sceneManager, Engine::Optional<NonARCameraManager> cameraManager,
                    Engine::Optional<NotificationsManager> notificationsManager);

    // The tree every game builds.
    static GameTreeData FixedTreeData();
    // "(x, y, z)" for the log.
    static std::string PositionText(Engine::Vec3 position);

    // Builds the start tree on the first child of "DesktopFloorPlane" (without it: an error, no tree).
    // With a tree standing already (the debug reload), the world is saved and the scene loaded again
    // instead, so that the registries rebuild the tree's contents from the save.
    void LaunchStartTree();
    // Replaces any standing tree with one from the world's record.
    GameTreeEntity* CreateTree(Engine::SceneObject& attach);
    void DestroyCurrentTree();

    GameTreeEntity* Tree() const { return _gameTree; }
    TreeSlotEntity* Reception() const { return _reception; }
    GameTreeInstance& GetGameTreeInstance();
    void SetGameTreeInstance(const GameTreeInstance& instance);
    const GameTreeData* GetFreshTreeData() const;

    void SetupWorldEntities() {
        _treeBuilt = true;
        _treeResetting = false;
    }
    void SetTreeRestting() { _treeResetting = true; }
    bool IsTreeBuilt() const { return _treeBuilt && !_treeResetting; }

    std::vector<Engine::SceneObject*> GetPlaceholderSlots(TreeSlotType slotType) const;
    Engine::Routine LevelUpTreeRotateScale();

private:
    GameTreeEntity::Factory* _treeFactory = nullptr;
    DataManager* _dataManager = nullptr;
    WorldManager* _worldManager = nullptr;
    ARManager* _arManager = nullptr;
    IWorldPersistence* _persistence = nullptr;
    Engine::SceneManager* _sceneManager = nullptr;
    NonARCameraManager* _cameraManager = nullptr;
    NotificationsManager* _notificationsManager = nullptr;

    DesktopFloorPlane* _floor = nullptr;
    GameTreeEntity* _gameTree = nullptr; // owned by the scene; cleared when destroyed here
    TreeSlotEntity* _reception = nullptr;
    bool _treeBuilt = false;
    bool _treeResetting = false;
};

} // namespace Quillmere
