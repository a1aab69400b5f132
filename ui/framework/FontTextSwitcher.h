#pragma once
// Gives the text label on its object the font of the device language for one of the game's font
// roles, once the ordered start reaches it.

#include <string_view>

#include "core/services/IStartable.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class Text;
}

namespace Quillmere {

class FontManager;
class PrioritizedStartManager;

// The font roles of the font table, by the names the table uses.
enum class FontType { Header = 0, Footer = 1, Body = 2, InterstitialBody = 3, SettingsBody = 4 };

class FontTextSwitcher : public Engine::Component, public IStartable {
public:
    Quillmere::FontType FontType = Quillmere::FontType::Body; // set in the editor

    // Injected: takes its label and registers for the ordered start.
    void Initiailise(PrioritizedStartManager& startManager, FontManager& fontManager);
    static auto InjectedMethod() { return &FontTextSwitcher::Initiailise; }

    // Asks for the role's font; the label takes it when it arrives. Finishes at once.
    Engine::Routine DoPrioritizedStart() override;

    static std::string_view FontTypeName(Quillmere::FontType type);

private:
    Engine::Handle<Engine::Text> _text;
    FontManager* _fontManager = nullptr;
};

} // namespace Quillmere
