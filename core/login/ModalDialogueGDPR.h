#pragma once
// The privacy-terms dialog of the login scene: a title, a description, the privacy button that opens
// the build's privacy page, the acceptance box ("Toggle") with its label, and the submit button, which
// shows only while the box is ticked; submitting runs the acceptance and hides the dialog.

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/device/IBrowserLinks.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Text;
class Toggle;
} // namespace Engine

namespace Quillmere {

class AudioManager;
class GlobalSettings;

class ModalDialogueGDPR : public Engine::Component {
public:
    // Injected: the page the privacy button opens is the build's PrivacyPolicyURL.
    void Initialise(AudioManager& audioManager, Engine::IBrowserLinks& browser,
                    const GlobalSettings& settings);

    void ShowGDPRWindow(std::function<void()> OnCompleteAction);
    // The acceptance box's handler.
    void ToggleAcceptance(bool enable);
    void SubmitGDPRInfo();
    void ShowPrivacyPage();

    bool IsSubmitShown() const;

protected:
    void Awake() override { FindParts(); }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindParts();

    AudioManager* _audioManager = nullptr;
    Engine::IBrowserLinks* _browser = nullptr;
    const GlobalSettings* _settings = nullptr;
    Engine::Button* _submit = nullptr;
    Engine::Button* _privacy = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Text* _description = nullptr;
    Engine::Text* _label = nullptr;
    Engine::Toggle* _acceptance = nullptr;
    std::function<void()> _onComplete;
    Engine::Subscription _submitClick;
    Engine::Subscription _privacyClick;
    Engine::Subscription _acceptanceChange;
};

} // namespace Quillmere
