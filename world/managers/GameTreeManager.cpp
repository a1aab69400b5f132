/*
 * Stands the game's single tree from the world's saved record and a fixed layout. LaunchStartTree
 * finds the floor's attach point and calls CreateTree, which ObjectCreationManager also calls for
 * a picked AR anchor. CreateTree replaces a standing tree, aims the camera outside AR and looks up
 * the reception slot. The tree and reception pointers are set and cleared together, while the
 * built flag is raised separately through SetupWorldEntities. Placeholder lookup and the level-up
 * animation take their values from the database entry of the standing tree's DataID.
 */
#include "world/managers/GameTreeManager.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/data/DataManager.h"
#include "core/services/NotificationsManager.h"
#include "core/startup/GameLoadManager.h"
#include "core/startup/IWorldPersistence.h"
#include "engine/base/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "interaction/ar/ARManager.h"
#include "interaction/ar/DesktopFloorPlane.h"
#include "interaction/camera/NonARCameraManager.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void GameTreeManager::Initialise(GameTreeEntity::Factory& treeFactory, DataManager& dataManager,
                                 WorldManager& worldManager, ARManager& arManager,
                                 IWorldPersistence& persistence, Engine::SceneManager& sceneManager,
                                 Engine::Optional<NonARCameraManager> cameraManager,
                                 Engine::Optional<NotificationsManager> notificationsManager) {
    _treeFactory = &treeFactory;
    _dataManager = &dataManager;
    _worldManager = &worldManager;
    _arManager = &arManager;
    _persistence = &persistence;
    _sceneManager = &sceneManager;
    // Unwrapped to plain pointers that may be null, so each use checks them first.
    _cameraManager = cameraManager.Get();
    _notificationsManager = notificationsManager.Get();
}

GameTreeData GameTreeManager::FixedTreeData() {
    GameTreeData data;
    data.id = "003";
    data.GrowthLevel = 3;
    data.Scale = 1.0f;
    data.Rotation = 340.0f;
    data.UnlockLevel = -1;
    return data;
}

std::string GameTreeManager::PositionText(Engine::Vec3 position) {
    char text[96];
    // Two decimals each: 1.234, 0 and -2.5 become "(1.23, 0.00, -2.50)". Longer text would be cut
    // to fit the buffer.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", position.x, position.y, position.z);
    return text;
}

void GameTreeManager::LaunchStartTree() {
    if (_gameTree) {
        Engine::Log::Warning("A tree is standing already: saving the world and loading the scene again");
        Engine::SceneManager* scenes = _sceneManager;
        // The scene is loaded from the save's callback, so that loading does not start before the
        // save reports back. The lambda holds the scene manager and not this object, so it does
        // not depend on this manager still being there by then.
        _persistence->SaveGame([scenes] { scenes->LoadScene(GameLoadManager::MAIN_SCENE_NAME); });
        return;
    }
    // Cleared so that a floor found by an earlier call is not used again. If several floors carry
    // the name, the last one found wins.
    _floor = nullptr;
    for (DesktopFloorPlane* floor : _sceneManager->FindComponentsInAllScenes<DesktopFloorPlane>(true)) {
        if (floor->GetSceneObject().GetName() == DesktopFloorPlane::ObjectName) _floor = floor;
    }
    Engine::SceneObject* attach = _floor ? _floor->AttachPoint() : nullptr;
    if (!attach) {
        Engine::Log::Error("No \"DesktopFloorPlane\" with an attach point in the scene: no tree");
        return;
    }
    Engine::Log::Info("Creating tree at " + PositionText(attach->GetTransform().GetPosition()));
    if (GameTreeEntity* tree = CreateTree(*attach)) {
        tree->GetSceneObject().SetParent(attach, true);
        // Zeroed after parenting, when the local position is relative to the attach point and puts
        // the tree exactly on it.
        tree->GetTransform().SetLocalPosition({});
    }
    if (_notificationsManager) _notificationsManager->CreateFutureNotifications();
}

