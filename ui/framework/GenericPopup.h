#pragma once
// The two-button question popup: a title, a text, an accept and a cancel button, each shown only with
// its action. A button runs its action, then hides the popup; the popup destroys itself once hidden.
// Shown directly, never queued.

#include <functional>
#include <string>

#include "engine/di/PlaceholderFactory.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Quillmere {

class GenericPopup : public PositionTransitionPanel {
public:
    using Action = std::function<void()>;
    static constexpr const char* TitlePath = "Panel/Title";
    static constexpr const char* DescriptionPath = "Panel/Contents/Description";
    static constexpr const char* AcceptButtonPath = "Panel/Contents/Buttons/AcceptButton";
    static constexpr const char* CancelButtonPath = "Panel/Contents/Buttons/CancelButton";

    // From the template "GenericPopup", placed under the parent keeping its local placement.
    class Factory : public Engine::PlaceholderFactory<GenericPopup> {
    public:
        GenericPopup* Create(Engine::Transform& parent);
    };

    Action OnAccept;
    Action OnCancel;

    std::string Title() const;
    void SetTitle(const std::string& title);
    std::string Description() const;
    void SetDescription(const std::string& description);
    bool AcceptButtonActive() const;
    void SetAcceptButtonActive(bool active);
    bool CancelButtonActive() const;
    void SetCancelButtonActive(bool active);

    // The button shows exactly when an action is given.
    GenericPopup* SetAcceptButtonAction(Action onAccept);
    GenericPopup* SetCancelButtonAction(Action onCancel);
    void AcceptTapped();
    void CancelTapped();

    // Throws std::logic_error: the popup is never queued.
    void ConfigurePopUpData() override;

protected:
    void OnCreated() override;

private:
    Engine::Text* _title = nullptr;
    Engine::Text* _description = nullptr;
    Engine::Button* _acceptButton = nullptr;
    Engine::Button* _cancelButton = nullptr;
    Engine::Subscription _accept, _cancel, _destroyWhenHidden;
};

} // namespace Quillmere
