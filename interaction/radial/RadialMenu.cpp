/*
 * Runs a radial dial: a ring of slots turned by dragging, whose top button is selected and named
 * in a label. The factory collects the slots, then makes a button for each record and placeholders
 * up to the slot count; when buttons outnumber slots, SetButtons swaps them in and out as the ring
 * turns. Drags only change the angular velocity, while OnFrame applies it, settles the ring and
 * finds the top slot. AnimateNestedMenu opens the dial or shrinks it by its depth in the stack.
 * CloseMenu works once, after which frames, new drags and control taps do nothing.
 */
#include "interaction/radial/RadialMenu.h"

#include <algorithm>
#include <cmath>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/GameConstants.h"
#include "core/services/AudioManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "interaction/radial/RadialMenuManager.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/framework/BackButtonManager.h"
#include "ui/framework/DraggableArea.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/PanelPart.h"
#include "ui/framework/UIManager.h"
#include "world/entities/PlantEntity.h"

namespace Quillmere {

// Title-cases both the button names and the label keys, so the two follow the same rule.
const Engine::TextInfo RadialMenu::s_textInfo{"en-US"};

namespace {

constexpr float kNestingTweenSeconds = 0.5f;

bool IsApproximatelyZero(float value) {
    return std::fabs(value) < 1e-6f;
}

// In (-180, 180].
float Signed(float degrees) {
    // For example, 350 becomes -10 and -190 becomes 170, while 180 stays as it is.
    const float normal = RadialMenu::NormaliseAngle(degrees);
    return normal > 180.0f ? normal - 360.0f : normal;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char may hold, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

RadialMenu* RadialMenu::Factory::CreateRadialMenu(const std::string& id,
                                                  std::vector<RadialMenuButtonData> buttons) {
    RadialMenu* menu = Build();
    // The slots must be collected before the buttons are made: CreateInfiniteRadialMenu returns
    // without making any when it finds no slots. It also needs the button factory that Initialise
    // stores.
    menu->EnsureCreated();
    menu->CreateInfiniteRadialMenu(std::move(buttons));
    menu->ID = id;
    return menu;
}

// Keeps plain pointers and owns none of the services, so they must outlive the menu.
void RadialMenu::Initialise(RadialButton::Factory& radialButtonFactory, RadialMenuManager& radialMenuManager,
                            AssetManager& assetManager, UIManager& uiManager, PlayerManager& playerManager,
                            BackButtonManager& backButtonManager, LocalisationManager& localisationManager,
                            AudioManager& audioManager, MainMenu& mainMenu) {
    _radialButtonFactory = &radialButtonFactory;
    _radialMenuManager = &radialMenuManager;
    _assetManager = &assetManager;
    _uiManager = &uiManager;
    _playerManager = &playerManager;
    _backButtonManager = &backButtonManager;
    _localisationManager = &localisationManager;
    _audioManager = &audioManager;
    _mainMenu = &mainMenu;
}

// Building.

void RadialMenu::EnsureCreated() {
    if (_created) return;
    _created = true;
    OnCreated();
}

void RadialMenu::OnCreated() {
    Engine::SceneObject& self = GetSceneObject();
    _dragArea = self.GetComponentInChildren<DraggableArea>(true);
    _maskButton = PanelPart<Engine::Button>(self, MaskButtonPath);
    _mask = PanelPart<Engine::Mask>(self, MaskPath);
    _maskImage = PanelPart<Engine::Image>(self, MaskPath);
    _buttons = PanelObject(self, ButtonsPath);
    _offScreenCacheParent = PanelObject(self, OffScreenCacheParentPath);
    _dialBackground = PanelObject(self, DialBackgroundPath);
    _exitButton = PanelObject(self, ExitButtonPath);
    if (!_dragArea) Engine::Log::Error(self.GetName() + " has no DraggableArea");

    if (auto* exit = _exitButton ? _exitButton->GetComponent<Engine::Image>() : nullptr)
        exit->SetColour(GameConstants::RADIAL_MENU_ICON_COLOR.ToColour());
    if (auto* image = PanelPart<Engine::Image>(self, ExitButtonImagePath))
        image->SetColour(GameConstants::RADIAL_MENU_BUTTON_COLOR.ToColour());

    if (_buttons) {
        // The children of the ring are the slots, and their order is the slot index used
        // everywhere else. They are collected before any button is parented to one.
        for (std::size_t i = 0; i < _buttons->GetChildCount(); ++i)
            _radialButtonTransforms.emplace_back(_buttons->GetChild(i));
        // Makes one position and one angle per collected slot, so it has to come after the loop
        // above; the loop below and AnimateNestedMenu index these lists by slot.
        CalculateStartingPositions();
        for (std::size_t i = 0; i < _radialButtonTransforms.size(); ++i) {
            Engine::Transform& slot = _radialButtonTransforms[i]->GetTransform();
            slot.SetLocalPosition(_startingPositions[i]);
            slot.SetLocalEulerAngles(_startingAngles[i]);
            slot.SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }

    if (Engine::Transform* label = Tarnwick::Extensions::SceneObjectExtension::SearchForNamedChild(
            self.GetTransform(), LabelName, true)) {
        _label = &label->GetSceneObject();
        _labelText = PanelPart<Engine::Text>(*_label, "Text");
        // The label starts at scale zero and grows when AnimateNestedMenu puts this menu on top.
        label->SetLocalScale({0.0f, 0.0f, 0.0f});
    } else {
        Engine::Log::Error(self.GetName() + " has no \"Label\"");
    }
    self.SetAsLastSibling();

    // The handlers capture this menu, so their subscriptions are kept in _subscriptions, which
    // CloseMenu clears.
    if (_maskButton)
        _subscriptions.push_back(
            _maskButton->OnClick.SubscribeScoped([this] { RunControl(MaskButtonAction); }));
    if (auto* exit = _exitButton ? _exitButton->GetComponent<Engine::Button>() : nullptr)
        _subscriptions.push_back(exit->OnClick.SubscribeScoped([this] { RunControl(ExitButtonAction); }));
    if (_dragArea) {
        _subscriptions.push_back(
            _dragArea->OnBeginDragging.SubscribeScoped([this](auto& data) { HandleOnBeginDragging(data); }));
        _subscriptions.push_back(
            _dragArea->OnDragging.SubscribeScoped([this](auto& data) { HandleOnDragging(data); }));
        _subscriptions.push_back(
            _dragArea->OnEndDragging.SubscribeScoped([this](auto& data) { HandleOnEndDragging(data); }));
    }
}

// Turns a control's action name into a call. A name it does not know is logged and treated as a
// cancel, so the control still leads out of the menu.
void RadialMenu::RunControl(const std::string& action) {
    if (_closed) return;
    if (action == "CloseAll") {
        CloseAll();
    } else {
        if (action != "CancelButton")
            Engine::Log::Error("RadialMenu: unknown control action \"" + action + "\"; cancelling instead");
        CancelButton();
    }
}

void RadialMenu::CalculateStartingPositions() {
    _startingPositions.clear();
    _startingAngles.clear();
    constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    for (std::size_t i = 0; i < _radialButtonTransforms.size(); ++i) {
        // Slots run anticlockwise from the top. With an offset of 40 degrees, say, slot 1 lies at
        // -40: about 0.64 radius to the left and 0.77 up, with its angle stored as 320.
        const float angle = -static_cast<float>(i) * ANGLE_OFFSET;
        _startingPositions.push_back(
            {RADIUS * std::sin(angle * kDegToRad), RADIUS * std::cos(angle * kDegToRad), 0.0f});
        _startingAngles.push_back({0.0f, 0.0f, NormaliseAngle(angle)});
    }
}

void RadialMenu::CreateInfiniteRadialMenu(std::vector<RadialMenuButtonData> buttons) {
    _radialMenuData = std::move(buttons);
    // Without slots or a button factory the records are kept but no button is made, and the input
    // blockers are left alone.
    if (_radialButtonTransforms.empty() || !_radialButtonFactory) return;
    const std::size_t n = _radialMenuData.size();
    const std::size_t slots = _radialButtonTransforms.size();
    // Runs to the larger of the two counts. With nine slots, five records give five buttons and
    // four placeholders, while twelve records give twelve buttons that take turns in the slots.
    for (std::size_t index = 0; index < slots || index < n; ++index) {
        RadialButton* button = _radialButtonFactory->Create();
        button->GetSceneObject().SetParent(_offScreenCacheParent.Get(), false);
        if (index < n) {
            FillButton(*button, _radialMenuData[index]);
        } else {
            // A placeholder does nothing when tapped, and being disabled it stops HandleOnDragging
            // from turning the ring towards it.
            button->SetName("").SetOnClick([] {}).EnableVIPStars(false).SetEnabled(false);
        }
        button->_infiniteRadialMenu = this;
        _radialButtonCache.emplace_back(button);
    }
    _currentButtonIndex = _previousButtonIndex = _currentListIndex = 0;
    SetButtons();
    // With three or more records the dial opens turned by one slot, so that the top button has
    // neighbours on both sides. The index is set along with the angle because OnFrame copies it to
    // _previousButtonIndex before it looks for the top slot; left at 0, the turn would count as a
    // step on the first frame.
    if (n >= 3 && _buttons) {
        _buttons->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -40.0f});
        _currentButtonIndex = 1;
    }
    RequestTapsAllowed(false);
}

void RadialMenu::FillButton(RadialButton& button, const RadialMenuButtonData& record) {
    // The tap handler points into _radialMenuData, as does the refresh below through its reference
    // to the record, so that vector must not be resized or replaced while the buttons live. An
    // action assigned to the record later is picked up, since it is read at the tap.
    const std::function<void()>* action = &record.OnClickAction;
    button.SetName(s_textInfo.ToTitleCase(record.Name))
        .SetOnClick([action] {
            if (*action) (*action)();
        })
        .EnableVIPStars(!record.VipID.empty())
        .SetEnabled(true);
    const std::string iconID = record.VipID.empty() ? record.id : record.VipID;
    // The tint goes by the record's own id even when the picture is the VIP one.
    const bool tint = ShouldRadialButtonBeTinted(record.id);
    // A record with a price uses the plate, unless its quantity is updatable; then it shows as the
    // text over the icon, like a record without a price.
    if (!record.QuantityTuple || record.IsUpdatableQuantity)
        button.SetText(record.Quantity);
    else
        button.SetQuantityTupleText(std::to_string(record.QuantityTuple->quant), record.QuantityTuple->id);
    if (_assetManager) {
        // The sprite may arrive after the menu is gone, so the callback holds a handle and checks
        // it rather than keeping the raw button.
        _assetManager->GetSpriteByIDAsync(
            iconID, [target = Engine::Handle<RadialButton>(&button), tint](auto sprite) {
                if (target) target->SetSprite(std::move(sprite), tint);
            });
    }
    if (record.IsUpdateablePlantQuantity)
        button.SetUpdate([this, target = Engine::Handle<RadialButton>(&button), &record] {
            if (target) RefreshPlant(*target, record);
        });
}

// The harvest display of a refreshing plant button: the ring fills as the plant's harvests come.
void RadialMenu::RefreshPlant(RadialButton& button, const RadialMenuButtonData& record) {
    // Set again on each refresh, which also lets the plate follow the quantityVisible value that
    // SetSelected last stored.
    if (record.QuantityTuple)
        button.SetQuantityTupleText(std::to_string(record.QuantityTuple->quant), record.QuantityTuple->id);
    const std::string iconID = record.VipID.empty() ? record.id : record.VipID;
    const bool tint = ShouldRadialButtonBeTinted(record.id);
    if (_assetManager)
        _assetManager->GetSpriteByIDAsync(
            iconID, [target = Engine::Handle<RadialButton>(&button), tint](auto sprite) {
                if (target) target->SetSprite(std::move(sprite), tint);
            });
    auto* plant = dynamic_cast<PlantEntity*>(record.BaseEntity);
    if (!plant || !plant->Instance) return;
    const float h = static_cast<float>(plant->Data.timeHarvests);
    // A plant without a growing time is always ready.
    if (h <= 0.0f) {
        button.SetProgressTimer(1.0f);
        return;
    }
    const float w = static_cast<float>(plant->Instance->NumHarvestsWaiting);
    const float c = static_cast<float>(plant->Instance->NumHarvestsCompleted);
    const float r = static_cast<float>(plant->CooldownRemaining());
    // Counts waiting and completed harvests plus the grown share of the next, out of five. With h
    // = 60, one waiting, one completed and 30 left, that is (120 + 30) / 300 = 0.5. The clamp
    // holds the ring at full from five harvests on.
    button.SetProgressTimer(std::clamp((h * (w + c) + (h - r)) / (h * 5.0f), 0.0f, 1.0f));
}

// Called with false when the dial is built and with true when it closes; only the third flag
// depends on the argument.
void RadialMenu::RequestTapsAllowed(bool allowRotation) {
    if (!_uiManager) return;
    // Taps blocked by a full-screen menu or photo mode stay blocked.
    const bool menuActive = _mainMenu && _mainMenu->ActiveMenu();
    _uiManager->SetInputBlockers(SetBlockerFlag::False, SetBlockerFlag::False,
                                 allowRotation ? SetBlockerFlag::True : SetBlockerFlag::False,
                                 menuActive ? SetBlockerFlag::Undefined : SetBlockerFlag::True);
}

// The % operator keeps the sign of its left side, so a negative index needs the extra count: for
// -3 and 12, -3 + 12 gives 9. The count must be positive; callers return early when their list is
// empty.
int RadialMenu::Wrap(int index, int count) {
    return ((index % count) + count) % count;
}

// Lays the cached buttons out around the top slot. The slot index and the list index move by the
// same step, so a button keeps its slot while the ring turns: going from slot 2 to 3 and from
// button 5 to 6 leaves button 5 in slot 2.
void RadialMenu::SetButtons() {
    const int slots = static_cast<int>(_radialButtonTransforms.size());
    const int size = static_cast<int>(_radialButtonCache.size());
    if (slots == 0 || size == 0) return;
    // The shortest way round, so that a jump of several slots in one frame counts in full.
    int step = Wrap(_currentButtonIndex - _previousButtonIndex, slots);
    if (step > slots / 2) step -= slots;
    _currentListIndex = Wrap(_currentListIndex + step, size);
    // All buttons go back off screen first, so those that have left the window below do not stay
    // behind in a slot.
    for (const auto& button : _radialButtonCache) {
        if (!button) continue;
        button->GetSceneObject().SetParent(_offScreenCacheParent.Get(), false);
        button->GetTransform().SetLocalPosition({});
    }
    // Fills the top slot, the four before it and the three after it, wrapping both indices at
    // their own counts.
    for (int i = -4; i < 4; ++i) {
        RadialButton* button =
            _radialButtonCache[static_cast<std::size_t>(Wrap(_currentListIndex + i, size))].Get();
        Engine::SceneObject* slot =
            _radialButtonTransforms[static_cast<std::size_t>(Wrap(_currentButtonIndex + i, slots))].Get();
        if (!button || !slot) continue;
        button->GetSceneObject().SetParent(slot, false);
        button->GetTransform().SetLocalPosition({});
    }
}

// Per frame.

void RadialMenu::OnFrame() {
    if (_closed) return;
    if (_update) _update(*this);
    // Tested again because the update action above may have closed the menu. A dial that lies
    // under another one is not turned either.
    if (_closed || !_canRotate || !_activeMenu || !_buttons || _radialButtonTransforms.empty()) return;
    Engine::SceneObject& ring = *_buttons;
    const float dt = Engine::Time::deltaTime();
    if (!IsApproximatelyZero(_angularVelocity)) {
        ring.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, GetCurrentRotation() + _angularVelocity * dt});
        // The velocity is in degrees per second and shrinks with the frame time. The lower bound
        // of zero keeps one long frame from reversing the turn.
        _angularVelocity *= std::max(0.0f, 1.0f - AngularDrag * dt);
    }
    if (!_touchStarted) {
        if (std::fabs(_angularVelocity) < 10.0f) {
            _angularVelocity = 0.0f;
            const float a = NormaliseAngle(GetCurrentRotation());
            const float r = std::fmod(a, ANGLE_OFFSET);
            // Finds the multiple of the offset at or below the angle, then moves up one if the
            // rest is over half. With an offset of 40, 65 goes to 80, while 60 is exactly half way
            // and goes to 40.
            float target = std::floor(a / ANGLE_OFFSET) * ANGLE_OFFSET;
            // Exactly half way, give or take the angle's float error, rounds down.
            if (r > ANGLE_OFFSET / 2.0f + 1e-3f) target += ANGLE_OFFSET;
            Engine::Tween::RotateUpdate(ring, {0.0f, 0.0f, target}, 0.5f);
        } else {
            _angularVelocity = 0.0f;
        }
    }
    _previousButtonIndex = _currentButtonIndex;
    // The slot at the top: the one whose angle is nearest the ring's, the first on a tie.
    const float ringAngle = Signed(GetCurrentRotation());
    // Larger than any distance found below, which is at most 180, so the first slot is always
    // taken as a start.
    float best = 1000.0f;
    for (std::size_t i = 0; i < _startingAngles.size(); ++i) {
        // The difference is wrapped as well, so angles on either side of the half turn compare
        // correctly: 170 and -170 are 20 apart, not 340.
        const float distance = std::fabs(Signed(Signed(_startingAngles[i].z) - ringAngle));
        if (distance < best) {
            best = distance;
            _currentButtonIndex = static_cast<int>(i);
        }
    }
    // With no more buttons than slots, the layout made at building stays. Otherwise this must come
    // before CurrentButton, so that the top slot already holds its new button.
    if (_radialButtonCache.size() > _radialButtonTransforms.size()) SetButtons();
    if (RadialButton* current = CurrentButton()) {
        const std::string& name = current->GetSceneObject().GetName();
        // A name that contains "Button" looks up the empty key instead of itself.
        const std::string key = name.find("Button") != std::string::npos ? "" : s_textInfo.ToTitleCase(name);
        if (_labelText && _localisationManager) _labelText->SetText(_localisationManager->GetStringByID(key));
        current->SetSelected(true);
    }
    if (_currentButtonIndex != _previousButtonIndex) {
        // Looked up by slot after the layout: the button that was on top is still in the previous
        // slot, because SetButtons moved both indices together.
        if (RadialButton* previous = ButtonInSlot(_previousButtonIndex)) previous->SetSelected(false);
    }
}

