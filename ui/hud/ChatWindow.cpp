/*
 * Builds, stacks and retires the chat lines. AddMessage records what was said, makes a line from
 * the factory, starts its timed show and hands it to QueueMessage, which hides the line over the
 * limit and lays out the column. Hiding lines stop counting towards _desiredHeight, and Update
 * eases the content to that height. Colours and fonts are set up by EnsureCreated, so a line may
 * arrive before Awake.
 */
#include "ui/hud/ChatWindow.h"

#include <algorithm>
#include <charconv>

#include "core/content/FontManager.h"
#include "core/data/GameConstants.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialBanner.h"
#include "ui/hud/HUD.h"
#include "ui/hud/TextReveal.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/BirdEntityManager.h"

namespace Quillmere {

namespace {

float Height(const NarratedMessage& line) {
    const Engine::RectTransform* rect = line.RectTransform();
    return rect ? rect->GetSize().y : 0.0f;
}

} // namespace

void ChatWindow::Initialize(NarratedMessage::Factory& narratedMessageFactory, BirdEntityManager& birdManager,
                            Engine::Optional<FontManager> fontManager) {
    _messageFactory = &narratedMessageFactory;
    _fontManager = fontManager;
    // The subscription is held as a member because its lambda captures this window.
    _birdLeaving =
        birdManager.OnBirdLeaving.SubscribeScoped([this](BirdEntity& bird) { HandleOnBirdLeaving(bird); });
}

void ChatWindow::EnsureCreated() {
    if (_created) return;
    _created = true;
    OnCreated();
}

void ChatWindow::OnCreated() {
    Engine::SceneObject& self = GetSceneObject();
    if (Engine::SceneObject* banner = self.FindChild(TutorialBannerPath))
        _tutorialBanner = banner->GetComponent<TutorialBanner>();
    _scrollView = self.GetComponentInChildren<Engine::ScrollRect>(true);
    if (_scrollView) _scrollViewHUD = _scrollView->GetSceneObject().GetComponent<HUD>();
    _hud = self.GetComponent<HUD>();
    if (_hud) {
        _hud->ShowEasing(&Easing::Quintic::InOut);
        _hud->HideEasing(&Easing::Quintic::InOut);
    }
    _palette.Add(GameConstants::COLOUR_PALETTE);
    _palette.SetAlpha(MessageBackgroundAlpha);
    // AddMessage looks this entry up with at(), which throws if it is absent.
    _personalityFonts[PersonalityType::Normal] = {"Blinker-Regular SDF", "regular", "50", "false"};
}

Engine::RectTransform* ChatWindow::Content() const {
    return _scrollView ? _scrollView->GetContent() : nullptr;
}

// Closes a tenth of the remaining gap each frame: from 100 towards 200 the height goes 110, 119,
// 127.1, so the column shrinks smoothly when a line goes.
void ChatWindow::Update() {
    Engine::RectTransform* content = Content();
    if (!content) return;
    const float height = content->GetSize().y;
    content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                       height + (_desiredHeight - height) * 0.1f);
}

// With the default settings 30 characters give 2 + 3 = 5 s, an empty text 2 s, and 80 characters
// or more the 10 s cap.
float ChatWindow::ShowDuration(const std::string& text) const {
    const float length = static_cast<float>(TextReveal::CharacterCount(text));
    return std::clamp(MinMessageShowDuration + MessageShowDurationPerCharacterFactor * length,
                      MinMessageShowDuration, MaxMessageShowDuration);
}

// The choice is stored under the ID, so a speaker keeps its colour until HandleOnBirdLeaving
// erases the entry. Colours count as taken by value, so a shade that is in the palette twice is
// held by one speaker.
Engine::Colour ChatWindow::GetNarratorColour(const std::string& narratorID) {
    EnsureCreated();
    if (auto held = _narratorColours.find(narratorID); held != _narratorColours.end()) return held->second;
    std::vector<Engine::Colour> free;
    for (const Engine::Colour& colour : _palette) {
        const bool taken = std::any_of(_narratorColours.begin(), _narratorColours.end(),
                                       [&colour](const auto& entry) { return entry.second == colour; });
        if (!taken) free.push_back(colour);
    }
    // Drawing until a free colour comes up would never end with every colour held.
    const Engine::Colour colour =
        free.empty() ? _palette.GetRandom()
                     : free[std::clamp(Engine::Random::Range(0, static_cast<int>(free.size())), 0,
                                       static_cast<int>(free.size()) - 1)];
    _narratorColours[narratorID] = colour;
    return colour;
}

