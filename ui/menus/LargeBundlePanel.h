#pragma once
// A bundle of pack type 2, its items over the backing "_I_itemBacking-green".

#include "core/data/CatalogueData.h"
#include "engine/di/PlaceholderFactory.h"
#include "ui/menus/BundlePanel.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class LargeBundlePanel : public BundlePanel {
public:
    // From the template "UI/LargeBundlePanel".
    class Factory : public Engine::PlaceholderFactory<LargeBundlePanel> {
    public:
        // Under `parent`, keeping its local layout, named by the pack's id and filled.
        LargeBundlePanel* Create(Engine::Transform& parent, const CashShopItemData& record);
    };

    const char* BACKING_ID() const override { return "_I_itemBacking-green"; }
};

} // namespace Quillmere
