/*
 * Adds the typed reveal to the pinned text's two ways of showing, with the base class always going
 * first.
 */
#include "ui/hud/RevealableText.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/hud/TextReveal.h"

namespace Quillmere {

void RevealableText::OnCreated() {
    PinnableText::OnCreated();
    _revealed = GetSceneObject().GetComponentInChildren<Engine::Text>(true);
}

void RevealableText::Show(bool instant) {
    PinnableText::Show(instant);
    Reveal(instant);
}

void RevealableText::ShowForDuration(float duration, bool instantShow, bool instantHide) {
    PinnableText::ShowForDuration(duration, instantShow, instantHide);
    Reveal(instantShow);
}

void RevealableText::Reveal(bool instant) {
    // A reveal still running from an earlier showing would compete with the new one over the
    // visible characters.
    StopRoutine(_reveal);
    _reveal = StartRoutine(TextReveal::Run(_revealed, instant ? 0.0f : TextRevealDuration));
}

} // namespace Quillmere
