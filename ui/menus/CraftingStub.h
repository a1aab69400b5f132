#pragma once
// A recipe card of the crafting menu: the item's name and picture and a tick, bright when the item can
// be crafted now; a card above the player's level is grey with the level it unlocks at. A tap on an
// unlocked card opens the crafting information panel.

#include <string>

#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class CraftingInformationPanel;
class CraftingManager;
class DataManager;
class LocalisationManager;

class CraftingStub : public Engine::Component {
public:
    static constexpr const char* ItemTextPath = "ItemText";
    static constexpr const char* ItemImagePath = "ItemImage";
    static constexpr const char* TickPath = "Tick";
    static constexpr const char* BannerPath = "Banner";
    static constexpr const char* LockedBannerPath = "LockedBanner";
    static constexpr const char* LockedTextPath = "LockedBanner/LevelText";

    // From the template "UI/CraftingStub".
    class Factory : public Engine::PlaceholderFactory<CraftingStub> {
    public:
        void Initialise(DataManager& dataManager, AssetManager& assetManager,
                        CraftingManager& craftingManager, CraftingInformationPanel& craftingInformationPanel);
        // A card under `parent`, keeping its local layout, named by the item's id.
        CraftingStub* Create(Engine::Transform& parent, const std::string& craftingID, bool enabled);

    private:
        DataManager* _dataManager = nullptr;
        AssetManager* _assetManager = nullptr;
        CraftingManager* _craftingManager = nullptr;
        CraftingInformationPanel* _craftingInformationPanel = nullptr;
    };

    static auto InjectedFields() { return std::tuple{&CraftingStub::_localisationManager}; }

    std::string ItemID;

    void SetElements(AssetManager& assetManager, CraftingManager& craftingManager, DataManager& dataManager,
                     CraftingInformationPanel& panel, const std::string& craftingID, bool enabled);
    void OpenCraftingInfoPanel(const std::string& craftingID);

    Engine::Colour EnabledColor() const { return _enabledColor; }
    Engine::Colour DisabledColor() const { return _disabledColor; }

protected:
    void Awake() override { FindParts(); }
    void OnDisable() override { _tap.Reset(); }
    void OnDestroy() override { _tap.Reset(); }

private:
    void FindParts();

    Engine::Colour _enabledColor{178.0f / 255.0f, 200.0f / 255.0f, 92.0f / 255.0f, 1.0f};
    Engine::Colour _disabledColor{0.0f, 0.0f, 0.0f, 25.0f / 255.0f};
    LocalisationManager* _localisationManager = nullptr;
    CraftingInformationPanel* _craftingInformationPanel = nullptr;
    Engine::Text* _itemName = nullptr;
    Engine::Image* _craftedItemImage = nullptr;
    Engine::Image* _tickImage = nullptr;
    Engine::Image* _bannerImage = nullptr;
    Engine::SceneObject* _lockedBanner = nullptr;
    Engine::Text* _lockedText = nullptr;
    Engine::Button* _button = nullptr;
    Engine::Image* _panelImage = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::Subscription _tap;
    bool _partsFound = false;
};

} // namespace Quillmere