RadialButton* RadialMenu::ButtonInSlot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(_radialButtonTransforms.size())) return nullptr;
    Engine::SceneObject* object = _radialButtonTransforms[static_cast<std::size_t>(slot)].Get();
    if (!object) return nullptr;
    for (std::size_t i = 0; i < object->GetChildCount(); ++i)
        if (auto* button = object->GetChild(i)->GetComponent<RadialButton>()) return button;
    return nullptr;
}

RadialButton* RadialMenu::CurrentButton() const {
    return ButtonInSlot(_currentButtonIndex);
}

// Drags.

void RadialMenu::HandleOnBeginDragging(Engine::PointerEventData& data) {
    if (_closed) return;
    _touchStarted = true;
    // Stops the ring under the finger; the start position is stored so that the first drag is
    // measured from here.
    _angularVelocity = 0.0f;
    _previousPosition = {data.position.x, data.position.y, 0.0f};
}

void RadialMenu::HandleOnDragging(Engine::PointerEventData& data) {
    if (_closed || _radialButtonTransforms.empty()) return;
    // Only the horizontal movement counts. From x = 100 to 130, d is -30, which lowers the
    // velocity by 30 degrees per second and so turns the ring clockwise.
    const float d = _previousPosition.x - data.position.x;
    const bool clockwise = d < 0.0f;
    // A change of direction takes effect at once instead of first using up the old speed.
    if (clockwise != _isRotatingClockwise) _angularVelocity = 0.0f;
    _isRotatingClockwise = clockwise;
    const int slots = static_cast<int>(_radialButtonTransforms.size());
    const RadialButton* after = ButtonInSlot(Wrap(_currentButtonIndex + 1, slots));
    const RadialButton* before = ButtonInSlot(Wrap(_currentButtonIndex - 1, slots));
    // A clockwise turn brings the next slot to the top, an anticlockwise one the previous. If that
    // slot is empty or holds a placeholder, the ring stops, which gives a short dial its ends.
    _allowClockwiseRotation = after && after->IsActive();
    _allowAntiClockwiseRotation = before && before->IsActive();
    if (clockwise ? _allowClockwiseRotation : _allowAntiClockwiseRotation)
        _angularVelocity = std::clamp(_angularVelocity + d, -MAX_VELOCITY, MAX_VELOCITY);
    else
        _angularVelocity = 0.0f;
    _previousPosition = {data.position.x, data.position.y, 0.0f};
}

