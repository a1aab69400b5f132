#pragma once
// One row of an icon and a caption: an unlocked item, or a kind of unlock. A tap opens the item's
// description.

#include <optional>
#include <string>

#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class ItemDescriptionPanel;

class LevelUpStub : public Engine::Component {
public:
    static constexpr const char* ImagePath = "Image";
    static constexpr const char* TextPath = "Text";

    // From the template "LevelUpStub".
    class Factory : public Engine::PlaceholderFactory<LevelUpStub> {
    public:
        void Initialise(AssetManager& assetManager);
        // A row under `parent` keeping its local placement. With a sprite id the row is filled when the
        // sprite arrives; without one it takes the caption at once.
        LevelUpStub* Create(Engine::Transform& parent, const std::string& text, const std::string& spriteID,
                            std::optional<Engine::Colour> colour);

    private:
        AssetManager* _assetManager = nullptr;
    };

    void Initialise(ItemDescriptionPanel& itemDescriptionPanel);

    void SetElements(std::string id, const std::string& text, std::shared_ptr<const Engine::Sprite> sprite,
                     std::optional<Engine::Colour> colour);
    // Opens the description of the row's item.
    void HandleClicked();

    const std::string& ItemID() const { return _itemID; }
    std::string Caption() const;
    Engine::Image* Icon() const { return _icon; }

protected:
    void Awake() override { EnsureCreated(); }

private:
    void EnsureCreated();

    ItemDescriptionPanel* _itemDescriptionPanel = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Text* _caption = nullptr;
    Engine::Subscription _click;
    std::string _itemID;
    bool _created = false;
};

} // namespace Quillmere
