#pragma once
// The popup that dresses a host bird of the reception: one tab per accessory type, one cell per
// accessory of that type; a tap on an unlocked cell puts the accessory on (taking off a clashing one) or
// takes it off, and the worn set goes into the world record. It is shown directly, never queued.

#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Handle.h"
#include "interaction/panels/AccessoryStub.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class Accessorisor;
class AccessoriesManager;
class DataManager;
class WorldManager;

class CustomisationPanel : public PositionTransitionPanel {
public:
    static constexpr const char* ContentPath = "Panel/BackingMask/ScrollView/Viewport/Content";
    static constexpr const char* ButtonPanelPath = "Panel/BackingMask/ButtonPanel";

    void Initialize(AccessoryStub::Factory& accessoryStubFactory, DataManager& dataManager,
                    AccessoriesManager& accessoriesManager, WorldManager& worldManager);

    // The wearer being dressed; none dresses nobody.
    Accessorisor* Target() const;
    void Target(Accessorisor* target);

    // Tab `index` (an AccessoryType) selected and its accessories listed, those worn highlighted.
    void SetActiveMenu(int index);
    void HighlightButtons(int index);
    // Never queued: throws std::logic_error.
    void ConfigurePopUpData() override;

    // The live cells, in list order.
    std::vector<AccessoryStub*> Stubs() const;
    Engine::Image* TabImage(int index) const;
    Engine::Colour UnselectedColor() const { return _unselectedColor; }
    Engine::Colour SelectedColor() const { return _selectedColor; }

protected:
    void OnCreated() override;

private:
    void HandleOnStubTapped(AccessoryStub& stub);
    bool IsWorn(const AccessoryData& accessory) const;

    AccessoryStub::Factory* _accessoryStubFactory = nullptr;
    DataManager* _dataManager = nullptr;
    AccessoriesManager* _accessoriesManager = nullptr;
    WorldManager* _worldManager = nullptr;
    Engine::Handle<Accessorisor> _target;
    Engine::Colour _unselectedColor{178.0f / 255.0f, 200.0f / 255.0f, 92.0f / 255.0f, 1.0f};
    Engine::Colour _selectedColor{250.0f / 255.0f, 230.0f / 255.0f, 83.0f / 255.0f, 1.0f};
    Engine::SceneObject* _content = nullptr;
    std::vector<Engine::Image*> _tabs; // each tab button's image, in hierarchy order
    std::vector<Engine::Subscription> _tabTaps;
    std::vector<Engine::Handle<AccessoryStub>> _stubs;
    std::vector<Engine::Subscription> _stubTaps;
};

} // namespace Quillmere
