/*
 * Places a marker on furniture when a minigame becomes ready and answers each result with a random
 * text. The marker's own active flag is the state that matters: Show refuses while it is set, and
 * Hide, called by the countdown or by a result, clears it.
 */
#include "interaction/panels/MinigameIndicator.h"

#include <string>

#include "core/content/LocalisationManager.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "interaction/camera/NonARFocusObject.h"
#include "ui/effects/EffectsManager.h"
#include "world/entities/FurnitureEntity.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/minigames/MinigameManager.h"

namespace Quillmere {

void MinigameIndicator::Initialize(MinigameManager& minigameManager,
                                   FurnitureEntityManager& furnitureEntityManager,
                                   EffectsManager& effectsManager, LocalisationManager& localisationManager) {
    _minigameManager = &minigameManager;
    _furnitureEntityManager = &furnitureEntityManager;
    _effectsManager = &effectsManager;
    _localisationManager = &localisationManager;
    // Set at creation, so the focus object's own set-up keeps it.
    if (auto* focus = GetSceneObject().GetComponent<NonARFocusObject>())
        focus->ShouldFocusFunc = [] { return false; };
    _ready = minigameManager.OnMinigameReady.SubscribeScoped([this] { HandleOnMinigameReady(); });
    _result = minigameManager.OnMinigameResult.SubscribeScoped(
        [this](MinigameType type, bool win) { HandleOnMinigameResult(type, win); });
}

bool MinigameIndicator::Show(FurnitureEntity* furniture) {
    Engine::SceneObject& marker = GetSceneObject();
    // A second ready event during a showing neither moves the marker nor restarts its countdown.
    if (marker.IsActiveSelf()) return false;
    if (!furniture) {
        const std::vector<FurnitureEntity*>& pieces = _furnitureEntityManager->GetFurniture();
        if (pieces.empty()) return false;
        // The upper bound is exclusive: four pieces give an index from 0 to 3.
        furniture =
            pieces[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(pieces.size())))];
    }
    // Activation comes before StartRoutine, because the countdown lives only as long as the marker
    // is active.
    marker.SetActive(true);
    const Engine::SceneObject* point = furniture->GetFirstAttachPoint();
    const Engine::Transform& at = point ? point->GetTransform() : furniture->GetTransform();
    marker.GetTransform().SetPosition(at.GetPosition());
    StartRoutine(Countdown());
    return true;
}

void MinigameIndicator::Hide() {
    GetSceneObject().SetActive(false);
}

Engine::Routine MinigameIndicator::Countdown() {
    co_await Engine::WaitForSeconds{SHOW_DURATION};
    Hide();
}

void MinigameIndicator::HandleOnMinigameResult(MinigameType, bool win) {
    Hide();
    // The added 1 makes the exclusive upper bound reach the last text: a win draws 1 to 7, a loss
    // 1 to 6. The prefixes already end in 0, so a loss with 4 asks for GAME_LOSE_TEXT_POOL_04.
    // This holds for single digits only; a tenth text would come out as 010.
    const int n = Engine::Random::Range(1, (win ? WIN_TEXT_COUNT : LOSE_TEXT_COUNT) + 1);
    _effectsManager->ShowText(_localisationManager->GetStringByID(
        std::string(win ? WIN_TEXT_PREFIX : LOSE_TEXT_PREFIX) + std::to_string(n)));
}

} // namespace Quillmere
