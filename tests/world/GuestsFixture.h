#pragma once
// Future and present guests over the player manager of the ledger fixture: four species, three VIPs of
// "_B001", the guest registry with its bird factories, a closed reservation menu and a reservation
// manager for the test to initialise once its world is arranged. The clock stands at `Now`.

#include <cstdint>
#include <memory>
#include <string>

#include "economy/LedgerFixture.h"
#include "engine/runtime/UtcClock.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/ReservationManager.h"

namespace WorldTests {

class GuestsFixture : public EconomyTests::LedgerFixture {
protected:
    static constexpr std::int64_t Now = 1'700'000'000;

    void SetUp() override {
        LedgerFixture::SetUp();
        Engine::UtcClock::Set(Now);
        for (const char* id : {"_B001", "_B002", "_B003", "_B004"}) {
            Quillmere::BirdData bird;
            bird.id = id;
            master.birdData.push_back(bird);
        }
        for (const char* id : {"_V001", "_V002", "_V003"}) {
            Quillmere::VIPData vip;
            vip.id = id;
            vip.birdID = "_B001";
            master.VIPData.push_back(vip);
        }
        data.SetMasterData(master);
        menu = Engine::SceneObject::Create("ReservationMenu")
                   ->AddComponent<Quillmere::ReservationMenuRefactor>();
        menu->GetSceneObject().SetActive(false);
        birds.Initialise(creation, data, world, start, player, analytics);
    }

    // A VIP of "_B001" staying in the world.
    void AddVIPGuest(const std::string& vipID) {
        auto* guest = Engine::SceneObject::Create("Guest")->AddComponent<Quillmere::BirdEntity>();
        guest->Instance = std::make_shared<Quillmere::BirdInstance>();
        guest->Instance->DataID = "_B001";
        guest->Instance->VIPID = vipID;
        birds.AddBird(*guest);
    }
    void InitialiseReservations() { reservations.Initialise(world, data, player, birds, start, *menu); }

    Quillmere::ReservationMenuRefactor* menu = nullptr;
    Quillmere::ObjectCreationManager creation; // never asked: the guests are added by hand
    Quillmere::BirdEntityManager birds;
    Quillmere::ReservationManager reservations;
};

} // namespace WorldTests
