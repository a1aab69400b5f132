/*
 * Plays the arrival of a delivery as a chest that the player taps open and then closes. An arrival
 * goes through ShowDelivery to ShowRoutine, which waits for the first tap; ClickButton then calls
 * Open, which builds the item cells and sends the items flying to them. DisableElements ends the
 * show, resets the shared flags and starts the next waiting delivery, if there is one. The flags
 * _isShowing and _clickedOnce tell the three states apart: idle, closed chest and open chest.
 */
#include "economy/deliveries/DeliveryEffect.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "core/content/AssetManager.h"
#include "core/data/WorldObjectInstances.h"
#include "core/services/TimeManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/base/Random.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/extensions/Easing.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/PanelPart.h"
#include "ui/framework/UIManager.h"

namespace Quillmere {
namespace {

using Tarnwick::Extensions::SceneObjectExtension;

constexpr std::size_t kCellsPerRow = 5;
constexpr float kRowHeight = 140.0f;
constexpr float kOneRowHeight = 360.0f;
constexpr std::size_t kFanDirections = 3;
constexpr float kFanDegrees = 140.0f;
constexpr float kFirstRowLength = 450.0f;
constexpr float kRowShortening = 120.0f;
constexpr std::size_t kShortestRow = 3; // from here on every row flies as far as this one
constexpr float kReferenceWidth = 1080.0f;
constexpr float kHintDelay = 3.0f;
constexpr float kHintHold = 2.0f;
constexpr std::int64_t kUsableAfter = 2; // whole game-clock seconds after the first tap
constexpr float kWindowGrowTime = 0.5f;
constexpr float kRevealTime = 0.25f;
constexpr float kShakeTime = 0.1f;
constexpr float kShakeAmplitude = 5.0f;
constexpr float kOpenShakeDelay = 0.55f;
constexpr float kFirstFlight = 0.3f;
constexpr float kFlightInterval = 0.2f;
// The first flight starts at 0.3 s, and 0.3 plus 0.51 gives 0.81.
constexpr float kArrivalShake = 0.81f; // 0.51 s after each flight starts

AudioParametersPtr Delayed(float seconds) {
    return std::make_shared<AudioParameters>(AudioParameters{{"delay", seconds}});
}

} // namespace

// Five items give 360, six give 500 and eleven give 640. Zero items also give 360, as the test
// keeps the unsigned subtraction from wrapping.
float DeliveryEffect::WindowHeight(std::size_t items) {
    // The backing's own height holds the first row; only a row begun beyond it adds one, so a fifth
    // item leaves no empty row behind.
    const std::size_t rows = (items + kCellsPerRow - 1) / kCellsPerRow;
    return static_cast<float>(rows > 0 ? rows - 1 : 0) * kRowHeight + kOneRowHeight;
}

// Rows of up to three share 140 degrees around straight up, and the last row spreads what is left.
// With five items the first row flies at about -47, 0 and 47 degrees with length 450, the second
// at -35 and 35 with length 330. A single item goes straight up. Lengths are scaled by screen
// width against 1080. The item count must be at least 1, as it is used as a divisor.
Engine::Vec2 DeliveryEffect::FanDirection(std::size_t index, std::size_t items, float screenWidth) {
    const std::size_t perRow = std::min(kFanDirections, items);
    const std::size_t inFullRows = items / perRow * perRow;
    const std::size_t row = index / perRow;
    const std::size_t column = index - row * perRow;
    const float step = kFanDegrees / static_cast<float>(index < inFullRows ? perRow : items - inFullRows);
    const float degrees = step / 2.0f - kFanDegrees / 2.0f + step * static_cast<float>(column);
    // Past the fourth row the length would shrink below nothing and send the item the wrong way.
    const float length = kFirstRowLength - kRowShortening * static_cast<float>(std::min(row, kShortestRow));
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return Engine::Vec2(std::sin(radians), std::cos(radians)) * (length * screenWidth / kReferenceWidth);
}

void DeliveryEffect::Initialise(Managers::DeliveryManager& deliveryManager, EffectsManager& effectsManager,
                                UIManager& uiManager, AudioManager& audioManager,
                                DeliveryItemStub::Factory& deliveryItemStubFactory,
                                AssetManager& assetManager) {
    _effectsManager = &effectsManager;
    _uiManager = &uiManager;
    _audioManager = &audioManager;
    _deliveryItemStubFactory = &deliveryItemStubFactory;
    _assetManager = &assetManager;
    // The delivery manager is needed just for this subscription, so no pointer to it is kept.
    _arrived = deliveryManager.OnDeliveryArrived.SubscribeScoped(
        Engine::Handle<DeliveryEffect>(this),
        [this](DeliveryInstance& delivery) { HandleOnDeliveryArrived(delivery); });
}

void DeliveryEffect::OnCreated() {
    // A second run would subscribe the buttons again, and one tap would then call ClickButton
    // twice.
    if (_created) return;
    _created = true;
    Engine::SceneObject& self = GetSceneObject();
    // Parts that are not found stay null, and the later code tests for that before using them.
    _deliveryMenu = PanelObject(self, WindowPath);
    if (Engine::SceneObject* backing = PanelObject(self, BackingPath)) {
        layoutRoot = &Engine::RectTransform::Ensure(*backing);
        if (Engine::SceneObject* grid = PanelObject(*backing, GridPath)) stubParent = &grid->GetTransform();
    }
    _helpText = PanelPart<Engine::Text>(self, HelpTextPath);
    if (_deliveryMenu) _acceptButton = PanelPart<Engine::Button>(*_deliveryMenu, OkayButtonPath);
    closedChest = PanelObject(self, ClosedChestPath);
    closedChestImage = PanelPart<Engine::Image>(self, ClosedChestImagePath);
    openChest = PanelObject(self, OpenChestPath);
    openChestImage = PanelPart<Engine::Image>(self, OpenChestImagePath);
    if (openChestImage) _spawnRoot = &openChestImage->GetTransform();
    _burst = PanelPart<Engine::Animator>(self, BurstPath);
    for (Engine::SceneObject* chest : {closedChest, openChest}) {
        if (auto* button = chest ? chest->GetComponent<Engine::Button>() : nullptr)
            _taps.push_back(button->OnClick.SubscribeScoped([this] { ClickButton(); }));
    }
    if (_acceptButton) _taps.push_back(_acceptButton->OnClick.SubscribeScoped([this] { AcceptTapped(); }));
    // Must be read before DisableElements below, which writes this position back to the shaken
    // object.
    if (Engine::Transform* shaken = ShakenObject()) _shakenRestingPosition = shaken->GetLocalPosition();
    DisableElements();
}

void DeliveryEffect::OnStarted() {
    if (_audioManager) chestShakeEvent = _audioManager->CreateEvent(ShakeSound);
    // Clears whatever the scene already holds in the grid, so that it contains only cells made by
    // Open.
    if (stubParent) SceneObjectExtension::DestroyAllChildren(*stubParent);
    if (_assetManager) LoadChestPictures();
}

// Goes two parents up from the open chest's picture, and gives null if a step is missing.
Engine::Transform* DeliveryEffect::ShakenObject() const {
    Engine::Transform* chest = _spawnRoot ? _spawnRoot->GetParent() : nullptr;
    return chest ? chest->GetParent() : nullptr;
}

void DeliveryEffect::LoadChestPictures() {
    for (auto [image, id] :
         {std::pair{closedChestImage, ClosedChestSprite}, {openChestImage, OpenChestSprite}}) {
        if (!image) continue;
        // The picture may be gone by the time the sprite arrives, so the callback holds a handle
        // and tests it instead of keeping a raw pointer.
        _assetManager->GetSpriteByIDAsync(id, [picture = Engine::Handle<Engine::Image>(image)](
                                                  std::shared_ptr<const Engine::Sprite> sprite) {
            if (picture) picture->SetSprite(std::move(sprite));
        });
    }
}

void DeliveryEffect::HandleOnDeliveryArrived(DeliveryInstance& delivery) {
    ShowDelivery(delivery.Items);
    if (_uiManager) _uiManager->HideHUDForIdle(true);
}

void DeliveryEffect::ShowDelivery(const std::vector<QuantityTuple>& items) {
    // A saved record paid by the tick may arrive while a chest shows: a second show over the first
    // would mix their cells and leave one of them never closed.
    if (_isShowing) {
        // Waiting deliveries are kept whole and shown in order of arrival.
        _waiting.push_back(items);
        return;
    }
    _isShowing = true;
    // Copied, because Open reads the items only after the tap, when the caller's list may no
    // longer exist.
    _items = items;
    _chestOpenTimeStamp = TimeManager::GetCurrentTimeStamp();
    StartRoutine(ShowRoutine());
}

Engine::Routine DeliveryEffect::ShowRoutine() {
    if (closedChest) closedChest->SetActive(true);
    // Shrunk to nothing here so that the first tap can grow it to full size.
    if (_deliveryMenu) _deliveryMenu->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    // Each chest, not only the scene's first, gets its shake sounds.
    if (!_clickedOnce && _audioManager) {
        for (float delay : {0.5f, 1.0f})
            _audioManager->PlayAudioClipOneShot(ShakeSound, AudioGlobalClipTypes::SFX, Delayed(delay),
                                                chestShakeEvent);
    }
    float elapsed = 0.0f;
    while (!_clickedOnce) {
        // The stored handle keeps the next frame from starting a second fade over the first.
        if (elapsed > kHintDelay && !_textFadeRoutine) _textFadeRoutine = StartRoutine(HintFade());
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
    }
    // Runs as a routine of its own, so the hint below disappears at once instead of after the
    // wait.
    StartRoutine(AcceptWait());
    if (_helpText) _helpText->GetSceneObject().SetActive(false);
    if (_textFadeRoutine) StopRoutine(_textFadeRoutine);
}

Engine::Routine DeliveryEffect::AcceptWait() {
    co_await Engine::WaitUntil{[this] { return CanClose(); }};
    if (_acceptButton) _acceptButton->SetInteractable(true);
}

// The clock counts whole seconds and the test is strict, so a count of 2 is still too early and 3
// is the first to pass. Testing _clickedOnce first keeps a closed chest from counting as ready.
bool DeliveryEffect::CanClose() const {
    return _clickedOnce && TimeManager::SecondsSince(_chestOpenTimeStamp) > kUsableAfter;
}

// One second in, two held and one out, about four seconds in all. The text starts at alpha 0 so
// that it does not flash at full strength.
Engine::Routine DeliveryEffect::HintFade() {
    if (!_helpText) co_return;
    _helpText->GetSceneObject().SetActive(true);
    Engine::Colour colour = Engine::Colour::White();
    colour.a = 0.0f;
    _helpText->SetColour(colour);
    auto alpha = [this](float a) {
        Engine::Colour faded = _helpText->GetColour();
        faded.a = a;
        _helpText->SetColour(faded);
    };
    float t = 0.0f;
    while (t < 1.0f) {
        alpha(t);
        co_await Engine::NextFrame{};
        t += Engine::Time::deltaTime();
    }
    co_await Engine::WaitForSeconds{kHintHold};
    while (t >= 0.0f) {
        // The rise can end a little above 1, so the first steps down are clamped. The fall ends
        // below 0 without drawing it, hence the last call after the loop.
        alpha(std::min(t, 1.0f));
        co_await Engine::NextFrame{};
        t -= Engine::Time::deltaTime();
    }
    alpha(0.0f);
}

// Serves both chests: the first tap opens, and later ones close once CanClose allows it. Taps in
// between are ignored, so fast tapping cannot skip the items.
void DeliveryEffect::ClickButton() {
    if (!_isShowing) return;
    if (_clickedOnce) {
        if (CanClose()) DisableElements();
        return;
    }
    _clickedOnce = true;
    // Restarts the clock that ShowDelivery set, so the wait before closing runs from the tap and
    // not from the arrival.
    _chestOpenTimeStamp = TimeManager::GetCurrentTimeStamp();
    if (_deliveryMenu) Engine::Tween::ScaleTo(*_deliveryMenu, {1.0f, 1.0f, 1.0f}, kWindowGrowTime);
    Open();
}

void DeliveryEffect::AcceptTapped() {
    if (CanClose()) DisableElements();
}

void DeliveryEffect::Open() {
    // DisableElements leaves the cells of the previous chest in the grid, so they are removed
    // here.
    if (stubParent) SceneObjectExtension::DestroyAllChildren(*stubParent);
    if (_deliveryMenu) _deliveryMenu->SetActive(true);
    if (closedChest) closedChest->SetActive(false);
    if (openChest) openChest->SetActive(true);
    if (_burst) _burst->Play(BurstState);
    // Cuts off the shake sounds that ShowRoutine started through this same event.
    AudioManager::StopIfPlaying(chestShakeEvent);
    if (_audioManager) _audioManager->PlayAudioClipOneShot(OpenSound, AudioGlobalClipTypes::SFX);
    StartRoutine(ScreenShake(kOpenShakeDelay));

    std::vector<Engine::Handle<DeliveryItemStub>> cells;
    if (stubParent && _deliveryItemStubFactory) {
        for (const QuantityTuple& item : _items)
            cells.emplace_back(
                _deliveryItemStubFactory->Create(*stubParent, std::to_string(item.quant), item.id));
    }
    if (layoutRoot) {
        // The height is set and the layout rebuilt at once, so the cells are in their places
        // before the flights below take their icons as targets.
        layoutRoot->SetSizeDelta({layoutRoot->GetSizeDelta().x, WindowHeight(_items.size())});
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*layoutRoot);
    }
    const float screenWidth = static_cast<float>(Engine::Screen::GetWidth());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        DeliveryItemStub* cell = cells[i].Get();
        Engine::Image* icon = cell ? cell->GetImage() : nullptr;
        if (!icon || !_spawnRoot || !_effectsManager) continue;
        // Hidden by scale until Reveal grows it when the item lands.
        if (Engine::Text* count = cell->GetText()) count->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        const float delay = kFirstFlight + kFlightInterval * static_cast<float>(i);
        // The callback runs later, when the local list of cells is gone, so it copies the handle
        // and the quantity. Flights start at 0.3, 0.5 and 0.7 s, and so on.
        _effectsManager->CreatePowItemEffect(
            _spawnRoot->GetSceneObject(), Engine::RectTransform::Ensure(icon->GetSceneObject()), _items[i],
            FanDirection(i, cells.size(), screenWidth),
            [cell = cells[i], quantity = _items[i].quant] { Reveal(cell, quantity); }, delay, false);
        StartRoutine(ScreenShake(kArrivalShake + kFlightInterval * static_cast<float>(i)));
    }
}

