#pragma once
// Developer aid: shows, as a wireframe in the debug overlay, the box that the object's camera casts
// forward, from CameraCastMinDistance to CameraCastMaxDistance. Draws only while enabled and while
// the object has a mesh to draw the box with.

#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec3.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class MeshRenderer;
} // namespace Engine

namespace Quillmere {

class DebugBoxCast : public Engine::Component {
public:
    Engine::Vec3 CameraCastSize{0.125f, 0.125f, 0.125f}; // width and height of the box; z unused
    float CameraCastMaxDistance = 1.5f;
    float CameraCastMinDistance = 0.075f;
    Engine::Colour Colour = Engine::Colour::Red();

    // The overlay's call: the object's mesh as a wireframe at the cast box's centre, rotation and size.
    void OnDrawEditorOverlay();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::MeshRenderer> _meshFilter;
    Engine::Handle<Engine::Camera> _camera; // kept for the cast, not used for drawing
    Engine::Subscription _overlay;
};

} // namespace Quillmere
