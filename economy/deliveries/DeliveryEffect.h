#pragma once
// The full-screen effect that opens an arrived delivery's chest: the HUD slides away, a closed chest
// comes up and shakes with sound, and a hint fades in after 3 s. A tap bursts the chest open: the
// contents window scales up, each item pops out in a fan and flies into its cell, the screen jolts at
// each arrival, and each cell then shows its icon and count. Once the game clock is more than 2 whole
// seconds past that tap, OK (or the chest again) closes the effect and brings the HUD back. Each chest
// gets its own hint and shake sounds, and a delivery that arrives while a chest shows waits for it to
// close. A component on a full-screen canvas of the main scene.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/data/QuantityTuple.h"
#include "core/services/AudioManager.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "ui/menus/DeliveryItemStub.h"

namespace Engine {
class Animator;
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
struct DeliveryInstance;
class EffectsManager;
class UIManager;
namespace Managers {
class DeliveryManager;
}

class DeliveryEffect : public Engine::Component {
public:
    // The scene contract, below the component's object unless noted.
    static constexpr const char* WindowPath = "CanvasResizer/DeliveryMenu";
    static constexpr const char* BackingPath = "CanvasResizer/DeliveryMenu/Container/Backing";
    static constexpr const char* GridPath =
        "Border/BackingMask/DeliveryItems/ButtonGrid"; // below the backing
    static constexpr const char* HelpTextPath = "CanvasResizer/HelpText";
    static constexpr const char* OkayButtonPath = "Container/Backing/Border/OkayButton"; // below the window
    static constexpr const char* ClosedChestPath = "CanvasResizer/ClosedChest";
    static constexpr const char* ClosedChestImagePath = "CanvasResizer/ClosedChest/Image";
    static constexpr const char* OpenChestPath = "CanvasResizer/OpenChest";
    static constexpr const char* OpenChestImagePath = "CanvasResizer/OpenChest/Image"; // the spawn point
    static constexpr const char* BurstPath = "CanvasResizer/OpenChest/CanvasDeliveryEffect";
    static constexpr const char* BurstState = "OpenEffect";
    static constexpr const char* ClosedChestSprite = "_I_chest_closed";
    static constexpr const char* OpenChestSprite = "_I_chest_open";
    static constexpr const char* ShakeSound = "SFX/Chest_Shake";
    static constexpr const char* OpenSound = "SFX/Chest_Open";

    // Layout: five cells a row, 140 units a row; the backing holds one row and the OK button in 360.
    // The fan sends out the items three a row, each row spread across 140 degrees centred on straight up
    // (a last, shorter row on its own): 450 screen pixels for the first row at a screen 1080 wide, 120
    // fewer for each next row, and never less than the fourth row's 90.
    static float WindowHeight(std::size_t items);
    static Engine::Vec2 FanDirection(std::size_t index, std::size_t items, float screenWidth);

    // Injected: follows the deliveries' arrivals.
    void Initialise(Managers::DeliveryManager& deliveryManager, EffectsManager& effectsManager,
                    UIManager& uiManager, AudioManager& audioManager,
                    DeliveryItemStub::Factory& deliveryItemStubFactory, AssetManager& assetManager);

    // Showing. An arrival shows its contents and hides the HUD at once. A delivery shown while another
    // shows waits, in order, until the one before it closes.
    void HandleOnDeliveryArrived(DeliveryInstance& delivery);
    void ShowDelivery(const std::vector<QuantityTuple>& items);
    // True from the chest's appearance until the effect closes.
    bool IsShowing() const { return _isShowing; }

    // Taps: the chest (open it; once usable, close) and OK (close, once usable).
    void ClickButton();
    void AcceptTapped();
    // Closes and resets everything; the next waiting delivery shows at once, else the HUD comes back.
    void DisableElements();

protected:
    void Awake() override { OnCreated(); }
    void Start() override { OnStarted(); }
    void OnDisable() override { DisableElements(); }

private:
    void OnCreated();
    void OnStarted();
    void LoadChestPictures();
    // The object the screen shake moves: the spawn point's grandparent, all of the effect's interface.
    Engine::Transform* ShakenObject() const;
    // Usable once the game clock is more than 2 whole seconds past the chest's first tap.
    bool CanClose() const;
    void Open();
    Engine::Routine ShowRoutine();
    Engine::Routine AcceptWait();
    Engine::Routine HintFade();
    // A short jolt of the whole interface, `delay` seconds from now.
    Engine::Routine ScreenShake(float delay);
    static void Reveal(Engine::Handle<DeliveryItemStub> cell, int quantity);

    Engine::Handle<EffectsManager> _effectsManager;
    Engine::Handle<UIManager> _uiManager;
    Engine::Handle<AudioManager> _audioManager;
    DeliveryItemStub::Factory* _deliveryItemStubFactory = nullptr;
    AssetManager* _assetManager = nullptr;
    Engine::Subscription _arrived;

    // The parts, own children found once at creation; null when the template lacks them.
    Engine::SceneObject* _deliveryMenu = nullptr;
    Engine::RectTransform* layoutRoot = nullptr;
    Engine::Transform* stubParent = nullptr;
    Engine::Text* _helpText = nullptr;
    Engine::Button* _acceptButton = nullptr;
    Engine::SceneObject* closedChest = nullptr;
    Engine::SceneObject* openChest = nullptr;
    Engine::Image* closedChestImage = nullptr;
    Engine::Image* openChestImage = nullptr;
    Engine::Transform* _spawnRoot = nullptr;
    Engine::Animator* _burst = nullptr;
    std::vector<Engine::Subscription> _taps;
    Engine::Vec3 _shakenRestingPosition; // local
    bool _created = false;

    std::vector<QuantityTuple> _items;
    std::deque<std::vector<QuantityTuple>> _waiting; // deliveries that arrived while a chest showed
    bool _isShowing = false;
    bool _clickedOnce = false;
    // Game-clock seconds of the appearance, then of the first tap; a reading pulls it back to a clock
    // set back.
    mutable std::int64_t _chestOpenTimeStamp = -1;
    Engine::RoutineId _textFadeRoutine; // the hint's fade, once started for this chest
    AudioManager::Instance chestShakeEvent;
};

} // namespace Quillmere
