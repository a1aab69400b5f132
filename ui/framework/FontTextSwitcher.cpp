#include "ui/framework/FontTextSwitcher.h"

#include <memory>
#include <string>

#include "core/content/FontManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Text.h"

namespace Quillmere {

void FontTextSwitcher::Initiailise(PrioritizedStartManager& startManager, FontManager& fontManager) {
    _text = GetComponent<Engine::Text>();
    _fontManager = &fontManager;
    startManager.RegisterForInitWithPriority(*this, StartOrder::Normal);
}

Engine::Routine FontTextSwitcher::DoPrioritizedStart() {
    // The label may be gone by the time the font arrives.
    _fontManager->GetFontAsync(FontTypeName(FontType), [text = _text](FontManager::Font font) {
        Engine::Text* label = text.Get();
        if (!label || !font) return;
        // Texts are measured with the metrics the engine has; the font's name tells the renderer which
        // face to draw.
        const std::shared_ptr<const Engine::FontAsset> current = label->GetFont();
        label->SetFont(std::make_shared<Engine::FontAsset>(
            font->GetName(), std::shared_ptr<const Engine::IFontMetrics>(current, &current->GetMetrics())));
    });
    return {};
}

std::string_view FontTextSwitcher::FontTypeName(Quillmere::FontType type) {
    switch (type) {
    case Quillmere::FontType::Header:
        return "Header";
    case Quillmere::FontType::Footer:
        return "Footer";
    case Quillmere::FontType::Body:
        return "Body";
    case Quillmere::FontType::InterstitialBody:
        return "InterstitialBody";
    case Quillmere::FontType::SettingsBody:
        return "SettingsBody";
    }
    return "Body";
}

} // namespace Quillmere
