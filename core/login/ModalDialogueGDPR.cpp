#include "core/login/ModalDialogueGDPR.h"

#include "core/services/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quillmere {

void ModalDialogueGDPR::Initialise(AudioManager& audioManager, Engine::IBrowserLinks& browser) {
    _audioManager = &audioManager;
    _browser = &browser;
}

void ModalDialogueGDPR::FindParts() {
    Engine::SceneObject& self = GetSceneObject();
    auto find = [&self](const char* path) { return self.FindChild(path); };
    if (auto* submit = find("Submit")) _submit = submit->GetComponent<Engine::Button>();
    if (auto* privacy = find("Privacy")) _privacy = privacy->GetComponent<Engine::Button>();
    if (auto* title = find("Title")) _title = title->GetComponent<Engine::Text>();
    if (auto* description = find("Description")) _description = description->GetComponent<Engine::Text>();
    if (_submit) _submit->GetSceneObject().SetActive(false);
}

void ModalDialogueGDPR::OnEnable() {
    if (_submit) _submitClick = _submit->OnClick.SubscribeScoped([this] { SubmitGDPRInfo(); });
    if (_privacy) _privacyClick = _privacy->OnClick.SubscribeScoped([this] { ShowPrivacyPage(); });
}

void ModalDialogueGDPR::OnDisable() {
    _submitClick.Reset();
    _privacyClick.Reset();
    _onComplete = nullptr;
}

void ModalDialogueGDPR::ShowGDPRWindow(std::function<void()> OnCompleteAction) {
    GetSceneObject().SetActive(true);
    _onComplete = std::move(OnCompleteAction);
}

void ModalDialogueGDPR::ToggleAcceptance(bool enable) {
    if (_submit) _submit->GetSceneObject().SetActive(enable);
    if (_audioManager) _audioManager->PlayAudioClipOneShot("UI/ScrollView_Flap", AudioGlobalClipTypes::SFX);
}

void ModalDialogueGDPR::SubmitGDPRInfo() {
    if (auto accepted = std::exchange(_onComplete, nullptr)) accepted();
    GetSceneObject().SetActive(false);
}

void ModalDialogueGDPR::ShowPrivacyPage() {
    if (PrivacyPolicyURL.empty()) {
        Engine::Log::Warning("No privacy-policy page is set for this build");
        return;
    }
    _browser->OpenURL(PrivacyPolicyURL);
}

bool ModalDialogueGDPR::IsSubmitShown() const {
    return _submit && _submit->GetSceneObject().IsActiveSelf();
}

} // namespace Quillmere
