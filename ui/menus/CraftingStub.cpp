/*
 * Builds recipe cards and sets each up as either unlocked or locked. The factory holds the shared
 * collaborators and passes them to SetElements, which fills the common parts and then splits: an
 * unlocked card gets a tick and a tap handler, a locked one gets grey colours, its unlock level
 * and no handler. A tap goes through OpenCraftingInfoPanel to the information panel with the
 * card's own ItemID.
 */
#include "ui/menus/CraftingStub.h"

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "economy/crafting/CraftingManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"
#include "ui/menus/LoadSpriteInto.h"
#include "ui/menus/LocalisedWithValue.h"
#include "ui/screens/CraftingInformationPanel.h"

namespace Quillmere {

void CraftingStub::Factory::Initialise(DataManager& dataManager, AssetManager& assetManager,
                                       CraftingManager& craftingManager,
                                       CraftingInformationPanel& craftingInformationPanel) {
    _dataManager = &dataManager;
    _assetManager = &assetManager;
    _craftingManager = &craftingManager;
    _craftingInformationPanel = &craftingInformationPanel;
}

// Initialise has to come first, since all four collaborators are dereferenced here. The caller
// decides `enabled`; the card doesn't compare levels itself.
CraftingStub* CraftingStub::Factory::Create(Engine::Transform& parent, const std::string& craftingID,
                                            bool enabled) {
    CraftingStub* card = BuildUnder(parent.GetSceneObject());
    card->GetSceneObject().SetName(craftingID);
    card->SetElements(*_assetManager, *_craftingManager, *_dataManager, *_craftingInformationPanel,
                      craftingID, enabled);
    return card;
}

void CraftingStub::FindParts() {
    // Both Awake and SetElements call this, so the lookup is done by whichever runs first and the
    // other returns at once.
    if (_partsFound) return;
    _partsFound = true;
    Engine::SceneObject& self = GetSceneObject();
    _itemName = PanelPart<Engine::Text>(self, ItemTextPath);
    _craftedItemImage = PanelPart<Engine::Image>(self, ItemImagePath);
    _tickImage = PanelPart<Engine::Image>(self, TickPath);
    _bannerImage = PanelPart<Engine::Image>(self, BannerPath);
    _lockedBanner = PanelObject(self, LockedBannerPath);
    _lockedText = PanelPart<Engine::Text>(self, LockedTextPath);
    _button = self.GetComponent<Engine::Button>();
    _panelImage = self.GetComponent<Engine::Image>();
    _canvasGroup = self.GetComponent<Engine::CanvasGroup>();
}

// Meant for a freshly built card: the unlocked path doesn't undo the grey colours or the
// switched-off button that the locked path leaves. An id without a record still gets its picture
// requested, but its name and level texts stay as they were.
void CraftingStub::SetElements(AssetManager& assetManager, CraftingManager& craftingManager,
                               DataManager& dataManager, CraftingInformationPanel& panel,
                               const std::string& craftingID, bool enabled) {
    FindParts();
    const MarketShopData* record = dataManager.GetMarketShopDataForID(craftingID);
    ItemID = craftingID;
    if (_itemName && record) _itemName->SetText(_localisationManager->GetStringByID(record->name));
    LoadSpriteInto(assetManager, craftingID, _craftedItemImage);
    if (_tickImage) _tickImage->GetSceneObject().SetActive(false);
    _craftingInformationPanel = &panel;
    if (_lockedBanner) _lockedBanner->SetActive(!enabled);
    if (enabled) {
        if (_tickImage) {
            _tickImage->GetSceneObject().SetActive(true);
            // The colour is a snapshot of what can be afforded now; later changes in stock show
            // only when SetElements runs again.
            _tickImage->SetColour(craftingManager.CanAffordToCraft(craftingID) ? _enabledColor
                                                                               : _disabledColor);
        }
        // The handler captures this card, so its subscription is kept in _tap and dropped on
        // disable or destroy. Enabling the card again doesn't restore it; only SetElements
        // subscribes.
        if (_button) _tap = _button->OnClick.SubscribeScoped([this] { OpenCraftingInfoPanel(ItemID); });
        return;
    }
    LoadSpriteInto(assetManager, "_I_greypanel", _panelImage);
    if (_panelImage) _panelImage->SetColour({1.0f, 1.0f, 1.0f, 1.0f});
    if (_bannerImage) _bannerImage->SetColour(GameConstants::LightGrey.ToColour());
    const Engine::Colour grey = GameConstants::GreyFaded.ToColour();
    if (_itemName) _itemName->SetColour(grey);
    // The unlock level comes from the record, so the text can be written only when one was found.
    if (_lockedText && record)
        _lockedText->SetText(LevelLockText(*_localisationManager, record->levelUnlocked));
    if (_craftedItemImage) _craftedItemImage->SetColour(grey);
    if (_canvasGroup) _canvasGroup->SetInteractable(false);
    if (_button) _button->SetInteractable(false);
}

void CraftingStub::OpenCraftingInfoPanel(const std::string& craftingID) {
    if (_craftingInformationPanel) _craftingInformationPanel->Show(craftingID);
}

} // namespace Quillmere
