#pragma once
// A pinned text that types itself out whenever it is shown.

#include "engine/base/Handle.h"
#include "engine/di/PlaceholderFactory.h"
#include "ui/effects/PinnableText.h"

namespace Quillmere {

class RevealableText : public PinnableText {
public:
    // From the template "SpeechBubble".
    class Factory : public Engine::PlaceholderFactory<RevealableText> {};

    float TextRevealDuration = 0.5f; // seconds

    // The fade in, then the reveal restarted: at once when instant.
    void Show(bool instant) override;
    void ShowForDuration(float duration, bool instantShow, bool instantHide) override;

protected:
    void OnCreated() override;
    Engine::Text* RevealedText() const { return _revealed.Get(); }

private:
    void Reveal(bool instant);

    Engine::Handle<Engine::Text> _revealed;
    Engine::RoutineId _reveal;
};

} // namespace Quillmere