Engine::Routine DeliveryEffect::ScreenShake(float delay) {
    co_await Engine::WaitForSeconds{delay};
    Engine::Transform* shaken = ShakenObject();
    if (!shaken) co_return;
    // Read after the delay, so the object must be at rest by then. Shakes last 0.1 s and are set
    // for 0.55, 0.81, 1.01 s and so on; if they overlapped, a jolted position would be taken for
    // the resting one.
    const Engine::Vec3 resting = shaken->GetPosition();
    for (float remaining = kShakeTime; remaining > 0.0f;) {
        remaining -= Engine::Time::deltaTime();
        // The reach of the jolt shrinks as the remaining time runs out, and z is left alone.
        const Engine::Vec2 jolt = Engine::Random::InsideUnitCircle() *
                                  (kShakeAmplitude * Easing::Exponential::In(remaining / kShakeTime));
        shaken->SetPosition({resting.x + jolt.x, resting.y + jolt.y, resting.z});
        co_await Engine::NextFrame{};
    }
    shaken->SetPosition(resting);
}

void DeliveryEffect::Reveal(Engine::Handle<DeliveryItemStub> cell, int quantity) {
    // A flight can outlast its cell, since the next Open destroys the old ones.
    if (!cell) return;
    if (Engine::Image* icon = cell->GetImage()) {
        icon->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        icon->SetEnabled(true);
        Engine::Tween::ScaleTo(icon->GetSceneObject(), {1.0f, 1.0f, 1.0f}, kRevealTime);
    }
    if (Engine::Text* count = cell->GetText()) {
        count->SetEnabled(true);
        count->SetText(std::to_string(quantity));
        Engine::Tween::ScaleTo(count->GetSceneObject(), {1.0f, 1.0f, 1.0f}, kRevealTime);
    }
}

