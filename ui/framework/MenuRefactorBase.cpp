/*
 * Adds to the base menu a lookup of its content area and drop-down on creation, and a second
 * closed event. CloseMenu raises that event last, so its listeners run after the blocker request
 * and the panel flag have been dealt with.
 */
#include "ui/framework/MenuRefactorBase.h"

#include "core/data/GameConstants.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"

namespace Quillmere {

void MenuRefactorBase::CloseMenu() {
    MenuBase::CloseMenu();
    _onMenuClosed.Raise(*this);
}

Engine::Transform* MenuRefactorBase::ContentParent() const {
    return _contentParent ? &_contentParent->GetTransform() : nullptr;
}

void MenuRefactorBase::OnCreated() {
    Engine::SceneObject& self = GetSceneObject();
    if (Engine::SceneObject* content = self.FindChild(ContentParentPath))
        _contentParent = content;
    else
        Engine::Log::Error(self.GetName() + " has no \"" + ContentParentPath + "\"");
    if (Engine::SceneObject* dropDown = self.FindChild(DropDownPath)) {
        // Stays null if the object has no Dropdown component, yet the object is still shown or
        // hidden below.
        _dropDown = dropDown->GetComponent<Engine::Dropdown>();
        dropDown->SetActive(GameConstants::USE_DROP_DOWN_OPTIONS);
    }
}

} // namespace Quillmere
