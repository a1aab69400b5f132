#pragma once
// The name, description and picture of an item, queued when the player taps an item icon. It vanishes
// at once when closed: no slide out and no closing sound.

#include <functional>
#include <string>

#include "engine/base/Handle.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class DataManager;
class LocalisationManager;

class ItemDescriptionPanel : public PositionTransitionPanel {
public:
    static constexpr const char* TitlePath = "Panel/Container/Border/Title";
    static constexpr const char* DescriptionPath = "Panel/Container/BackingMask/Desc";
    static constexpr const char* ThumbnailPath = "Panel/Container/BackingMask/Thumbnail";

    void Initialise(DataManager& dataManager, AssetManager& assetManager,
                    LocalisationManager& localisationManager);

    // Fills the panel for the item and queues it. The tree-slot icons open nothing; an id without a
    // shop entry is warned about and queues nothing.
    void Show(const std::string& itemID);
    // The queue's show action.
    void ShowPanel(std::function<void()> onCloseAction);
    // Hides at once: the hide's end steps (inactive object, OnHidden) run before it returns.
    void Hide() override;

    void ConfigurePopUpData() override;

protected:
    void OnCreated() override;

private:
    // The base show would open the panel unfilled: callers name what to show.
    using TransitionPanel::Show;

    DataManager* _dataManager = nullptr;
    AssetManager* _assetManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Text* _description = nullptr;
    Engine::Handle<Engine::Image> _thumbnail;
};

} // namespace Quillmere
