#pragma once
// One cell of the contents window of an opened delivery chest: the item's icon (which starts disabled,
// for the chest to reveal) and its count. A tap opens the item's description.

#include <memory>
#include <string>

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

class DeliveryItemStub : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr const char* ImagePath = "Image";
    static constexpr const char* TextPath = "Text";

    // From the template "DeliveryItemStub", each cell named so.
    class Factory : public Engine::PlaceholderFactory<DeliveryItemStub> {
    public:
        void Initialise(AssetManager& assetManager);
        // A cell under `parent` keeping its local placement, showing `text` at once; the icon of
        // `spriteID` (the item id) fills it when it arrives. An empty id names no icon.
        DeliveryItemStub* Create(Engine::Transform& parent, const std::string& text,
                                 const std::string& spriteID);

    private:
        AssetManager* _assetManager = nullptr;
    };

    static auto InjectedFields() { return std::tuple{&DeliveryItemStub::itemDescriptionPanel}; }

    void SetElements(std::string id, const std::string& text, std::shared_ptr<const Engine::Sprite> sprite);

    // The parts; null when the template lacks them.
    Engine::Text* GetText();
    Engine::Image* GetImage();
    const std::string& ItemID() const { return itemID; }

    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void Awake() override { EnsureCreated(); }

private:
    void EnsureCreated();

    Engine::Image* _iconImage = nullptr;
    Engine::Text* _iconText = nullptr;
    std::string itemID;
    Engine::Optional<ItemDescriptionPanel> itemDescriptionPanel;
    bool _created = false;
};

} // namespace Quillmere
