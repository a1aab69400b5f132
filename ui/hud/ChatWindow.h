#pragma once
// The HUD's chat column: the lines the birds say, newest at the bottom, at most three at a time. A line
// stays for a time that grows with its length, a run of lines by one speaker shows the portrait only on
// the newest, and each speaker keeps one colour while it is around. Every line is logged
// ("Chat Mango: Welcome!").

#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/data/ColourPalette.h"
#include "core/data/DataEnums.h"
#include "engine/base/Event.h"
#include "engine/di/Optional.h"
#include "engine/scene/Component.h"
#include "ui/hud/NarratedMessage.h"

namespace Engine {
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Quillmere {

class BirdEntity;
class BirdEntityManager;
class FontManager;
class HUD;
class IDestroyable;
class TutorialBanner;

class ChatWindow : public Engine::Component {
public:
    static constexpr std::size_t MAX_MESSAGES = 3;
    static constexpr const char* TutorialBannerPath = "TutorialBanner";

    // What was said, for the record.
    struct Message {
        std::string narratorID;
        std::string imageID; // sprite id of the speaker's portrait
        std::string text;
        PersonalityType personality = PersonalityType::Normal;
    };

    // Editor-set.
    float MinMessageShowDuration = 2.0f;                // seconds
    float MaxMessageShowDuration = 10.0f;               // seconds
    float MessageShowDurationPerCharacterFactor = 0.1f; // seconds a character
    float MessageBackgroundAlpha = 0.6f;

    // Injected: a guest's colour is freed when it leaves. Without a font manager the lines are drawn in
    // the default font.
    void Initialize(NarratedMessage::Factory& narratedMessageFactory, BirdEntityManager& birdManager,
                    Engine::Optional<FontManager> fontManager);

    // Shows the line for clamp(2 + 0.1 x length, 2, 10) s after it fades in and types itself out. Every
    // line takes the normal font: the personality is kept for the record only.
    NarratedMessage* AddMessage(const std::string& narratorID, const std::string& imageID,
                                const std::string& text, PersonalityType personality);
    // Every line said, in the order said.
    const std::vector<Message>& Messages() const { return _said; }
    // The lines on show or fading out, newest first.
    const std::list<NarratedMessage*>& Lines() const { return _messages; }

    // The speaker's colour, drawn on its first line among the colours no other speaker holds; with all
    // of them held, any colour, shared.
    Engine::Colour GetNarratorColour(const std::string& narratorID);
    float ShowDuration(const std::string& text) const;
    float DesiredHeight() const { return _desiredHeight; }
    Engine::RectTransform* Content() const;

protected:
    void Awake() override { EnsureCreated(); }
    void Update() override;

private:
    struct FontEntry {
        std::string name, style, size, unused;
    };

    void EnsureCreated();
    void OnCreated();
    void QueueMessage(NarratedMessage& line);
    void RebuildLayout();
    void RecomputeDesiredHeight();
    void HandleOnMessageDestroying(IDestroyable& message);
    void HandleOnBirdLeaving(BirdEntity& bird);

    NarratedMessage::Factory* _messageFactory = nullptr;
    Engine::Optional<FontManager> _fontManager;
    Engine::Subscription _birdLeaving;
    TutorialBanner* _tutorialBanner = nullptr;
    Engine::ScrollRect* _scrollView = nullptr;
    HUD* _scrollViewHUD = nullptr;
    HUD* _hud = nullptr;
    std::list<NarratedMessage*> _messages;
    std::map<std::string, Engine::Colour> _narratorColours;
    ColourPalette _palette;
    std::map<PersonalityType, FontEntry> _personalityFonts;
    std::vector<Message> _said;
    float _desiredHeight = 0.0f;
    bool _created = false;
};

} // namespace Quillmere
