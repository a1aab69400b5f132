#pragma once
// One line of the chat column: the speaker's portrait, a speech background in the speaker's colour and
// a text that types itself out. Setters return the line, so that calls chain.

#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Handle.h"
#include "engine/di/PlaceholderFactory.h"
#include "ui/hud/RevealableText.h"

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class ManualContentFitter;

class NarratedMessage : public RevealableText {
public:
    static constexpr const char* PortraitPath = "Portrait";
    static constexpr const char* SpeechPath = "Speech";
    static constexpr const char* PortraitImagePath = "Portrait/Mask/NarratorImage";
    static constexpr const char* PortraitBorderPath = "Portrait/Border";
    static constexpr const char* TextBackgroundPath = "Speech/Background";

    // From the template "Message".
    class Factory : public Engine::PlaceholderFactory<NarratedMessage> {};

    void Initialize(AssetManager& assetManager);

    // The portrait arrives later; it is dropped when the line has gone by then.
    NarratedMessage* SetImage(const std::string& id);
    NarratedMessage* SetNarratorID(const std::string& id);
    const std::string& NarratorID() const { return _narratorID; }
    // The speech background and the portrait border.
    NarratedMessage* SetColour(Engine::Colour colour);
    Engine::Colour Colour() const;
    void Colour(Engine::Colour colour); // the background only
    NarratedMessage* ShowNarrator(bool show);
    bool NarratorShown() const;

    // Setting it also switches "Speech" on exactly when the text is not empty.
    using PinnableText::Text;
    void Text(const std::string& text) override;

    // Sizes the inner boxes before the boxes that hold them.
    void RebuildLayout();

protected:
    void OnCreated() override;

private:
    Engine::SceneObject* _portrait = nullptr;
    Engine::SceneObject* _speech = nullptr;
    Engine::Handle<Engine::Image> _portraitImage;
    Engine::Image* _portraitBorder = nullptr;
    Engine::Image* _textBackground = nullptr;
    std::vector<ManualContentFitter*> _manualContentFitters; // deepest first
    std::string _narratorID;
    AssetManager* _assetManager = nullptr;
};

} // namespace Quillmere
