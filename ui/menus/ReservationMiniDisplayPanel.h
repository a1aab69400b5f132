#pragma once
// One bubble of the HUD's reservation strip: the guest's picture, its VIP mark and, for a reservation
// with a time limit, the minutes and seconds left. It goes when its reservation is removed.

#include <memory>

#include "core/data/WorldObjectInstances.h"
#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/di/Inject.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class ReservationManager;

class ReservationMiniDisplayPanel : public Engine::Component {
public:
    using Reservation = std::shared_ptr<ReservationInstance>;

    static constexpr const char* BirdImagePath = "BirdImage";
    static constexpr const char* CountdownPath = "Countdown";
    static constexpr const char* CountdownImagePath = "CountdownImage";
    static constexpr const char* CircleButtonPath = "CircleButton";
    static constexpr const char* VIPPath = "VIP";

    // From the template "MiniReservationPanel", under the area bound as "MiniReservationParent".
    class Factory : public Engine::PlaceholderFactory<ReservationMiniDisplayPanel> {
    public:
        void Initialise(Engine::Inject<Engine::RectTransform, "MiniReservationParent"> parent);
        ReservationMiniDisplayPanel* Create(Reservation reservation);

    private:
        Engine::RectTransform* _parent = nullptr;
    };

    // Stored colours of the countdown's urgency; nothing reads them.
    Engine::Colour green{0.0f, 0.6078432f, 0.0f, 1.0f};
    Engine::Colour orange{1.0f, 0.6078432f, 0.0f, 1.0f};
    Engine::Colour red{0.839f, 0.1593765f, 0.0f, 1.0f};

    void Initialise(ReservationManager& reservationManager, AssetManager& assetManager);

    // Only while active: under `parent`, keeping its local placement, filled and counting down.
    void SpawnPanel(Engine::Transform& parent, Reservation reservation);
    // Its own reservation's removal destroys an active bubble.
    void HandleOnReservationRemoved(ReservationInstance& reservation);

    const Reservation& GetReservation() const { return _reservation; }
    Engine::Button* CircleButton() const { return _circleButton; }
    // "mm:ss" of whole minutes (62:05 for 3725 s), never below "00:00".
    static std::string CountdownText(std::int64_t secondsLeft);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine CountDownPanel();

    ReservationManager* _reservationManager = nullptr;
    AssetManager* _assetManager = nullptr;
    Reservation _reservation;
    Engine::Image* _birdImage = nullptr;
    Engine::Text* _countdown = nullptr;
    Engine::Image* _countdownImage = nullptr;
    Engine::Button* _circleButton = nullptr;
    Engine::Image* _vip = nullptr;
    Engine::Subscription _removed;
};

} // namespace Quillmere