GameTreeEntity* GameTreeManager::CreateTree(Engine::SceneObject& attach) {
    // An empty DataID counts as no save. The reference is to the live record in the world, and
    // SetGameTreeInstance overwrites that same object.
    GameTreeInstance& record = GetGameTreeInstance();
    if (!record.DataID.empty()) {
        Engine::Log::Info("Saved data found, reloading tree.");
    } else {
        Engine::Log::Info("No Saved Data, making new tree.");
        SetGameTreeInstance(GameTreeInstance{});
    }
    if (_gameTree) DestroyCurrentTree();
    // The layout is the same with or without a save; the record goes to the factory, but rotation
    // and scale below come from here.
    const GameTreeData data = FixedTreeData();
    _gameTree = _treeFactory->Create(attach, GetGameTreeInstance(), data);
    if (!_arManager->IsARModeOn() && _cameraManager) {
        // A tree without the focus child leaves the camera's target as it was.
        if (Engine::SceneObject* focus =
                _gameTree->GetSceneObject().FindChild(GameTreeEntity::FocusObjectPath))
            _cameraManager->SetDefaultCameraTarget(*focus);
    }
    _gameTree->GetTransform().SetLocalEulerAngles({0.0f, data.Rotation, 0.0f});
    _gameTree->GetTransform().SetLocalScale({data.Scale, data.Scale, data.Scale});
    Engine::SceneObject* reception = _gameTree->GetSceneObject().FindChild(GameTreeEntity::ReceptionPath);
    _reception = reception ? reception->GetComponent<TreeSlotEntity>() : nullptr;
    return _gameTree;
}

void GameTreeManager::DestroyCurrentTree() {
    if (_gameTree) _gameTree->Destroy();
    _gameTree = nullptr;
    _reception = nullptr;
    // IsTreeBuilt() is false from here until SetupWorldEntities is called for the next tree.
    _treeBuilt = false;
}

GameTreeInstance& GameTreeManager::GetGameTreeInstance() {
    return _worldManager->GetWorldInstance().GameTreeInstance;
}

void GameTreeManager::SetGameTreeInstance(const GameTreeInstance& instance) {
    _worldManager->GetWorldInstance().GameTreeInstance = instance;
}

const GameTreeData* GameTreeManager::GetFreshTreeData() const {
    return _dataManager->TreesDB.GetByID("001");
}

std::vector<Engine::SceneObject*> GameTreeManager::GetPlaceholderSlots(TreeSlotType slotType) const {
    std::vector<Engine::SceneObject*> slots;
    const GameTreeData* data = _gameTree ? _dataManager->TreesDB.GetByID(_gameTree->DataID()) : nullptr;
    if (!data) return slots;
    // Indexed by the numeric value of TreeSlotType, so the names must keep the enum's order, and a
    // new slot type needs its name here.
    static constexpr const char* names[] = {"Plant", "Furniture", "Amenity", "Reception", "Kitchen"};
    const std::string type = names[static_cast<int>(slotType)];
    // For plants at growth level 3 the path is "Plant/L3Plant". A tree without that group gives an
    // empty list.
    const std::string path = type + "/L" + std::to_string(data->GrowthLevel) + type;
    if (Engine::SceneObject* group = _gameTree->GetSceneObject().FindChild(path)) {
        for (std::size_t i = 0; i < group->GetChildCount(); ++i)
            slots.push_back(group->GetChild(i));
    }
    return slots;
}

// Eases the tree from its present rotation and scale to the database values, one step a frame. The
// transform and the data are held across the waits, so the tree must stand until the routine ends.
Engine::Routine GameTreeManager::LevelUpTreeRotateScale() {
    const GameTreeData* data = _gameTree ? _dataManager->TreesDB.GetByID(_gameTree->DataID()) : nullptr;
    if (!data) co_return;
    constexpr float duration = 0.85f;
    Engine::Transform& transform = _gameTree->GetTransform();
    const float startTime = Engine::Time::time();
    const float startRotation = transform.GetLocalEulerAngles().y;
    const float startScale = transform.GetLocalScale().x;
    while (true) {
        const float t = (Engine::Time::time() - startTime) / duration;
        // The final values are set outright, since a frame rarely lands exactly on t = 1.
        if (t >= 1.0f) {
            transform.SetLocalEulerAngles({0.0f, data->Rotation, 0.0f});
            transform.SetLocalScale({data->Scale, data->Scale, data->Scale});
            co_return;
        }
        // Starts slowly and ends at full speed: t = 0.5 gives about 0.29, so a scale going from 1
        // to 2 stands at 1.29 at half time.
        const float e = 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f);
        const float scale = startScale + (data->Scale - startScale) * e;
        transform.SetLocalEulerAngles({0.0f, startRotation + (data->Rotation - startRotation) * e, 0.0f});
        transform.SetLocalScale({scale, scale, scale});
        co_await Engine::WaitForEndOfFrame{};
    }
}

} // namespace Quillmere
