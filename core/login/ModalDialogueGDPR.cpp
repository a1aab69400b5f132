/*
 * Holds an acceptance callback while the privacy dialog is open and runs it on submit.
 * ShowGDPRWindow switches the dialog on and stores the callback, the box shows or hides the submit
 * button, and SubmitGDPRInfo runs the callback and closes. The control subscriptions last from
 * OnEnable to OnDisable, so the parts have to be found before OnEnable.
 */
#include "core/login/ModalDialogueGDPR.h"

#include "core/services/AudioManager.h"
#include "core/startup/GlobalSettings.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Quillmere {

void ModalDialogueGDPR::Initialise(AudioManager& audioManager, Engine::IBrowserLinks& browser,
                                   const GlobalSettings& settings) {
    _audioManager = &audioManager;
    _browser = &browser;
    _settings = &settings;
}

void ModalDialogueGDPR::Start() {
    // The description stands for the whole set: once it is found the search is not repeated, which
    // would also hide the submit button again.
    if (!_description) FindParts();
}

void ModalDialogueGDPR::FindParts() {
    Engine::SceneObject& self = GetSceneObject();
    auto find = [&self](const char* path) { return self.FindChild(path); };
    if (auto* submit = find("Submit")) _submit = submit->GetComponent<Engine::Button>();
    if (auto* privacy = find("Privacy")) _privacy = privacy->GetComponent<Engine::Button>();
    if (auto* title = find("Title")) _title = title->GetComponent<Engine::Text>();
    if (auto* description = find("Description")) _description = description->GetComponent<Engine::Text>();
    if (auto* label = find("Label")) _label = label->GetComponent<Engine::Text>();
    if (auto* box = find("Toggle")) _acceptance = box->GetComponent<Engine::Toggle>();
    // ToggleAcceptance hears only changes of the box, so the hidden state at the start has to be
    // set here.
    if (_submit) _submit->GetSceneObject().SetActive(false);
}

void ModalDialogueGDPR::OnEnable() {
    if (_submit) _submitClick = _submit->OnClick.SubscribeScoped([this] { SubmitGDPRInfo(); });
    if (_privacy) _privacyClick = _privacy->OnClick.SubscribeScoped([this] { ShowPrivacyPage(); });
    if (_acceptance)
        _acceptanceChange =
            _acceptance->OnValueChanged.SubscribeScoped([this](bool on) { ToggleAcceptance(on); });
}

void ModalDialogueGDPR::OnDisable() {
    _submitClick.Reset();
    _privacyClick.Reset();
    _acceptanceChange.Reset();
    // Closing without submitting drops the callback, so it cannot run in a later showing.
    _onComplete = nullptr;
}

void ModalDialogueGDPR::ShowGDPRWindow(std::function<void()> OnCompleteAction) {
    Engine::Log::Info("The privacy terms dialog is shown");
    GetSceneObject().SetActive(true);
    // A second call while the dialog is open replaces the first callback, which then does not run.
    _onComplete = std::move(OnCompleteAction);
}

void ModalDialogueGDPR::ToggleAcceptance(bool enable) {
    if (_submit) _submit->GetSceneObject().SetActive(enable);
    if (_audioManager) _audioManager->PlayAudioClipOneShot("UI/ScrollView_Flap", AudioGlobalClipTypes::SFX);
}

void ModalDialogueGDPR::SubmitGDPRInfo() {
    // The callback runs before hiding because OnDisable clears _onComplete. Taking it out of the
    // member first means a repeated submit, even from inside the callback, finds nothing to run.
    if (auto accepted = std::exchange(_onComplete, nullptr)) accepted();
    GetSceneObject().SetActive(false);
}

void ModalDialogueGDPR::ShowPrivacyPage() {
    // Settings not yet injected and an empty address are treated alike: a warning, and no page
    // opens.
    if (!_settings || _settings->PrivacyPolicyURL.empty()) {
        Engine::Log::Warning("No privacy-policy page is set for this build");
        return;
    }
    if (_browser) _browser->OpenURL(_settings->PrivacyPolicyURL);
}

bool ModalDialogueGDPR::IsSubmitShown() const {
    return _submit && _submit->GetSceneObject().IsActiveSelf();
}

} // namespace Quillmere
