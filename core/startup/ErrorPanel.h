// Least form: a heading, a description and one close button, without transition or modal blocker; the UI
// framework's panel completes it in place later.
#pragma once
// The error panel of the start-up's popups: closing hides it at once, destroys it when asked, then
// runs the completion.

#include <functional>
#include <string>

#include "core/ports/IErrorPanelFactory.h"
#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Text;
}

namespace Quillmere {

class ErrorPanel : public Engine::Component, public IErrorPanel {
public:
    static constexpr const char* TitlePath = "Panel/BackingMask/Title";
    static constexpr const char* DescriptionPath = "Panel/BackingMask/Description";
    static constexpr const char* CloseButtonPath = "Panel/CloseButton";

    // Built from the template "ErrorPanel" under the popup host's content.
    class Factory : public Engine::PlaceholderFactory<ErrorPanel>, public IErrorPanelFactory {
    public:
        IErrorPanel& Create(Engine::Transform& parent, const std::string& heading,
                            const std::string& description, std::function<void()> onComplete,
                            bool destroyOnAccept, bool blockerCanClose) override;
    };

    void Show(const std::string& heading, const std::string& description, std::function<void()> onComplete,
              bool destroyOnAccept);
    void Hide() override;
    Engine::Event<>& OnHiding() override { return _onHiding; }
    Engine::Event<> OnHidden;

protected:
    void Awake() override;

private:
    Engine::Text* _title = nullptr;
    Engine::Text* _description = nullptr;
    Engine::Subscription _close;
    std::function<void()> _onComplete;
    bool _destroyOnAccept = true;
    bool _hiding = false;
    Engine::Event<> _onHiding;
};

} // namespace Quillmere
