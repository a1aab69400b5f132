#pragma once
// A bundle of pack type 1, its items over the backing "_I_itemBacking-yellow".

#include "core/data/CatalogueData.h"
#include "engine/di/PlaceholderFactory.h"
#include "ui/menus/BundlePanel.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class SmallBundlePanel : public BundlePanel {
public:
    // From the template "UI/SmallBundlePanel".
    class Factory : public Engine::PlaceholderFactory<SmallBundlePanel> {
    public:
        // Under `parent`, keeping its local layout, named by the pack's id and filled.
        SmallBundlePanel* Create(Engine::Transform& parent, const CashShopItemData& record);
    };

    const char* BACKING_ID() const override { return "_I_itemBacking-yellow"; }
};

} // namespace Quillmere
