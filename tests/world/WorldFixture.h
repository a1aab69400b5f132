#pragma once
// The world's slots and furniture over the player manager of the ledger fixture: the markers and the
// menus the slots reach, an ordered start, and a scene manager for the slot search. Slots are built by
// hand as the tree's template would hold them.

#include <string>

#include "economy/LedgerFixture.h"
#include "engine/di/Container.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLoader.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/TreeSlotManager.h"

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

    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container project{"Project"};
    Engine::SceneManager scenes{templates, project};
    Quillmere::RadialMenuManager menus;
    Quillmere::AttentionMarkerManager markers;
};

} // namespace WorldTests
