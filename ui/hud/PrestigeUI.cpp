/*
 * Keeps the star bar in step with the prestige manager's rating. Initialize subscribes to changes
 * and registers for the ordered start, which sets the first fill quietly and requests the star
 * picture; later changes refill the bar and animate it. Access to the bar goes through Stars,
 * which looks it up on first use.
 */
#include "ui/hud/PrestigeUI.h"

#include <cmath>

#include "core/content/AssetManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/StartOrder.h"
#include "economy/prestige/PrestigeManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/hud/ComplexProgressBar.h"

namespace Quillmere {
namespace {

// One whole star per fifth of the rating.
constexpr float kStars = 5.0f;

} // namespace

void PrestigeUI::Initialize(PrestigeManager& prestigeManager, PrioritizedStartManager& startManager,
                            Engine::Optional<AssetManager> assetManager) {
    _prestigeManager = &prestigeManager;
    _assetManager = assetManager.Get();
    prestigeManager.OnPrestigeChanged.Subscribe(Engine::Handle<PrestigeUI>(this),
                                                [this] { HandleOnPrestigeChanged(); });
    startManager.RegisterForInitWithPriority(*this, StartOrder::Normal);
}

void PrestigeUI::OnCreated() {
    // Awake and Stars both come here, so the search happens once whichever runs first, and a
    // failed search is not repeated.
    if (_created) return;
    _created = true;
    _stars = GetSceneObject().GetComponentInChildren<ComplexProgressBar>();
}

ComplexProgressBar* PrestigeUI::Stars() {
    OnCreated();
    return _stars.Get();
}

Engine::RectTransform* PrestigeUI::StarsTransform() {
    ComplexProgressBar* stars = Stars();
    return stars ? &Engine::RectTransform::Ensure(stars->GetSceneObject()) : nullptr;
}

Engine::Routine PrestigeUI::DoPrioritizedStart() {
    if (ComplexProgressBar* stars = Stars()) stars->SetFill(_prestigeManager->Prestige());
    if (AssetManager* assets = _assetManager) {
        assets->GetUISpriteByIDAsync(StarSpriteID, [self = Engine::Handle<PrestigeUI>(this)](
                                                       std::shared_ptr<const Engine::Sprite> star) {
            // The picture may arrive after this component is gone, or not at all; in both cases
            // the images stay as they are.
            if (!self || !star) return;
            for (Engine::Image* image : self->GetSceneObject().GetComponentsInChildren<Engine::Image>(true)) {
                if (image->GetSceneObject().GetName().starts_with("Star")) image->SetSprite(star);
            }
        });
    }
    return {};
}

void PrestigeUI::HandleOnPrestigeChanged() {
    ComplexProgressBar* stars = Stars();
    if (!stars) return;
    // Must be read before SetFill overwrites the old value. A fill going from 0.38 to 0.42 takes
    // the whole stars from 1 to 2 and so counts as a gain; 0.42 to 0.58 stays at 2, and a falling
    // rating gives no gain.
    const float before = std::floor(stars->Fill() * kStars);
    stars->SetFill(_prestigeManager->Prestige());
    const float after = std::floor(stars->Fill() * kStars);
    stars->PunchStars(before < after);
}

} // namespace Quillmere
