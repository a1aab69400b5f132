#include "tutorial/TutorialBanner.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Quillmere {

Engine::RectTransform& TutorialBanner::RectTransform() const {
    return Engine::RectTransform::Ensure(GetSceneObject());
}

} // namespace Quillmere
