#pragma once
// The world's slots and furniture over the player manager of the ledger fixture: the markers and the
// menus the slots reach, an ordered start, and a scene manager for the slot search. Slots are built by
// hand as the tree's template would hold them.

#include <memory>
#include <string>
#include <type_traits>

#include "economy/LedgerFixture.h"
#include "engine/di/Container.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLoader.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/MainMenu.h"
#include "world/entities/AmenityEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/minigames/MinigameManager.h"

namespace WorldTests {

class WorldFixture : public EconomyTests::LedgerFixture {
protected:
    // A slot of the kind under a fresh object, created as the tree template's slots are.
    Quillmere::TreeSlotEntity& MakeSlot(Quillmere::TreeSlotType type, const std::string& treeSlotID) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Slot" + treeSlotID);
        object->SetActive(false);
        Engine::SceneObject::Create("Hook", object);
        Engine::SceneObject::Create("Nest", object);
        auto* slot = object->AddComponent<Quillmere::TreeSlotEntity>();
        slot->Type = type;
        slot->TreeSlotID = treeSlotID;
        slot->Initialize(world, data, player, menus, markers, start,
                         Engine::Optional<Quillmere::ErrorHandlerManager>(),
                         Engine::Optional<Quillmere::AudioManager>());
        object->SetActive(true);
        return *slot;
    }
    // A furniture object as its template holds it: a model child per id with two attach points, luggage
    // and a sign; its record in the world, paired with the slot definition `treeSlotDataID`.
    template <class Entity = Quillmere::FurnitureEntity>
    Entity& MakeFurniture(const std::string& id, Quillmere::TreeSlotEntity& slot,
                          const std::string& treeSlotDataID, int chargesUsed = 0) {
        using Quillmere::FurnitureEntity;
        Engine::SceneObject* object = Engine::SceneObject::Create("FurnitureEntity");
        Engine::SceneObject* model = Engine::SceneObject::Create(id, object);
        model->SetActive(false);
        Engine::SceneObject* points = Engine::SceneObject::Create(FurnitureEntity::AttachPointsPath, model);
        Engine::SceneObject::Create("AttachPoint1", points);
        Engine::SceneObject::Create("AttachPoint2", points);
        Engine::SceneObject::Create(FurnitureEntity::AnimatorPath, model);
        Engine::SceneObject::Create(FurnitureEntity::LuggagePath, model);
        Engine::SceneObject::Create(FurnitureEntity::CleaningSignPath, model);
        auto* piece = object->AddComponent<Entity>();
        if constexpr (std::is_same_v<Entity, Quillmere::AmenityEntity>)
            piece->Initialize(data, world, menus, markers, player,
                              Engine::Optional<Quillmere::AudioManager>(), minigames, effects);
        else
            piece->Initialize(data, world, menus, markers, player,
                              Engine::Optional<Quillmere::AudioManager>());
        piece->Instance = std::make_shared<Quillmere::FurnitureInstance>();
        piece->Instance->DataID = id;
        piece->Instance->treeSlotDataID = treeSlotDataID;
        piece->Instance->chargesUsed = chargesUsed;
        world.AddFurnitureInstance(piece->Instance);
        piece->ConfigureSlotInfo(slot);
        return *piece;
    }

    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container project{"Project"};
    Engine::SceneManager scenes{templates, project};
    Quillmere::RadialMenuManager menus;
    Quillmere::AttentionMarkerManager markers;
    Quillmere::MinigameManager minigames; // injected by the tests that open minigames
    Quillmere::EffectsManager effects;
};

} // namespace WorldTests
