/*
 * Rebuilds the delivery rows on every opening through the row factory and keeps a handle to each,
 * so that a row can be found by its delivery id. OpenMenu raises its event only after the rows
 * exist, so a listener can already call GetDeliveryStubTransform. Initialise must run first, since
 * the data manager and factory are used unchecked.
 */
#include "ui/menus/DeliveryMenuRefactor.h"

#include "core/data/DataManager.h"
#include "core/services/AudioManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/SceneObjectExtension.h"

namespace Quillmere {

void DeliveryMenuRefactor::Initialise(AudioManager& audioManager, UIManager& uiManager,
                                      BlockerManager& blockerManager, DataManager& dataManager,
                                      PlayerManager& playerManager,
                                      Managers::DeliveryManager& deliveryManager,
                                      DeliveryStub::Factory& deliveryStubFactory) {
    MenuBase::Initialise(audioManager, uiManager, blockerManager);
    _dataManager = &dataManager;
    _playerManager = &playerManager;
    _deliveryManager = &deliveryManager;
    _deliveryStubFactory = &deliveryStubFactory;
}

void DeliveryMenuRefactor::OpenMenu() {
    MenuBase::OpenMenu();
    ChangeStores();
    _audioManager->PlayAudioClipOneShot("UI/Shop_Panel_General_Goods", AudioGlobalClipTypes::SFX);
    _onMenuOpened.Raise(*this);
}

void DeliveryMenuRefactor::ChangeStores() {
    std::vector<std::string> ids;
    for (const DeliveryData& delivery : _dataManager->GetDeliveryData())
        ids.push_back(delivery.id);
    GeneratePanels(ids);
}

void DeliveryMenuRefactor::GeneratePanels(const std::vector<std::string>& shopIds) {
    Engine::Transform* content = ContentParent();
    if (!content) return;
    Tarnwick::Extensions::SceneObjectExtension::DestroyAllChildren(*content);
    // The handles are dropped along with the rows they refer to, so lookups see only the new ones.
    _deliveryStubs.clear();
    // The index also picks the row's colour, so the order of the ids decides the colouring.
    for (std::size_t index = 0; index < shopIds.size(); ++index)
        _deliveryStubs.emplace_back(
            _deliveryStubFactory->Create(*content, static_cast<int>(index), shopIds[index]));
}

Engine::RectTransform* DeliveryMenuRefactor::GetDeliveryStubTransform(const std::string& deliveryID) const {
    // Empty handles are skipped. A matching row whose transform is not a RectTransform ends the
    // search with null.
    for (const Engine::Handle<DeliveryStub>& row : _deliveryStubs)
        if (row && row->DeliveryID == deliveryID)
            return dynamic_cast<Engine::RectTransform*>(&row->GetSceneObject().GetTransform());
    return nullptr;
}

} // namespace Quillmere
