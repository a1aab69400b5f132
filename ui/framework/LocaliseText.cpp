/*
 * Reads the label's text as an id and overwrites it with the result, so the id is gone afterwards
 * and a later reload of the texts changes nothing here.
 */
#include "ui/framework/LocaliseText.h"

#include "core/content/LocalisationManager.h"
#include "engine/ui/Text.h"

namespace Quillmere {

void LocaliseText::Initialize(LocalisationManager& localisationManager) {
    _localisationManager = &localisationManager;
}

void LocaliseText::Start() {
    Engine::Text* label = GetComponent<Engine::Text>();
    if (!label || !_localisationManager) return;
    label->SetText(_localisationManager->GetStringByID(label->GetText()));
}

} // namespace Quillmere
