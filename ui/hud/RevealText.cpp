/*
 * Passes text to the label on its own object and runs the shared reveal on it, keeping the
 * routine's id so that a new showing replaces the one in progress.
 */
#include "ui/hud/RevealText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/hud/TextReveal.h"

namespace Quillmere {

Engine::Text* RevealText::Label() const {
    return GetSceneObject().GetComponent<Engine::Text>();
}

std::string RevealText::Text() const {
    const Engine::Text* label = Label();
    return label ? label->GetText() : std::string();
}

void RevealText::Text(const std::string& text) {
    if (Engine::Text* label = Label()) label->SetText(text);
}

void RevealText::Show() {
    // Two reveals left running would both set the label's visible character count each frame.
    StopRoutine(_reveal);
    _reveal = StartRoutine(TextReveal::Run(Label(), TextRevealDuration));
}

void RevealText::SetTextAndShow(const std::string& text) {
    if (text == "-") return;
    Text(text);
    Show();
}

} // namespace Quillmere
