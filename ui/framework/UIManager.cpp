#include "ui/framework/UIManager.h"

#include <string>

#include "engine/base/Log.h"

namespace Quillmere {

void UIManager::ShowHUD(bool show, bool instant) {
    _shown = show;
    Engine::Log::Info(std::string("ShowHUD ") + (show ? "in" : "out") + (instant ? " at once" : ""));
}

} // namespace Quillmere
