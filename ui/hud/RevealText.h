#pragma once
// A text that types itself out each time it is shown (the tutorial banner's instructions).

#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Text;
}

namespace Quillmere {

class RevealText : public Engine::Component {
public:
    float TextRevealDuration = 0.5f; // seconds

    std::string Text() const;
    void Text(const std::string& text);
    // Restarts the reveal.
    void Show();
    // "-" leaves the text as it is and starts no reveal.
    void SetTextAndShow(const std::string& text);

private:
    Engine::Text* Label() const;

    Engine::RoutineId _reveal;
};

} // namespace Quillmere
