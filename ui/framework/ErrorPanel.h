#pragma once
// The error popup of server errors, version gates and lost connections: a heading, a text and one
// close button; it grows in behind the blocker and shrinks away. Shown directly, never queued.

#include <functional>
#include <string>

#include "core/ports/IErrorPanelFactory.h"
#include "engine/di/PlaceholderFactory.h"
#include "ui/framework/ScaleTransitionPanel.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Quillmere {

class ErrorPanel : public ScaleTransitionPanel, public IErrorPanel {
public:
    static constexpr const char* TitlePath = "Panel/BackingMask/Title";
    static constexpr const char* DescriptionPath = "Panel/BackingMask/Description";
    static constexpr const char* CloseButtonPath = "Panel/CloseButton";

    // From the template "ErrorPanel" under the parent; shows the panel at once. Once it has hidden it
    // is destroyed when `destroyOnAccept`, then `onComplete` runs.
    class Factory : public Engine::PlaceholderFactory<ErrorPanel>, public IErrorPanelFactory {
    public:
        IErrorPanel& Create(Engine::Transform& parent, const std::string& heading,
                            const std::string& description, std::function<void()> onComplete,
                            bool destroyOnAccept, bool blockerCanClose) override;
    };

    // Finds the texts and the close button (also run by the container when the panel is made).
    void Initialize();
    using TransitionPanel::Show;
    void Show(const std::string& heading, const std::string& description, bool blockerCanClose);
    // The close button: only while showing, the button stops taking taps and the panel hides.
    void Accept();

    void Hide() override { ScaleTransitionPanel::Hide(); }
    Engine::Event<>& OnHiding() override { return TransitionPanel::OnHiding(); }
    // Throws std::logic_error: the panel is never queued.
    void ConfigurePopUpData() override;

protected:
    void OnCreated() override;

private:
    Engine::Text* _heading = nullptr;
    Engine::Text* _description = nullptr;
    Engine::Button* _acceptButton = nullptr;
    Engine::Subscription _accept;
};

} // namespace Quillmere
