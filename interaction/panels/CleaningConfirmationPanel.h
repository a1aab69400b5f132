#pragma once
// The popup that cleans a nest whose charges are used up: it shows the nest's recipe with the counts
// held and needed and offers three ways to restore every charge: pay the recipe, pay what is held of
// it plus a "_BC" supplement for the rest, or watch a rewarded video. It is shown directly, never
// through the popup queue.

#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Button;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class CraftingElement;
class CraftingManager;
class FurnitureEntity;
class LocalisationManager;
class PlayerManager;
struct QuantityTuple;
class VideoAdManager;

class CleaningConfirmationPanel : public PositionTransitionPanel {
public:
    static constexpr const char* CostPath = "Panel/Contents/Cost";
    static constexpr const char* CleanButtonPath = "Panel/Contents/Buttons/CleanButton";
    static constexpr const char* GetItemsButtonPath = "Panel/Contents/Buttons/GetItemsButton";
    static constexpr const char* FreeCleanButtonPath = "Panel/Contents/FreeCleanButton";

    void Initialise(PlayerManager& playerManager, AssetManager& assetManager,
                    CraftingManager& craftingManager, LocalisationManager& localisationManager,
                    VideoAdManager& videoAdManager);

    using TransitionPanel::Show;
    // Shows at once, with a blocker whose tap hides it.
    void Show(FurnitureEntity& nest);
    // Each restores every charge of the nest shown and hides; without the means nothing happens.
    void CleanButtonTapped();
    void GetItemsButtonTapped();
    void FreeCleanButtonTapped();
    // Never queued: throws std::logic_error.
    void ConfigurePopUpData() override;

    FurnitureEntity* Nest() const { return _nest.Get(); }
    Engine::Transform* CleanButtonTransform() const;
    const std::vector<CraftingElement*>& CostCells() const { return _costCells; }
    Engine::Button* CleanButton() const { return _cleanButton; }
    Engine::Button* GetItemsButton() const { return _getItemsButton; }
    Engine::Text* GetItemsText() const { return _getItemsText; }

protected:
    void OnCreated() override;

private:
    const std::vector<QuantityTuple>& Recipe() const;
    void RestoreAndHide();

    PlayerManager* _playerManager = nullptr;
    AssetManager* _assetManager = nullptr;
    CraftingManager* _craftingManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    VideoAdManager* _videoAdManager = nullptr;
    Engine::Handle<FurnitureEntity> _nest;
    std::vector<CraftingElement*> _costCells;
    Engine::Button* _cleanButton = nullptr;
    Engine::Button* _getItemsButton = nullptr;
    Engine::Button* _freeCleanButton = nullptr;
    Engine::Text* _getItemsText = nullptr;
    std::vector<Engine::Subscription> _taps;
};

} // namespace Quillmere
