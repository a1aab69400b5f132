#pragma once
// The bobbing arrow that points at a button, a list row, an attention marker or a world object: it
// follows its target every frame on a canvas of its own, fades in after a delay, bobs without end with a
// short sound at each rise, and for a world target off the screen sits at the nearest edge turned
// toward it.

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "shared/extensions/Easing.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class RectTransform;
class SceneObject;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class AudioManager;
class UIManager;

class SoftGuidanceArrow : public Engine::Component {
public:
    static constexpr const char* ArrowSpriteID = "_I_tutorial_arrow";
    static constexpr const char* ArrowSound = "SFX/Tutorial_arrow";
    static constexpr float FadeDuration = 0.5f;  // seconds
    static constexpr int WorldSortingOrder = 20; // over a world target

    // From the template "UI/GuidanceArrow", each object named "GuidanceArrow"; the arrow's picture
    // arrives from the interface sprites.
    class Factory : public Engine::PlaceholderFactory<SoftGuidanceArrow> {
    public:
        void Initialise(AssetManager& assetManager);
        // Under `parent`, keeping the template's local placement, aimed at `target` (none: aimed at
        // nothing until re-aimed).
        SoftGuidanceArrow* Create(Engine::Transform* target, Engine::Transform& parent, bool clamped);

    private:
        AssetManager* _assetManager = nullptr;
    };

    // Template values. BobTransform is a child path below the arrow's object.
    std::string BobTransform;
    Engine::Vec2 Offset{0.0f, 50.0f};   // the bob's rest position
    Engine::Vec2 Movement{0.0f, 20.0f}; // added to Offset at the top of the bob
    float Duration = 1.0f;              // seconds of one half of the bob

    // Injected.
    void Initialize(UIManager& uiManager, AudioManager& audioManager);

    // Aiming and showing. Show restarts the fade from 0 after `delay` seconds and the bob; Hide drops
    // the target and stops both.
    void SetTarget(Engine::Transform* target);
    void Show(float delay);
    void Hide();

    // State.
    float Alpha() const;
    void Alpha(float alpha);
    bool Clamped() const { return _clamped; }
    void Clamped(bool clamped) { _clamped = clamped; }
    bool Showing() const;
    bool IsTargetingUI() const { return _isTargetingUI; }
    // None once the target is destroyed.
    Engine::Transform* Target() const;
    // The placed graphic, the first child of the arrow's object.
    Engine::RectTransform* GlobalPositionTransform() const { return _globalPositionTransform; }
    Engine::RectTransform* BobRectTransform() const { return _bobTransform; }

    // The main camera's viewport point of `position` lies strictly inside the screen on both axes.
    static bool IsPointOnScreen(Engine::Vec3 position);

protected:
    void Awake() override { EnsureCreated(); }
    void Update() override;

private:
    void EnsureCreated();
    void FollowTarget();
    void RotateGuidance(Engine::Transform& target);
    Engine::Routine DoShow(float delay);
    Engine::Routine DoFade(float from, float to, float duration, Easing::Function easing);
    Engine::Routine DoBobArrow();
    Engine::Routine DoMoveArrow(Engine::Vec2 from, Engine::Vec2 to, float duration, Easing::Function easing);
    void PlayAudioForArrow(Easing::Function easing);

    Engine::Handle<Engine::SceneObject> _target;
    Engine::Handle<Engine::Canvas> _targetCanvas; // the nearest canvas above an interface target
    bool _isTargetingUI = false;
    bool _clamped = false;
    Engine::RoutineId _showRoutine;

    Engine::Canvas* _canvas = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::RectTransform* _globalPositionTransform = nullptr;
    Engine::RectTransform* _bobTransform = nullptr;
    bool _created = false;

    UIManager* _uiManager = nullptr;
    AudioManager* _audioManager = nullptr;
};

} // namespace Quillmere
