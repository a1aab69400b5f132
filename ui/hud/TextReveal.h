#pragma once
// The typewriter reveal shared by the chat lines and the tutorial banner: the visible characters grow
// with a sinusoidal ease-out over the duration, then the whole text shows.

#include <string_view>

#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"

namespace Engine {
class Text;
}

namespace Quillmere {

class TextReveal {
public:
    // Runs at once, then once per frame. A duration of 0 shows the full text at once; an empty text
    // shows nothing until the duration has passed.
    static Engine::Routine Run(Engine::Handle<Engine::Text> text, float duration);
    // Characters as the text component counts them (code points), without decoding the string.
    static int CharacterCount(std::string_view text);
};

} // namespace Quillmere
