/*
 * Fills a list row with one help question: the localised subject goes in at once, while the icon
 * follows when the asset manager delivers its sprite. Initialise must run before SetData, which
 * uses both managers without testing them. A click on the row's button passes through Tap to the
 * listeners of OnTapped.
 */
#include "ui/menus/FAQStub.h"

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

FAQStub* FAQStub::Factory::Create(const FAQData& data) {
    FAQStub* stub = Build();
    stub->SetData(data);
    return stub;
}

void FAQStub::Initialise(AssetManager& assetManager, LocalisationManager& localisationManager) {
    _assetManager = &assetManager;
    _localisationManager = &localisationManager;
}

void FAQStub::SetData(const FAQData& data) {
    EnsureCreated();
    _data = data;
    if (_subject) _subject->SetText(_localisationManager->GetStringByID(data.Subject));
    // The icon may be destroyed before the sprite arrives, so the callback holds a handle and
    // tests it. A null sprite leaves the icon as it was.
    _assetManager->GetSpriteByIDAsync(data.IconPath, [icon = Engine::Handle<Engine::Image>(_icon)](
                                                         std::shared_ptr<const Engine::Sprite> sprite) {
        if (icon && sprite) icon->SetSprite(std::move(sprite));
    });
}

void FAQStub::Tap() {
    OnTapped.Raise(*this);
}

void FAQStub::EnsureCreated() {
    if (_created) return;
    // Both Awake and SetData come here; the flag, set first, keeps the search and the click
    // subscription to one run.
    _created = true;
    Engine::SceneObject& self = GetSceneObject();
    for (std::size_t i = 0; i < self.GetChildCount() && !_subject; ++i)
        _subject = self.GetChild(i)->GetComponent<Engine::Text>();
    if (!_subject) Engine::Log::Error(self.GetName() + " has no text among its children for the subject");
    _icon = PanelPart<Engine::Image>(self, IconPath);
    if (auto* button = self.GetComponent<Engine::Button>())
        _click = button->OnClick.SubscribeScoped([this] { Tap(); });
}

} // namespace Quillmere
