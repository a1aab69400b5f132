#pragma once
// The privacy-terms dialog of the login scene: the submit button shows only while the acceptance box
// is ticked; submitting runs the acceptance and hides the dialog.

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/device/IBrowserLinks.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Quillmere {

class AudioManager;

class ModalDialogueGDPR : public Engine::Component {
public:
    std::string PrivacyPolicyURL; // set with the scene; the page the privacy button opens

    // Injected.
    void Initialise(AudioManager& audioManager, Engine::IBrowserLinks& browser);

    void ShowGDPRWindow(std::function<void()> OnCompleteAction);
    // The acceptance box's handler.
    void ToggleAcceptance(bool enable);
    void SubmitGDPRInfo();
    void ShowPrivacyPage();

    bool IsSubmitShown() const;

protected:
    void Awake() override { FindParts(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindParts();

    AudioManager* _audioManager = nullptr;
    Engine::IBrowserLinks* _browser = nullptr;
    Engine::Button* _submit = nullptr;
    Engine::Button* _privacy = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Text* _description = nullptr;
    std::function<void()> _onComplete;
    Engine::Subscription _submitClick;
    Engine::Subscription _privacyClick;
};

} // namespace Quillmere
