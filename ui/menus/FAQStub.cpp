#include "ui/menus/FAQStub.h"

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "engine/base/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

void FAQStub::Factory::Initialise(AssetManager& assetManager, LocalisationManager& localisationManager) {
    _assetManager = &assetManager;
    _localisationManager = &localisationManager;
}

FAQStub* FAQStub::Factory::Create(const FAQData& data) {
    FAQStub* stub = Build();
    stub->EnsureCreated();
    stub->_data = data;
    if (stub->_subject) stub->_subject->SetText(_localisationManager->GetStringByID(data.Subject));
    _assetManager->GetSpriteByIDAsync(data.IconPath, [icon = Engine::Handle<Engine::Image>(stub->_icon)](
                                                         std::shared_ptr<const Engine::Sprite> sprite) {
        if (icon) icon->SetSprite(std::move(sprite));
    });
    return stub;
}

void FAQStub::EnsureCreated() {
    if (_created) return;
    _created = true;
    Engine::SceneObject& self = GetSceneObject();
    _subject = PanelPart<Engine::Text>(self, SubjectPath);
    _icon = PanelPart<Engine::Image>(self, IconPath);
    if (auto* button = self.GetComponent<Engine::Button>())
        _click = button->OnClick.SubscribeScoped([this] { OnTapped.Raise(*this); });
}

} // namespace Quillmere
