/*
 * Limits how many characters the label draws and leaves its string untouched, so the text can be
 * measured anew each frame.
 */
#include "ui/hud/TextReveal.h"

#include <climits>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"
#include "shared/extensions/Easing.h"

namespace Quillmere {

int TextReveal::CharacterCount(std::string_view text) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9, and only C3
    // counts.
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xC0u) != 0x80u) ++count;
    return count;
}

Engine::Routine TextReveal::Run(Engine::Handle<Engine::Text> text, float duration) {
    for (float time = 0.0f; time < duration; time += Engine::Time::deltaTime()) {
        if (Engine::Text* label = text.Get()) {
            const int length = CharacterCount(label->GetText());
            const float eased = Easing::Sinusoidal::Out(time / duration);
            // Rounding up shows a first character early: 10 characters at half time give 0.707 *
            // 10, so 8.
            label->SetMaxVisibleCharacters(
                length == 0 ? 0 : static_cast<int>(std::ceil(eased * static_cast<float>(length))));
        }
        co_await Engine::NextFrame{};
    }
    if (Engine::Text* label = text.Get()) label->SetMaxVisibleCharacters(INT_MAX);
}

} // namespace Quillmere
