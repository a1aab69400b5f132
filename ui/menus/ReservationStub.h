#pragma once
// One waiting reservation in the reservation menu: the guest's name, picture, VIP badge and the time
// left to check it in. A tap opens the check-in popup for the nest of the menu's remembered slot; the
// popup's confirm runs CheckIn.

#include <memory>

#include "core/data/WorldObjectInstances.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class BirdEntityManager;
class BirdPlacementPanel;
class DataManager;
class LocalisationManager;
class RadialMenuManager;
class ReservationManager;
class ReservationMenuRefactor;
class TreeSlotEntity;

class ReservationStub : public Engine::Component {
public:
    using Reservation = std::shared_ptr<Quillmere::ReservationInstance>;

    static constexpr const char* StubPath = "Stub";
    static constexpr const char* NamePath = "Stub/Banner/Name";
    static constexpr const char* DurationPath = "Stub/StayDetails/Duration";
    static constexpr const char* ImagePath = "Stub/Image";
    static constexpr const char* VIBPath = "VIB";

    // From the template "ReservationStub"; each row is named by its reservation's guest id.
    class Factory : public Engine::PlaceholderFactory<ReservationStub> {
    public:
        void Initialise(AssetManager& assetManager);
        // A row under `parent` keeping its local placement; the picture fills it when it arrives.
        ReservationStub* Create(Engine::Transform& parent, Reservation reservation,
                                TreeSlotEntity* currentSlot);

    private:
        AssetManager* _assetManager = nullptr;
    };

    void Initialise(LocalisationManager& localisationManager, DataManager& dataManager,
                    BirdEntityManager& birdEntityManager, ReservationManager& reservationManager,
                    RadialMenuManager& radialMenuManager, BirdPlacementPanel& birdPlacementPanel);

    // Filling. A row whose template lacks the picture stays empty and does nothing when tapped.
    void SetElements(Reservation reservation, TreeSlotEntity* currentSlot, bool isVIB);
    void SetSprite(std::shared_ptr<const Engine::Sprite> sprite);

    // The row's tap: the check-in popup, when a slot is remembered.
    void OpenCheckinPanel();
    // The popup's confirm. Checks the guest in only when the reservation is still stored and the slot's
    // nest has a free perch and a charge left; otherwise nothing changes and the menu stays open.
    void CheckIn();

    const Reservation& ReservationInstance() const { return _reservation; }
    bool Enabled() const;
    void Enabled(bool enabled);
    Engine::Text* DurationText() const { return _duration.Get(); }

protected:
    void Awake() override { EnsureCreated(); }
    // Each activation counts down afresh from the clock.
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureCreated();
    Engine::Routine Counter();

    LocalisationManager* _localisationManager = nullptr;
    DataManager* _dataManager = nullptr;
    BirdEntityManager* _birdEntityManager = nullptr;
    ReservationManager* _reservationManager = nullptr;
    RadialMenuManager* _radialMenuManager = nullptr;
    BirdPlacementPanel* _birdPlacementPanel = nullptr;
    Reservation _reservation;
    Engine::Handle<TreeSlotEntity> _currentSlot;
    Engine::Button* _button = nullptr;
    Engine::Text* _name = nullptr;
    Engine::Handle<Engine::Text> _duration;
    Engine::Handle<Engine::Image> _image;
    Engine::SceneObject* _vib = nullptr;
    Engine::Subscription _tap;
    bool _created = false;
};

} // namespace Quillmere
