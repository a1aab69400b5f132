#pragma once
// One modal-blocker request: the canvas kept in front of the blocker, the order it had before its
// canvas's first open request, and what closing the request runs.

#include <functional>
#include <string>

#include "engine/base/Guid.h"
#include "engine/base/Handle.h"
#include "engine/ui/Canvas.h"

namespace Quillmere {

struct BlockerData {
    std::string Id = Engine::Guid::NewGuidText();
    Engine::Handle<Engine::Canvas> FrontCanvas;
    int PreviousCanvasOrder = 0;
    bool InstantShow = false;
    bool InstantHide = false;
    std::function<void()> OnClose; // may be absent

    bool CloseOnTap() const { return static_cast<bool>(OnClose); }
};

} // namespace Quillmere
