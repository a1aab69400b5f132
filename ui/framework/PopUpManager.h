#pragma once
// The popup queue: popups the game raises on its own wait here and show one at a time, the highest
// priority first; each show hands the popup a continuation that passes the turn on when it hides. A
// check every 0.1 s shows the head entry when its popup is not showing. The same manager makes the
// generic two-button popup, shown at once outside the queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "shared/extensions/PriorityQueue.h"
#include "ui/framework/GenericPopup.h"
#include "ui/framework/PopUpPriorityData.h"

namespace Quillmere {

class PopUpManager : public Engine::Component {
public:
    using Action = std::function<void()>;
    static constexpr const char* ContentParentPath = "ContentParent";

    // Injected.
    void Initialise(GenericPopup::Factory& genericPopupFactory);

    // The entry is shown by a later check.
    void AddPopUp(std::shared_ptr<PopUpPriorityData> entry);
    // An entry waits and its popup shows.
    bool IsAnyPopUpActive() const;
    // Shows the head entry; entries without a show action or whose popup is gone are dropped with a
    // warning.
    void ShowPopUp();
    // Made under "ContentParent" and shown at once; a button shows only with its action, and a tap on
    // the blocker hides the popup without running either.
    GenericPopup* ShowGenericPopup(const std::string& title, const std::string& description, Action onAccept,
                                   Action onCancel);

    std::size_t QueuedCount() const { return _popUpQueue.Count(); }

protected:
    void Start() override;

private:
    // One place in the queue: the same entry queued twice holds two places.
    struct Queued {
        std::shared_ptr<PopUpPriorityData> data;
        std::uint64_t place = 0;
        int CompareTo(const Queued& other) const { return data->CompareTo(*other.data); }
    };

    Engine::Routine Check();
    // The continuation of the show of one place: it removes that place, once.
    PopUpPriorityData::Continuation ContinuationFor(std::uint64_t place, IPopUp* shown);
    void DequeuePopUp(std::uint64_t place, IPopUp* hiding);
    bool HeadIsShowing() const;
    Engine::Transform& ContentParent();

    GenericPopup::Factory* _genericPopupFactory = nullptr;
    Tarnwick::Extensions::PriorityQueue<Queued> _popUpQueue;
    std::uint64_t _nextPlace = 1;
};

} // namespace Quillmere
