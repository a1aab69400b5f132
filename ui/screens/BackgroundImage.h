#pragma once
// One item cell of the delivery information panel: a frame with the item's icon. A tap opens the
// item's description.

#include <memory>
#include <string>

#include "engine/di/Optional.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandlers.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Quillmere {

class ItemDescriptionPanel;

class BackgroundImage : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* IconPath = "Icon";

    static auto InjectedFields() { return std::tuple{&BackgroundImage::itemDescriptionPanel}; }

    void SetActive(bool active);
    // Shows the cell with the item's icon.
    void SetIcon(std::string id, std::shared_ptr<const Engine::Sprite> sprite);
    const std::string& ItemID() const { return itemID; }

    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void Awake() override { FindParts(); }

private:
    void FindParts();

    Engine::Optional<ItemDescriptionPanel> itemDescriptionPanel;
    Engine::Image* _backgroundImage = nullptr;
    Engine::Image* _iconImage = nullptr;
    std::string itemID;
    bool _partsFound = false;
};

} // namespace Quillmere
