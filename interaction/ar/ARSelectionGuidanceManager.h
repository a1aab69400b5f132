#pragma once
// Keeps the object whose radial menu is open in sight in AR mode: while it is inside the view a
// targeter marks it, shrinking and fading with the camera's distance; while it is outside, an arrow on
// the screen's edge points toward it, unless a tutorial step is active (the tutorial has its own
// arrows). Without AR mode it does nothing.

#include "engine/base/Handle.h"
#include "engine/base/Vec3.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "tutorial/SoftGuidanceArrow.h"

namespace Quillmere {

class AssetManager;
class RadialMenuManager;
class SettingsManager;
class SoftGuidanceArrow;
class TutorialManager;

class ARSelectionGuidanceManager : public Engine::Component {
public:
    static constexpr const char* SoftGuidanceArrowName = "SoftGuidanceArrow"; // direct children
    static constexpr const char* TargeterName = "TargeterCanvas";
    static constexpr float TARGETER_VANISHING_DISTANCE =
        4.0f; // world units at which the targeter's scale is 0
    // The pictures of the indicators' placed graphics.
    static constexpr const char* ArrowSpriteID = SoftGuidanceArrow::ArrowSpriteID;
    static constexpr const char* TargeterSpriteID = "_I_guidance_ring";

    // Camera distances in world units: fully opaque from the first on, fully clear at or below the second.
    float TargetMinDistForMaxAlpha = 1.0f;
    float TargetDistForZeroAlpha = 0.55f;

    // Injected; the asset manager gives the indicators their pictures.
    void Initialize(RadialMenuManager& radialMenuManager, SettingsManager& settingsManager,
                    TutorialManager& tutorialManager, AssetManager& assetManager);

    // One step a frame, for the life of the scene: hides both indicators without a menu, marks the
    // menu's target on screen, points at it off screen.
    Engine::Routine DoUpdateGuidance();
    // The targeter's scale and alpha for the current menu's target's distance to the main camera.
    void ScaleAndFadeTargeter();

    // Whether the position lies inside the main camera's view: in front of it, and strictly inside the
    // viewport on both axes. False without a main camera.
    static bool IsPointOnScreen(Engine::Vec3 worldPosition);
    // (value - rangeMin) / (rangeMax - rangeMin), clamped to 0..1 when `clamped`.
    static float RemapTo01Range(float value, float rangeMin, float rangeMax, bool clamped);

    SoftGuidanceArrow* Arrow() const { return _softGuidanceArrow.Get(); }
    SoftGuidanceArrow* Targeter() const { return _targeter.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void UpdateGuidance();
    void HideAll();
    void LoadPicture(SoftGuidanceArrow& indicator, const char* spriteID);

    RadialMenuManager* _radialMenuManager = nullptr;
    SettingsManager* _settingsManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    AssetManager* _assetManager = nullptr;
    Engine::Handle<SoftGuidanceArrow> _softGuidanceArrow;
    Engine::Handle<SoftGuidanceArrow> _targeter;
};

} // namespace Quillmere