void RadialMenu::HandleOnEndDragging(Engine::PointerEventData&) {
    _touchStarted = false;
}

// Nesting.

void RadialMenu::AnimateNestedMenu(int level, bool) {
    // The share of the way to the centre. Level 1 gives 0, the open dial at full size; level 2
    // gives 0.5 and level 3 about 0.67, leaving the slots at a third of their size. Levels below 1
    // count as 1.
    const float f = 1.0f - 1.0f / static_cast<float>(std::max(level, 1));
    const bool active = IsApproximatelyZero(f);
    EnableMaskButton(active);
    for (std::size_t i = 0; i < _radialButtonTransforms.size(); ++i) {
        Engine::SceneObject* slot = _radialButtonTransforms[i].Get();
        if (!slot) continue;
        Engine::Tween::MoveLocalTo(*slot, Engine::Vec3::Lerp(_startingPositions[i], {}, f),
                                   kNestingTweenSeconds, {.ease = Engine::EaseType::EaseOutCubic});
        Engine::Tween::ScaleTo(*slot, Engine::Vec3{1.0f, 1.0f, 1.0f} * (1.0f - f), kNestingTweenSeconds,
                               {.ease = Engine::EaseType::EaseOutCubic});
    }
    _activeMenu = active;
    if (!_label) return;
    if (active) {
        // Raised each time the dial is laid out on top, so one menu can raise it more than once.
        OnOpened.Raise(*this);
        // The delay equals the slots' tween time, so the label grows only once the slots are in
        // place.
        Engine::Tween::ScaleTo(*_label, {1.0f, 1.0f, 1.0f}, kNestingTweenSeconds,
                               {.delay = kNestingTweenSeconds, .ease = Engine::EaseType::EaseOutElastic});
    } else {
        Engine::Tween::ScaleTo(*_label, {}, kNestingTweenSeconds, {.ease = Engine::EaseType::EaseOutElastic});
    }
}

