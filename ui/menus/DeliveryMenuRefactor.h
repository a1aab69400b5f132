#pragma once
// The delivery shop: one row per delivery of the content, in content order, locked ones and those
// cooling down included. Every opening builds the rows afresh; a tap on an unlocked row opens the
// delivery's information panel, where the purchase happens.

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/MenuRefactorBase.h"
#include "ui/menus/DeliveryStub.h"

namespace Engine {
class RectTransform;
}

namespace Quillmere {

class DataManager;

class DeliveryMenuRefactor : public MenuRefactorBase {
public:
    // Injected: the base menu's collaborators first, then the menu's own.
    void Initialise(AudioManager& audioManager, UIManager& uiManager, BlockerManager& blockerManager,
                    DataManager& dataManager, PlayerManager& playerManager,
                    Managers::DeliveryManager& deliveryManager, DeliveryStub::Factory& deliveryStubFactory);

    void OpenMenu() override;

    // Rows.
    void RebuildItemPanels() { ChangeStores(); }
    void ChangeStores();
    // Replaces every row by one per id, in order.
    void GeneratePanels(const std::vector<std::string>& shopIds);
    // The first row showing the delivery; null when none does.
    Engine::RectTransform* GetDeliveryStubTransform(const std::string& deliveryID) const;
    const std::vector<Engine::Handle<DeliveryStub>>& DeliveryStubs() const { return _deliveryStubs; }

    // Raised at the end of the opening, after the rows are built.
    Engine::Event<MenuBase&>& OnOpened() { return _onMenuOpened; }

private:
    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    Managers::DeliveryManager* _deliveryManager = nullptr;
    DeliveryStub::Factory* _deliveryStubFactory = nullptr;
    std::vector<Engine::Handle<DeliveryStub>> _deliveryStubs;
    Engine::Event<MenuBase&> _onMenuOpened;
};

} // namespace Quillmere
