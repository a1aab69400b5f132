/*
 * Builds a heading strip under a parent and writes its text, looking the text part up on first
 * need so that SetText does not depend on Awake having run.
 */
#include "ui/menus/CashShopBanner.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

CashShopBanner* CashShopBanner::Factory::Create(Engine::Transform& parent, const std::string& heading) {
    CashShopBanner* banner = BuildUnder(parent.GetSceneObject());
    banner->SetText(heading);
    return banner;
}

void CashShopBanner::FindText() {
    _text = PanelPart<Engine::Text>(GetSceneObject(), TextPath);
}

void CashShopBanner::SetText(const std::string& heading) {
    if (!_text) FindText();
    // Without the text part the heading is dropped silently.
    if (_text) _text->SetText(heading);
}

} // namespace Quillmere