// Gives the top dial its mask, background, drag area and back-button entry, and takes them from a
// dial that lies below another, so that only the top one reacts to them.
void RadialMenu::EnableMaskButton(bool enable) {
    if (_maskButton) _maskButton->SetInteractable(enable);
    if (_backButtonManager) {
        if (enable)
            _backButtonManager->AddBackButtonAction(
                BackButtonTag, [this] { return CloseMenuAction(); }, BackButtonPriority);
        else
            _backButtonManager->RemoveBackButtonAction(BackButtonTag);
    }
    if (_dialBackground) _dialBackground->SetActive(enable);
    if (_mask) _mask->SetEnabled(enable);
    if (_maskImage) _maskImage->SetEnabled(enable);
    if (_dragArea) _dragArea->GetSceneObject().SetActive(enable);
}

// Closing.

void RadialMenu::CloseMenu() {
    if (_closed) return;
    // Set before anything else, so that a listener that calls back into CloseMenu returns at once.
    _closed = true;
    RequestTapsAllowed(true);
    // The entry goes now, not with the object at the frame's end, so that the new top menu keeps the
    // entry it takes when the stack lays it out.
    if (_backButtonManager) _backButtonManager->RemoveBackButtonAction(BackButtonTag);
    // The object lasts until the end of the frame, so the tap actions are removed now to keep a
    // late tap from running one.
    for (const auto& button : _radialButtonCache)
        if (button) button->RemoveClickListeners();
    _subscriptions.clear();
    // Raised before the destruction, so listeners can still use the menu they are given.
    OnClosed.Raise(*this);
    Engine::SceneObject::Destroy(&GetSceneObject());
}

