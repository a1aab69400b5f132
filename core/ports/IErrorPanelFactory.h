#pragma once
// Port: implemented by ErrorPanel and ErrorPanel::Factory (ui/framework); test doubles: FakePanelFactory
// (ErrorPopupManagerTest), PanelLog (StartUpLoopbackTest), ErrorPanelFactoryStandIn (CompositionRootTest).
// What the error-popup host needs of the UI's error panels: a factory that creates one under a parent
// and shows it at once, and the panel's hiding event.

#include <functional>
#include <string>

#include "engine/base/Event.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class IErrorPanel {
public:
    virtual ~IErrorPanel() = default;
    // Raised when the panel begins to hide.
    virtual Engine::Event<>& OnHiding() = 0;
    virtual void Hide() = 0;
};

class IErrorPanelFactory {
public:
    virtual ~IErrorPanelFactory() = default;
    // Shows the panel at once; once it has hidden, it is destroyed when `destroyOnAccept`, then
    // `onComplete` runs when given. The panel belongs to the scene: do not keep the reference.
    virtual IErrorPanel& Create(Engine::Transform& parent, const std::string& heading,
                                const std::string& description, std::function<void()> onComplete,
                                bool destroyOnAccept, bool blockerCanClose) = 0;
};

} // namespace Quillmere
