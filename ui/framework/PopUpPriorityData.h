#pragma once
// One entry of the popup queue: the popup, its priority (larger first) and the action that shows it
// and receives the continuation to call when it closes.

#include <functional>

#include "core/data/BaseDataItem.h"
#include "engine/base/Handle.h"

namespace Quillmere {

class IPopUp;

struct PopUpPriorityData : BaseDataItem {
    using Continuation = std::function<void()>;

    int Priority = 0;
    std::function<void(Continuation)> ShowAction;

    // The popup and what it lives on, so that an entry outliving its popup answers none.
    void SetPopUp(IPopUp& popUp, Engine::Handle<Engine::HandleTarget> life);
    IPopUp* GetPopUp() const { return _life ? _popUp : nullptr; }

    // Below zero comes out of the queue earlier: a higher priority first, then a popup that shows.
    int CompareTo(const PopUpPriorityData& other) const;

    const char* TypeName() const override { return "PopUpPriorityData"; }

private:
    IPopUp* _popUp = nullptr;
    Engine::Handle<Engine::HandleTarget> _life;
};

} // namespace Quillmere