void RadialMenu::CloseAll() {
    if (_radialMenuManager) _radialMenuManager->CloseAllMenus();
}

void RadialMenu::CancelButton() {
    if (_radialMenuManager) _radialMenuManager->BackButtonPressed();
}

bool RadialMenu::CloseMenuAction() {
    if (_radialMenuManager) _radialMenuManager->BackButtonPressed();
    return true;
}

// Buttons.

RadialButton* RadialMenu::GetButtonByName(const std::string& name) const {
    // Names were title-cased when the buttons were filled, so case is ignored: "water can" finds
    // "Water Can". The first match in record order wins.
    for (const auto& button : _radialButtonCache)
        if (button && EqualsIgnoringCase(button->GetSceneObject().GetName(), name)) return button.Get();
    return nullptr;
}

// Leaves out the placeholders, which Buttons includes after the real entries.
std::vector<RadialButton*> RadialMenu::GetActiveRadialButtons() const {
    std::vector<RadialButton*> active;
    for (const auto& button : _radialButtonCache)
        if (button && button->IsActive()) active.push_back(button.Get());
    return active;
}

std::vector<RadialButton*> RadialMenu::Buttons() const {
    std::vector<RadialButton*> all;
    for (const auto& button : _radialButtonCache)
        if (button) all.push_back(button.Get());
    return all;
}

