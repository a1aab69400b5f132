#include "ui/framework/PopUpManager.h"

#include <memory>

#include "engine/base/Log.h"

namespace Quillmere {

PopUpManager::Action PopUpManager::ShowGenericPopup(const std::string& title, const std::string&, Action,
                                                    Action, Action onHidden) {
    Engine::Log::Info("Generic popup: " + title);
    auto hidden = std::make_shared<bool>(false);
    return [hidden, onHidden = std::move(onHidden)] {
        if (*hidden) return;
        *hidden = true;
        if (onHidden) onHidden();
    };
}

} // namespace Quillmere
