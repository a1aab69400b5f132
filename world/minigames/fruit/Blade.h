#pragma once
// The blade that follows the primary pointer while it is held: its circle collider cuts only while the
// pointer moves fast enough, so a slow swipe and a swipe's first frame cut nothing.

#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "world/minigames/fruit/BladeTrail.h"

namespace Engine {
class Camera;
class CircleCollider2D;
class Rigidbody2D;
} // namespace Engine

namespace Quillmere {

class Blade : public Engine::Component {
public:
    static constexpr float TrailLifetime = 0.3f; // seconds a trail stays after the swipe

    // The distance moved times the frame time must exceed this (a product, not a speed).
    float _minCutVelocity = 0.001f;

    void Initialise(BladeTrail::Factory& trails);

    bool IsCutting() const { return _isCutting; }
    bool CutsNow() const;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Vec2 PointerWorldPoint() const;
    void StartCutting();
    void StopCutting();
    void UpdateCut();

    bool _isCutting = false;
    BladeTrail* _currentBladeTrail = nullptr;
    Engine::Rigidbody2D* _rigidBody = nullptr;
    Engine::Vec2 _previousPosition;
    Engine::Camera* _mainCam = nullptr;
    Engine::CircleCollider2D* _circleCollider = nullptr;
    BladeTrail::Factory* _trails = nullptr;
};

} // namespace Quillmere
