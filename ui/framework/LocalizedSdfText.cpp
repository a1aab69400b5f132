/*
 * Writes the text of a stored localisation id to the label on three occasions: when code sets the
 * key, when the component starts and when the texts are loaded. All of them go through
 * UpdateTextWithKey, whose flag lets Start skip what an earlier key change or load has already
 * done.
 */
#include "ui/framework/LocalizedSdfText.h"

#include "core/content/LocalisationManager.h"
#include "engine/ui/Text.h"

namespace Quillmere {

void LocalizedSdfText::Initialize(LocalisationManager& localisationManager) {
    _localisationManager = &localisationManager;
    _loaded = localisationManager.OnLocalisationDataLoaded.SubscribeScoped(
        Engine::Handle<Engine::HandleTarget>(this), [this] { UpdateTextWithKey(); });
}

void LocalizedSdfText::Key(std::string key) {
    _key = std::move(key);
    UpdateTextWithKey();
}

void LocalizedSdfText::UpdateTextWithKey() {
    if (!_key.empty()) {
        // Before injection there is no text to show; Start or the first reload shows it.
        if (!_localisationManager) return;
        if (Engine::Text* label = Label()) label->SetText(_localisationManager->GetStringByID(_key));
    }
    _updatedAtLeastOnce = true;
}

void LocalizedSdfText::Awake() {
    Label();
}

void LocalizedSdfText::Start() {
    if (!_updatedAtLeastOnce) UpdateTextWithKey();
}

void LocalizedSdfText::OnDestroy() {
    _loaded.Reset();
}

Engine::Text* LocalizedSdfText::Label() {
    // Searched again while the handle is empty, so a key set before Awake still finds the label.
    if (!_label) _label = GetComponent<Engine::Text>();
    return _label.Get();
}

} // namespace Quillmere
