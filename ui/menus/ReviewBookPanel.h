#pragma once
// The review book: every stored guest review, one row each in stored order, opened from the
// reception. Rows are made at once and their portraits filled as they arrive, so a slow portrait
// neither reorders the rows nor, after a refill, lands in the new book.

#include <cstdint>
#include <functional>
#include <tuple>

#include "core/content/AssetManager.h"
#include "ui/framework/PositionTransitionPanel.h"
#include "ui/framework/ReviewPanelElement.h"
#include "world/managers/WorldManager.h" // complete for the injected fields, wherever the book is injected

namespace Engine {
class Transform;
} // namespace Engine

namespace Quillmere {

class ReviewBookPanel : public PositionTransitionPanel {
public:
    static constexpr const char* ListPath = "Panel/BackingMask/Backing/Scroll View/Viewport/Content/";
    static constexpr const char* CloseButtonPath = "Panel/BackingMask/CloseButton";
    static constexpr const char* PopUpID = "ReviewBookPanel";
    static constexpr int PopUpPriority = 2;

    // The base's collaborators, then the reviews, the portraits and the row factory.
    static auto InjectedFields() {
        return std::tuple_cat(TransitionPanel::InjectedFields(),
                              std::tuple{&ReviewBookPanel::_worldManager, &ReviewBookPanel::_assetManager,
                                         &ReviewBookPanel::_rowFactory});
    }

    // Fills the book from the stored reviews and queues it.
    void Show(bool blockerCanClose) override;
    void ConfigurePopUpData() override;
    // The queue's show action: keeps the continuation and shows the book with a closing blocker.
    void ShowPanel(std::function<void()> onCloseAction);

    // The list the rows go under, found on first use; null (logged) when the template lacks it.
    Engine::Transform* List();

protected:
    // Binds the close control.
    void OnCreated() override;

private:
    void Fill();

    WorldManager* _worldManager = nullptr;
    AssetManager* _assetManager = nullptr;
    ReviewPanelElement::Factory* _rowFactory = nullptr;
    Engine::Transform* _list = nullptr;
    Engine::Subscription _close;
    std::uint64_t _fill = 0; // counts the fills; a portrait answering an earlier one is dropped
};

} // namespace Quillmere
