#pragma once
// One item of a bundle or of the video offer: the item's icon over a backing and its quantity. A tap
// opens the item's description.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/di/Optional.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandlers.h"

namespace Engine {
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Quillmere {

class ItemDescriptionPanel;

class PackItem : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* IconPath = "Icon";
    static constexpr const char* QuantityPath = "Quantity";

    static auto InjectedFields() { return std::tuple{&PackItem::itemDescriptionPanel}; }

    // Shows the item; the backing changes only when one is given.
    void SetElements(std::string id, std::shared_ptr<const Engine::Sprite> background,
                     std::shared_ptr<const Engine::Sprite> icon, std::int32_t quantity);
    void SetActive(bool active);
    const std::string& ItemID() const { return _itemID; }

    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void Awake() override { FindParts(); }

private:
    void FindParts();

    Engine::Optional<ItemDescriptionPanel> itemDescriptionPanel;
    Engine::Image* _background = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Text* _quantity = nullptr;
    std::string _itemID;
    bool _partsFound = false;
};

} // namespace Quillmere
