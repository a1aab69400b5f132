/*
 * Keeps a popup pointer beside a lifetime handle, which GetPopUp tests before giving the pointer
 * out, and compares entries by priority and by whether a popup is active.
 */
#include "ui/framework/PopUpPriorityData.h"

#include "ui/framework/IPopUp.h"

namespace Quillmere {

void PopUpPriorityData::SetPopUp(IPopUp& popUp, Engine::Handle<Engine::HandleTarget> life) {
    _popUp = &popUp;
    _life = std::move(life);
}

int PopUpPriorityData::CompareTo(const PopUpPriorityData& other) const {
    if (Priority > other.Priority) return -1;
    if (IPopUp* popUp = GetPopUp(); popUp && popUp->IsActive()) return -1;
    if (Priority < other.Priority) return 1;
    return 0;
}

} // namespace Quillmere