void DeliveryEffect::DisableElements() {
    // Comes first, so that a pending shake, hint or accept wait of this chest cannot act on the
    // next one.
    StopAllRoutines();
    // A jolt cut short by the close would leave the whole interface out of place.
    if (Engine::Transform* shaken = ShakenObject()) shaken->SetLocalPosition(_shakenRestingPosition);
    for (Engine::SceneObject* part : {openChest, closedChest, _deliveryMenu})
        if (part) part->SetActive(false);
    if (_helpText) _helpText->GetSceneObject().SetActive(false);
    // The flags are cleared before the next delivery is shown; with _isShowing still true,
    // ShowDelivery would put it back in the queue.
    _isShowing = false;
    _clickedOnce = false;
    _chestOpenTimeStamp = -1;
    if (_acceptButton) _acceptButton->SetInteractable(false);
    // Each chest gets its hint, not only the scene's first.
    _textFadeRoutine = {};
    // ShowDelivery starts a routine on this component, so while it is inactive the queue is left
    // as it is.
    if (!_waiting.empty() && IsActiveAndEnabled()) {
        std::vector<QuantityTuple> next = std::move(_waiting.front());
        _waiting.pop_front();
        ShowDelivery(next);
        // Leaves before ShowHUD, so the HUD does not come back between two chests in a row.
        return;
    }
    if (_uiManager) _uiManager->ShowHUD(true, false);
}

} // namespace Quillmere
