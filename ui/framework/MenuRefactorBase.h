#pragma once
// The base of the store-like menus: the content area their rows go in, the optional drop-down list, and
// a closed event of the menu's own, raised after the whole base close, which the switcher listens to.
// It also holds the earlier shop card's factory from the container, though no store menu makes a card.

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/MenuBase.h"
#include "ui/menus/ItemShopSubPanel.h"

namespace Engine {
class Dropdown;
class SceneObject;
class Transform;
} // namespace Engine

namespace Quillmere {

class MenuRefactorBase : public MenuBase {
public:
    static constexpr const char* ContentParentPath = "BackingMask/Backing/Scroll View/Viewport/Content";
    static constexpr const char* DropDownPath = "Dropdown";

    // The injected field; a store menu with injected fields of its own lists this one among them.
    static auto InjectedFields() { return std::tuple{&MenuRefactorBase::_itemShopSubPanelFactory}; }

    // Raises this menu's own closed event after the base close.
    void CloseMenu() override;
    // Hides the base's event: this one comes after the open-panel flag is cleared.
    Engine::Event<MenuBase&>& OnClosed() { return _onMenuClosed; }

    // Null until the menu has been created (its object first active) or when the template lacks it.
    Engine::Transform* ContentParent() const;
    Engine::Dropdown* DropDown() const { return _dropDown.Get(); }

protected:
    void Awake() override { OnCreated(); }
    // Finds the content area and the drop-down; the drop-down shows only when the game uses them.
    virtual void OnCreated();

    ItemShopSubPanel::Factory* _itemShopSubPanelFactory = nullptr;

private:
    Engine::Event<MenuBase&> _onMenuClosed;
    Engine::Handle<Engine::SceneObject> _contentParent;
    Engine::Handle<Engine::Dropdown> _dropDown;
};

} // namespace Quillmere