Engine::Transform* RadialMenu::CloseButtonTransform() const {
    return _exitButton ? &_exitButton->GetTransform() : nullptr;
}

void RadialMenu::ChangeZoomButton(bool zoomIn, std::function<void()> action) {
    for (const auto& button : _radialButtonCache) {
        if (!button || button->GetSceneObject().GetName().find("Zoom") == std::string::npos) continue;
        // The label names what the next tap does: once zoomed in, the button offers "Zoom Out".
        // The action can be moved inside the loop because the first match returns. From here on,
        // taps run this action instead of the record's.
        button->SetOnClick(std::move(action)).SetName(zoomIn ? "Zoom Out" : "Zoom In");
        const std::string icon = zoomIn ? RadialMenuManager::ZOOM_OUT_ICON : RadialMenuManager::ZOOM_IN_ICON;
        const bool tint = ShouldRadialButtonBeTinted(icon);
        if (_assetManager)
            _assetManager->GetSpriteByIDAsync(icon, [target = button, tint](auto sprite) {
                if (target) target->SetSprite(std::move(sprite), tint);
            });
        return;
    }
}

bool RadialMenu::ShouldRadialButtonBeTinted(const std::string& id) const {
    const auto& icons = RadialMenuManager::TINT_ICONS;
    return std::find(icons.begin(), icons.end(), id) != icons.end();
}

// Unused by the game.

void RadialMenu::SetCustomRotation(float degrees) {
    if (_buttons) _buttons->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

float RadialMenu::GetCurrentRotation() const {
    return _buttons ? _buttons->GetTransform().GetLocalEulerAngles().z : 0.0f;
}

float RadialMenu::NormaliseAngle(float angle) {
    // std::fmod keeps the sign of the angle, so -40 stays -40 and is lifted to 320, while 400
    // becomes 40.
    const float normal = std::fmod(angle, 360.0f);
    return normal < 0.0f ? normal + 360.0f : normal;
}

} // namespace Quillmere
