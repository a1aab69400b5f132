#pragma once
// One hit of a physics query: the collider, its object's transform, where and at what distance.

#include "engine/base/Vec3.h"

namespace Engine {

class Collider;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
};

} // namespace Engine
