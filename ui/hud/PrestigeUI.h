#pragma once
// The HUD's prestige stars: the hotel's rating on a five-part bar, refilled and punched on every
// change, with a spin when a whole star was gained.

#include "core/services/IStartable.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/di/Optional.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
}

namespace Quillmere {

class ComplexProgressBar;
class AssetManager;
class PrestigeManager;
class PrioritizedStartManager;

class PrestigeUI : public Engine::Component, public IStartable {
public:
    // Injected: follows the rating; takes part in the ordered start.
    // With the asset manager, its images named "Star..." (the stars and their backings) take the star
    // picture "_I_star".
    void Initialize(PrestigeManager& prestigeManager, PrioritizedStartManager& startManager,
                    Engine::Optional<AssetManager> assetManager = {});
    static constexpr const char* StarSpriteID = "_I_star";

    // Fills the stars with the rating, without a punch.
    Engine::Routine DoPrioritizedStart() override;
    // Refills; every star punches, and the last lit one spins when the whole stars rose. Nothing
    // without a star bar.
    void HandleOnPrestigeChanged();
    // Bound to a tap on the stars.
    void HandleOnTap() { OnStarsTap.Raise(); }

    // The star bar's rectangle (the fly-to target of ratings); null without a bar.
    Engine::RectTransform* StarsTransform();
    ComplexProgressBar* Stars();

    Engine::Event<> OnStarsTap;

protected:
    void Awake() override { OnCreated(); }
    // Finds the first star bar on its active objects, its own first; once.
    void OnCreated();

private:
    Engine::Handle<ComplexProgressBar> _stars;
    bool _created = false;
    PrestigeManager* _prestigeManager = nullptr;
    AssetManager* _assetManager = nullptr; // none: the stars keep the template's plain images
};

} // namespace Quillmere
