/*
 * Finds the line's parts once in OnCreated and lets the setters write to them. Setters that touch
 * the portrait, the border or the background call EnsureCreated first, so a chain of calls may
 * begin on a line that has just been made. A part the template lacks is skipped. OnCreated also
 * fixes the order of the fitters, which RebuildLayout then simply follows.
 */
#include "ui/hud/NarratedMessage.h"

#include <algorithm>

#include "core/content/AssetManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/framework/ManualContentFitter.h"

namespace Quillmere {

using Tarnwick::Extensions::SceneObjectExtension;

namespace {

// Depth of an object below the line: the line itself gives 0, "Speech" gives 1 and
// "Speech/Background" gives 2.
int StepsUpTo(const Engine::SceneObject* object, const Engine::SceneObject& line) {
    int steps = 0;
    for (; object && object != &line; object = object->GetParent())
        ++steps;
    return steps;
}

} // namespace

void NarratedMessage::Initialize(AssetManager& assetManager) {
    _assetManager = &assetManager;
}

void NarratedMessage::OnCreated() {
    RevealableText::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    _portrait = self.FindChild(PortraitPath);
    _speech = self.FindChild(SpeechPath);
    _portraitImage =
        SceneObjectExtension::SearchForNamedChild<Engine::Image>(GetTransform(), PortraitImagePath, false);
    _portraitBorder =
        SceneObjectExtension::SearchForNamedChild<Engine::Image>(GetTransform(), PortraitBorderPath, false);
    _textBackground =
        SceneObjectExtension::SearchForNamedChild<Engine::Image>(GetTransform(), TextBackgroundPath, false);
    _manualContentFitters = self.GetComponentsInChildren<ManualContentFitter>(false);
    // An outer box can only be measured once its contents have their heights, so depths 0, 2, 1
    // become 2, 1, 0. The stable sort keeps fitters of equal depth in the order they were found.
    std::stable_sort(_manualContentFitters.begin(), _manualContentFitters.end(),
                     [&self](const ManualContentFitter* a, const ManualContentFitter* b) {
                         return StepsUpTo(&a->GetSceneObject(), self) > StepsUpTo(&b->GetSceneObject(), self);
                     });
}

NarratedMessage* NarratedMessage::SetImage(const std::string& id) {
    EnsureCreated();
    // The callback holds a handle to the image instead of this line, because it may run after both
    // are gone. Without an asset manager the portrait keeps its present sprite.
    if (_assetManager)
        _assetManager->GetSpriteByIDAsync(
            id, [image = _portraitImage](std::shared_ptr<const Engine::Sprite> sprite) {
                if (Engine::Image* portrait = image.Get()) portrait->SetSprite(std::move(sprite));
            });
    return this;
}

NarratedMessage* NarratedMessage::SetNarratorID(const std::string& id) {
    _narratorID = id;
    return this;
}

NarratedMessage* NarratedMessage::SetColour(Engine::Colour colour) {
    EnsureCreated();
    if (_textBackground) _textBackground->SetColour(colour);
    if (_portraitBorder) _portraitBorder->SetColour(colour);
    return this;
}

Engine::Colour NarratedMessage::Colour() const {
    return _textBackground ? _textBackground->GetColour() : Engine::Colour{};
}

void NarratedMessage::Colour(Engine::Colour colour) {
    EnsureCreated();
    if (_textBackground) _textBackground->SetColour(colour);
}

NarratedMessage* NarratedMessage::ShowNarrator(bool show) {
    EnsureCreated();
    if (_portrait) _portrait->SetActive(show);
    return this;
}

bool NarratedMessage::NarratorShown() const {
    return _portrait && _portrait->IsActiveSelf();
}

void NarratedMessage::Text(const std::string& text) {
    PinnableText::Text(text);
    if (_speech) _speech->SetActive(!text.empty());
}

void NarratedMessage::RebuildLayout() {
    for (ManualContentFitter* fitter : _manualContentFitters)
        fitter->FitPreferredHeight();
}

} // namespace Quillmere
