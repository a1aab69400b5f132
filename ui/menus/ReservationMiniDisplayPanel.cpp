/*
 * Runs one countdown bubble from creation to removal. The factory builds a panel and hands it to
 * SpawnPanel, which keeps the reservation, asks for the guest's picture and starts a routine that
 * rewrites the time once a second. The injected ReservationManager must be set before that,
 * because its removal event is what ends the bubble: the routine has no exit of its own.
 */
#include "ui/menus/ReservationMiniDisplayPanel.h"

#include <algorithm>
#include <cstdio>

#include "core/content/AssetManager.h"
#include "core/services/TimeManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "world/managers/ReservationManager.h"

namespace Quillmere {
namespace {

// Gives null both when the child is absent and when it lacks the component, so a template may omit
// a part and each user of the result tests it first.
template <class T> T* Part(Engine::SceneObject& root, const char* name) {
    Engine::SceneObject* found = root.FindChild(name);
    return found ? found->GetComponent<T>() : nullptr;
}

} // namespace

void ReservationMiniDisplayPanel::Factory::Initialise(
    Engine::Inject<Engine::RectTransform, "MiniReservationParent"> parent) {
    _parent = &parent.Get();
}

ReservationMiniDisplayPanel* ReservationMiniDisplayPanel::Factory::Create(Reservation reservation) {
    ReservationMiniDisplayPanel* panel = Build();
    panel->SpawnPanel(*_parent, std::move(reservation));
    return panel;
}

void ReservationMiniDisplayPanel::Initialise(ReservationManager& reservationManager,
                                             AssetManager& assetManager) {
    _reservationManager = &reservationManager;
    _assetManager = &assetManager;
    _removed = reservationManager.OnReservationRemoved.SubscribeScoped(
        [this](ReservationInstance& removed) { HandleOnReservationRemoved(removed); });
}

void ReservationMiniDisplayPanel::Awake() {
    Engine::SceneObject& self = GetSceneObject();
    _birdImage = Part<Engine::Image>(self, BirdImagePath);
    _countdown = Part<Engine::Text>(self, CountdownPath);
    _countdownImage = Part<Engine::Image>(self, CountdownImagePath);
    _circleButton = Part<Engine::Button>(self, CircleButtonPath);
    _vip = Part<Engine::Image>(self, VIPPath);
}

void ReservationMiniDisplayPanel::SpawnPanel(Engine::Transform& parent, Reservation reservation) {
    // An inactive bubble is left as built: no parent, no reservation, no routine. Create still
    // returns it, so GetReservation can be null on a bubble that exists.
    if (!GetSceneObject().IsActiveInHierarchy()) return;
    GetSceneObject().SetParent(&parent.GetSceneObject(), false);
    _reservation = std::move(reservation);
    const BirdInstance& bird = _reservation->birdInstance;
    GetSceneObject().SetName(bird.GetVIPOrDataID());
    if (_vip) _vip->SetEnabled(bird.IsVIP());
    // The picture may arrive after the bubble has been destroyed. The callback therefore holds a
    // handle to the image, which it tests, and not the panel itself.
    _assetManager->GetSpriteByIDAsync(
        bird.GetVIPOrDataID(),
        [image = Engine::Handle<Engine::Image>(_birdImage)](std::shared_ptr<const Engine::Sprite> sprite) {
            if (image) image->SetSprite(std::move(sprite));
        });
    StartRoutine(CountDownPanel());
}

void ReservationMiniDisplayPanel::HandleOnReservationRemoved(ReservationInstance& reservation) {
    // The match is by object address, not by guest, so removing another reservation for the same
    // species or VIP leaves this bubble alone.
    if (!_reservation || &reservation != _reservation.get() || !GetSceneObject().IsActiveInHierarchy())
        return;
    StopAllRoutines();
    Engine::SceneObject::Destroy(&GetSceneObject());
}

void ReservationMiniDisplayPanel::OnDestroy() {
    if (_circleButton) _circleButton->OnClick.Clear();
    _removed.Reset();
}

std::string ReservationMiniDisplayPanel::CountdownText(std::int64_t secondsLeft) {
    // Overdue times are clamped first, so -5 prints as 00:00. 125 gives 125 / 60 = 2 and 125 % 60
    // = 5, printed as 02:05. The width of two is a minimum, so 100 minutes or more simply take
    // more digits.
    const std::int64_t left = std::max<std::int64_t>(0, secondsLeft);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(left / 60),
                  static_cast<long long>(left % 60));
    return text;
}

Engine::Routine ReservationMiniDisplayPanel::CountDownPanel() {
    while (true) {
        const bool limited = _reservation->maxTime > 0;
        if (_countdown) {
            _countdown->SetEnabled(limited);
            // The time left is worked out anew from the clock on each pass, so a late tick causes
            // no lasting error. Without a limit the text is still written, but its label is
            // disabled.
            _countdown->SetText(CountdownText(
                _reservation->maxTime - _reservation->SpentDuration(TimeManager::GetCurrentTimeStamp())));
        }
        if (_countdownImage) _countdownImage->SetEnabled(false);
        co_await Engine::WaitForSeconds{1.0f};
    }
}

} // namespace Quillmere
