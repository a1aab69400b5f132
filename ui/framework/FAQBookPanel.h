#pragma once
// The help book: a scrolling list with one row per question of the master data. It waits in the popup
// queue like the game's other popups; a tap on a row raises OnFAQTapped, which opens the question in
// full over the book.

#include <functional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/PositionTransitionPanel.h"
#include "ui/menus/FAQStub.h"

namespace Quillmere {

class DataManager;

class FAQBookPanel : public PositionTransitionPanel {
public:
    static constexpr const char* ContentPath = "Panel/BackingMask/ScrollView/Viewport/Content";
    static constexpr const char* CloseButtonPath = "Panel/BackingMask/CloseButton";

    void Initialise(FAQStub::Factory& faqStubFactory, DataManager& dataManager);

    // Rebuilds the rows, one per question in master-data order, and queues the book unless it waits in
    // the queue or shows already; the argument is not used.
    void Show(bool blockerCanClose) override;
    // The queue's show action.
    void ShowPanel(std::function<void()> onCloseAction);
    // Destroys the rows, then slides out.
    void Hide() override;
    void ConfigurePopUpData() override;
    void HandleOnStubTapped(FAQStub& row);

    // The book's live rows, in list order.
    std::vector<FAQStub*> Rows() const;

    // Raised with the tapped row.
    Engine::Event<FAQStub&> OnFAQTapped;

protected:
    void OnCreated() override;

private:
    void DestroyRows();

    FAQStub::Factory* _faqStubFactory = nullptr;
    DataManager* _dataManager = nullptr;
    Engine::SceneObject* _content = nullptr;
    std::vector<Engine::Handle<FAQStub>> _rows;
    Engine::Subscription _close;
    bool _queued = false; // from Show to the queue's show action
};

} // namespace Quillmere
