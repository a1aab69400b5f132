#pragma once
// A small item cell of the crafting screens: the item's icon and a count, either the number held alone
// (the inventory) or held and needed, red-brown while short (a recipe's requirement). A tap opens the
// item's description.

#include <cstdint>
#include <memory>
#include <string>

#include "core/data/GameConstants.h"
#include "core/data/QuantityTuple.h"
#include "engine/base/Colour.h"
#include "engine/di/Optional.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandlers.h"

namespace Engine {
class Image;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class ItemDescriptionPanel;

class CraftingElement : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* IconPath = "Icon";
    static constexpr const char* QuantityPath = "Quantity";

    // From the template "UI/CraftingElement".
    class Factory : public Engine::PlaceholderFactory<CraftingElement> {
    public:
        void Initialise(AssetManager& assetManager) { _assetManager = &assetManager; }
        // An inventory cell under `parent`, keeping its local layout, named by the item's id; filled
        // with the held count when the icon arrives.
        CraftingElement* Create(Engine::Transform& parent, const QuantityTuple& item);

    private:
        AssetManager* _assetManager = nullptr;
    };

    static auto InjectedFields() { return std::tuple{&CraftingElement::itemDescriptionPanel}; }

    Engine::Colour availableColor = GameConstants::MainTextColor.ToColour();
    Engine::Colour unavailableColor = Colour32{189, 92, 60, 255}.ToColour();

    void SetActive(bool active);
    void SetSprite(std::shared_ptr<const Engine::Sprite> sprite);
    // Below 1 needed: the held count alone, colour unchanged; else "held/needed".
    void SetQuant(std::int32_t quantHeld, std::int32_t quantNeeded);
    // Shows the cell filled.
    void SetElements(std::string id, std::shared_ptr<const Engine::Sprite> image, std::int32_t quantHeld,
                     std::int32_t quantNeeded);
    const std::string& ItemID() const { return itemID; }
    Engine::Text* QuantityText();

    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void Awake() override { FindParts(); }

private:
    void FindParts();

    Engine::Optional<ItemDescriptionPanel> itemDescriptionPanel;
    Engine::Image* _icon = nullptr;
    Engine::Text* _quantity = nullptr;
    std::string itemID;
    bool _partsFound = false;
};

} // namespace Quillmere
