/*
 * Lists the accessories of one type as cells and turns taps on them into changes to the wearer
 * held in _target. A tab tap runs SetActiveMenu, which rebuilds the cells; a cell tap runs
 * HandleOnStubTapped, which changes the wearer, has it serialised and redraws the highlights. What
 * is worn is not stored here: IsWorn asks the target each time. Initialize must come before
 * SetActiveMenu, which uses the injected pointers unchecked.
 */
#include "interaction/panels/CustomisationPanel.h"

#include <algorithm>
#include <stdexcept>

#include "core/data/DataManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/framework/PanelPart.h"
#include "world/birds/Accessorisor.h"
#include "world/managers/AccessoriesManager.h"

namespace Quillmere {

void CustomisationPanel::Initialize(AccessoryStub::Factory& accessoryStubFactory, DataManager& dataManager,
                                    AccessoriesManager& accessoriesManager, WorldManager& worldManager) {
    _accessoryStubFactory = &accessoryStubFactory;
    _dataManager = &dataManager;
    _accessoriesManager = &accessoriesManager;
    _worldManager = &worldManager;
}

Accessorisor* CustomisationPanel::Target() const {
    return _target.Get();
}

void CustomisationPanel::Target(Accessorisor* target) {
    _target = target;
}

void CustomisationPanel::OnCreated() {
    PositionTransitionPanel::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    _content = PanelObject(self, ContentPath);
    Engine::SceneObject* buttons = PanelObject(self, ButtonPanelPath);
    if (!buttons) return;
    // Tab i lists the accessories of type i. The panel may still be inactive here: a tab counts when its
    // own object is active.
    for (Engine::Button* button : buttons->GetComponentsInChildren<Engine::Button>(true)) {
        // An inactive button takes no index: with the second of three inactive, the third becomes
        // tab 1.
        if (!button->GetSceneObject().IsActiveSelf()) continue;
        const int index = static_cast<int>(_tabs.size());
        // A button without an image still stores its null, so that _tabs stays in step with the
        // indices given to the taps.
        _tabs.push_back(button->GetSceneObject().GetComponent<Engine::Image>());
        _tabTaps.push_back(button->OnClick.SubscribeScoped([this, index] { SetActiveMenu(index); }));
    }
}

void CustomisationPanel::SetActiveMenu(int index) {
    // _content and _tabs are filled in OnCreated, so creation is forced before either is read.
    EnsureCreated();
    HighlightButtons(index);
    // Handles and tap subscriptions of the former tab go first, as their cells are destroyed just
    // below.
    _stubs.clear();
    _stubTaps.clear();
    if (!_content) return;
    Tarnwick::Extensions::SceneObjectExtension::DestroyAllChildren(_content->GetTransform());
    for (const AccessoryData& accessory : _dataManager->GetAccessories()) {
        if (static_cast<int>(accessory.AccessoryType) != index) continue;
        if (!_accessoriesManager->AccessoryExists(accessory.id)) continue;
        AccessoryStub* stub = _accessoryStubFactory->Create(_content->GetTransform(), accessory);
        _stubTaps.push_back(
            stub->OnTapped.SubscribeScoped([this](AccessoryStub& tapped) { HandleOnStubTapped(tapped); }));
        // With no target, IsWorn is false and the whole list starts unlit.
        stub->Highlight(IsWorn(accessory));
        _stubs.emplace_back(stub);
    }
}

void CustomisationPanel::HighlightButtons(int index) {
    for (Engine::Image* tab : _tabs)
        if (tab) tab->SetColour(_unselectedColor);
    // TabImage gives null for an index without a tab, which leaves every tab unselected.
    if (Engine::Image* tab = TabImage(index)) tab->SetColour(_selectedColor);
}

// IsWorn is asked twice: before the change to choose between removing and applying, after it to
// decide on the highlight.
void CustomisationPanel::HandleOnStubTapped(AccessoryStub& stub) {
    Accessorisor* target = Target();
    if (!target) return;
    const AccessoryData& accessory = stub.Data();
    if (IsWorn(accessory))
        target->RemoveAccessory(accessory);
    else
        target->ApplyAccessory(accessory.id, false);
    target->SerializeAccessories();
    for (AccessoryStub* cell : Stubs())
        cell->Highlight(false);
    // An accessory that could not hang leaves its cell unlit.
    if (IsWorn(accessory)) stub.Highlight(true);
}

bool CustomisationPanel::IsWorn(const AccessoryData& accessory) const {
    const Accessorisor* target = Target();
    if (!target) return false;
    const std::vector<const AccessoryData*> worn = target->CurrentAccessories();
    // Pieces are matched by id, not by address, so the record may come from another copy of the
    // data.
    return std::any_of(worn.begin(), worn.end(),
                       [&](const AccessoryData* piece) { return piece->id == accessory.id; });
}

void CustomisationPanel::ConfigurePopUpData() {
    throw std::logic_error("The method or operation is not implemented.");
}

// Handles whose cell is gone are skipped, so positions here can differ from those in _stubs.
std::vector<AccessoryStub*> CustomisationPanel::Stubs() const {
    std::vector<AccessoryStub*> stubs;
    for (const auto& stub : _stubs)
        if (stub) stubs.push_back(stub.Get());
    return stubs;
}

Engine::Image* CustomisationPanel::TabImage(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(_tabs.size())) return nullptr;
    return _tabs[static_cast<std::size_t>(index)];
}

} // namespace Quillmere