NarratedMessage* ChatWindow::AddMessage(const std::string& narratorID, const std::string& imageID,
                                        const std::string& text, PersonalityType personality) {
    Engine::Log::Info("Chat " + narratorID + ": " + text);
    // Recorded before the factory test, so Messages() also holds lines that were not shown.
    _said.push_back(Message{narratorID, imageID, text, personality});
    // A window that was never injected (a bare stand-in) keeps the record only.
    if (!_messageFactory) return nullptr;
    EnsureCreated();
    const Engine::Colour colour = GetNarratorColour(narratorID);
    const FontEntry& entry = _personalityFonts.at(PersonalityType::Normal);
    // Stays 0 when the entry's size does not start with a number.
    int size = 0;
    std::from_chars(entry.size.data(), entry.size.data() + entry.size.size(), size);
    const int style = entry.style == "bold" ? Engine::Text::Bold : Engine::Text::Normal;
    // The font's file is drawn by name; texts are measured with the metrics the engine has.
    std::shared_ptr<const Engine::FontAsset> font = Engine::FontAsset::GetDefault();
    // The second shared_ptr points at the default font's metrics but shares ownership of the font
    // itself, so the metrics stay valid for as long as the new asset uses them.
    if (FontManager::Font file = _fontManager ? _fontManager->GetTMFont(entry.name) : nullptr)
        font = std::make_shared<Engine::FontAsset>(
            file->GetName(), std::shared_ptr<const Engine::IFontMetrics>(font, &font->GetMetrics()));

    NarratedMessage* line = _messageFactory->Create();
    line->SetImage(imageID)
        ->SetNarratorID(narratorID)
        ->SetColour(colour)
        ->SetText(text)
        ->SetTMFont(font, size, style);
    // The callback below holds a handle, not the raw pointer, so it does nothing once the line is
    // gone.
    Engine::Handle<NarratedMessage> alive(line);
    line->SetOnHidding([this, alive](PinnableText&) {
        if (alive) RecomputeDesiredHeight();
    });
    // A faded line destroys itself; the OnDestroying subscription below then takes it out of
    // _messages.
    line->SetOnHide([](PinnableText& faded) { faded.Destroy(); });
    line->ShowForDuration(ShowDuration(text), false, false);
    line->OnDestroying.Subscribe(Engine::Handle<Engine::HandleTarget>(this),
                                 [this](IDestroyable& gone) { HandleOnMessageDestroying(gone); });
    // Queued last, when text and font are set, because the layout measures the line.
    QueueMessage(*line);
    return line;
}

// The order matters: the portraits are settled before the layout is rebuilt, and the heights are
// summed only after that.
void ChatWindow::QueueMessage(NarratedMessage& line) {
    if (Engine::RectTransform* content = Content()) line.SetParent(*content);
    _messages.push_front(&line);
    // The list is newest first, so the element at MAX_MESSAGES is the first one too many. Each
    // call adds one line, so hiding one is enough. It stays in the list while it fades, which lets
    // the list exceed the limit for a while.
    if (_messages.size() > MAX_MESSAGES) {
        NarratedMessage* pushedOut = *std::next(_messages.begin(), MAX_MESSAGES);
        if (!pushedOut->IsHidding()) pushedOut->Hide(false);
    }
    // Stops at the first other speaker. With Mango, Mango, Pip, newest first, the second Mango
    // loses its portrait and Pip keeps his.
    for (auto older = std::next(_messages.begin()); older != _messages.end(); ++older) {
        if ((*older)->NarratorID() != line.NarratorID()) break;
        (*older)->ShowNarrator(false);
    }
    RebuildLayout();
    RecomputeDesiredHeight();
    if (Engine::RectTransform* content = Content())
        content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, _desiredHeight);
}

// Rebuilds from the inside out, lines, then content, then window, since each outer layout depends
// on the sizes within it.
void ChatWindow::RebuildLayout() {
    for (NarratedMessage* line : _messages)
        line->RebuildLayout();
    if (Engine::RectTransform* content = Content())
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectTransform::Ensure(GetSceneObject()));

    // The newest line sits at 0 and each older one above the sum of those before it: heights 40,
    // 60 and 50 give y = 0, 40 and 100.
    float stacked = 0.0f;
    for (NarratedMessage* line : _messages) {
        if (Engine::RectTransform* rect = line->RectTransform()) {
            rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, stacked});
            stacked += rect->GetSize().y;
        }
    }
    if (!_scrollView) return;
    Engine::RectTransform& scroll = Engine::RectTransform::Ensure(_scrollView->GetSceneObject());
    // An active tutorial banner pushes the scroll view down by its own height. The scroll view's
    // HUD is given the same y, so that its on-screen position agrees.
    float y = 0.0f;
    if (_tutorialBanner && _tutorialBanner->GetSceneObject().IsActiveSelf())
        y = -_tutorialBanner->RectTransform().GetSize().y;
    scroll.SetAnchoredPosition({scroll.GetAnchoredPosition().x, y});
    if (_scrollViewHUD) _scrollViewHUD->UpdateOnscreenPosition(0.0f, y);
}

// Sums the children of the content, not _messages, and skips hiding lines, so the column can close
// up while they still fade. Without content the height is 0.
void ChatWindow::RecomputeDesiredHeight() {
    float height = 0.0f;
    if (Engine::RectTransform* content = Content()) {
        Engine::SceneObject& holder = content->GetSceneObject();
        for (std::size_t i = 0; i < holder.GetChildCount(); ++i) {
            const NarratedMessage* line = holder.GetChild(i)->GetComponent<NarratedMessage>();
            if (line && !line->IsHidding()) height += Height(*line);
        }
    }
    _desiredHeight = height;
}

// _messages holds raw pointers that the layout follows, so a line must leave it here. The line is
// cast to IDestroyable so that both sides compare the same base address.
void ChatWindow::HandleOnMessageDestroying(IDestroyable& message) {
    _messages.remove_if(
        [&message](NarratedMessage* line) { return static_cast<IDestroyable*>(line) == &message; });
}

// Frees a colour only if the bird's lines were added under its InstanceID; an unknown ID erases
// nothing.
void ChatWindow::HandleOnBirdLeaving(BirdEntity& bird) {
    _narratorColours.erase(bird.InstanceID());
}

} // namespace Quillmere
