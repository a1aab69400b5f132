#include "ui/effects/EffectsManager.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void EffectsManager::CreateItemEffect(const Engine::SceneObject& spawn, const QuantityTuple& item, float) {
    Engine::Log::Info("Item effect " + item.id + " x" + std::to_string(item.quant) + " from " +
                      spawn.GetName());
}

} // namespace Quillmere
