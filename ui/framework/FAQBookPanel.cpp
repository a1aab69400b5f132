/*
 * Show fills the list and asks for a place in the popup queue; the queue later calls ShowPanel
 * through ShowAction, and only then does the book appear. The continuation it passes is kept in
 * _onCloseAction. The rows live from Show to Hide or the next Show.
 */
#include "ui/framework/FAQBookPanel.h"

#include "core/data/DataManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

void FAQBookPanel::Initialise(FAQStub::Factory& faqStubFactory, DataManager& dataManager) {
    _faqStubFactory = &faqStubFactory;
    _dataManager = &dataManager;
}

void FAQBookPanel::OnCreated() {
    PositionTransitionPanel::OnCreated();
    _content = GetSceneObject().FindChild(ContentPath);
    if (!_content) Engine::Log::Error(GetSceneObject().GetName() + " has no part at \"" + ContentPath + "\"");
    if (auto* close = PanelPart<Engine::Button>(GetSceneObject(), CloseButtonPath))
        _close = close->OnClick.SubscribeScoped([this] { Hide(); });
}

void FAQBookPanel::Show(bool) {
    // The content object is found in OnCreated, so creation has to be done before the rows are
    // built.
    EnsureCreated();
    DestroyRows();
    if (_content) {
        for (const FAQData& data : _dataManager->GetFAQData()) {
            FAQStub* row = _faqStubFactory->Create(data);
            row->GetSceneObject().SetParent(_content, false);
            row->OnTapped.Subscribe(Engine::Handle<Engine::HandleTarget>(this),
                                    [this](FAQStub& tapped) { HandleOnStubTapped(tapped); });
            _rows.emplace_back(row);
        }
    }
    // A second place in the queue would show the book again once closed, and empty.
    if (_queued || Showing()) return;
    // Set before AddPopUp: if the queue shows the book within that call, ShowPanel clears the
    // flag, and setting it afterwards would leave it stuck at true.
    _queued = true;
    AddPopUp();
}

void FAQBookPanel::ShowPanel(std::function<void()> onCloseAction) {
    _queued = false;
    _onCloseAction = std::move(onCloseAction);
    // The qualified call bypasses this class's own Show, which would rebuild the rows and queue
    // the book again.
    TransitionPanel::Show(true);
}

void FAQBookPanel::Hide() {
    DestroyRows();
    TransitionPanel::Hide();
}

// Takes every child of the content object, not just the rows made here, so anything placed there
// in the template goes too.
void FAQBookPanel::DestroyRows() {
    _rows.clear();
    if (!_content) return;
    // Destruction waits for the end of the frame, but a destroyed row is out of the list from now on.
    for (std::size_t i = 0; i < _content->GetChildCount(); ++i)
        Engine::SceneObject::Destroy(_content->GetChild(i));
}

void FAQBookPanel::HandleOnStubTapped(FAQStub& row) {
    OnFAQTapped.Raise(row);
}

std::vector<FAQStub*> FAQBookPanel::Rows() const {
    std::vector<FAQStub*> rows;
    for (const auto& row : _rows)
        if (row) rows.push_back(row.Get());
    return rows;
}

void FAQBookPanel::ConfigurePopUpData() {
    _popUpData->id = "FAQBookPanel";
    _popUpData->Priority = 2;
    _popUpData->SetPopUp(*this, this);
    _popUpData->ShowAction = [this](PopUpPriorityData::Continuation next) { ShowPanel(std::move(next)); };
}

} // namespace Quillmere
