/*
 * Builds the star variant of the flying effect and passes its fill on to the progress bar found at
 * creation.
 */
#include "ui/effects/StarRatingEffect.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/hud/ComplexProgressBar.h"

namespace Quillmere {

StarRatingEffect* StarRatingEffect::Factory::Create(Engine::Transform& parent, Engine::Transform& spawn) {
    StarRatingEffect* effect = BuildUnder(parent.GetSceneObject());
    effect->SetSpawn(spawn);
    return effect;
}

void StarRatingEffect::OnCreated() {
    // The base finds its own parts first; a missing bar is logged and leaves SetFill without
    // effect.
    QuantityTupleEffect::OnCreated();
    _progressBar = GetSceneObject().GetComponent<ComplexProgressBar>();
    if (!_progressBar) Engine::Log::Error(GetSceneObject().GetName() + " has no star bar");
}

StarRatingEffect* StarRatingEffect::SetFill(float fill) {
    EnsureCreated();
    if (_progressBar) _progressBar->SetFill(fill);
    return this;
}

} // namespace Quillmere
