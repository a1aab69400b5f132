/*
 * Builds the review rows and shows the book through the popup queue. Show fills the list and
 * queues the panel; the queue later runs the action set in ConfigurePopUpData, which leads to
 * ShowPanel and the actual transition. Portraits arrive separately and are matched to their fill
 * by a counter.
 */
#include "ui/menus/ReviewBookPanel.h"

#include <memory>
#include <string_view>

#include "core/content/AssetManager.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/framework/PanelPart.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void ReviewBookPanel::OnCreated() {
    PositionTransitionPanel::OnCreated();
    if (auto* close = PanelPart<Engine::Button>(GetSceneObject(), CloseButtonPath))
        _close = close->OnClick.SubscribeScoped([this] { Hide(); });
}

Engine::Transform* ReviewBookPanel::List() {
    // Only a successful lookup is cached. While the list is missing, each call searches and logs
    // again, and Fill leaves the book without rows.
    if (_list) return _list;
    // The path names the list itself: its final slash ends the path.
    std::string_view path = ListPath;
    if (path.ends_with('/')) path.remove_suffix(1);
    if (Engine::SceneObject* list = GetSceneObject().FindChild(path))
        _list = &list->GetTransform();
    else
        Engine::Log::Error(GetSceneObject().GetName() + " has no part at \"" + ListPath + "\"");
    return _list;
}

void ReviewBookPanel::Show(bool /*blockerCanClose*/) {
    Fill();
    AddPopUp();
}

void ReviewBookPanel::Fill() {
    Engine::Transform* list = List();
    if (!list) return;
    Tarnwick::Extensions::SceneObjectExtension::DestroyAllChildren(*list);
    // Each request carries the number of its fill. If the book is filled a second time while a
    // portrait from fill 1 is pending, _fill is 2 when it arrives, and 1 != 2 drops it.
    const std::uint64_t fill = ++_fill;
    for (const std::shared_ptr<BirdReviewInstance>& review : _worldManager->GetBirdReviews()) {
        if (!review) continue;
        // The row is created without a portrait, which fixes its place in stored order before any
        // picture has arrived.
        ReviewPanelElement* row = _rowFactory->CreatePanel(*list, nullptr, *review);
        _assetManager->GetSpriteByIDAsync(review->DataID,
                                          [book = Engine::Handle<ReviewBookPanel>(this), fill,
                                           row = Engine::Handle<ReviewPanelElement>(row),
                                           review](std::shared_ptr<const Engine::Sprite> sprite) {
                                              // A missing sprite leaves the row as first created.
                                              // The captured shared pointer keeps the review alive
                                              // until this answer, even if the world has let go of
                                              // it.
                                              if (!book || book->_fill != fill || !row || !sprite) return;
                                              row->ConfigureElements(std::move(sprite), *review);
                                          });
    }
}

void ReviewBookPanel::ConfigurePopUpData() {
    _popUpData->id = PopUpID;
    _popUpData->Priority = PopUpPriority;
    _popUpData->SetPopUp(*this, this);
    _popUpData->ShowAction = [this](PopUpPriorityData::Continuation next) { ShowPanel(std::move(next)); };
}

void ReviewBookPanel::ShowPanel(std::function<void()> onCloseAction) {
    _onCloseAction = std::move(onCloseAction);
    // The call names the base class on purpose. A plain Show would dispatch to the override above,
    // refilling the list and queueing the book again instead of showing it.
    TransitionPanel::Show(true);
}

} // namespace Quillmere
