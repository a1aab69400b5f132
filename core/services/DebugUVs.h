#pragma once
// Developer aid: logs the position and texture coordinates of every vertex of the object's mesh once,
// at start ("Vert: (x, y, z), UV: u, v").

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace Engine {
class MeshRenderer;
}

namespace Quillmere {

class DebugUVs : public Engine::Component {
protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Handle<Engine::MeshRenderer> _meshFilter;
};

} // namespace Quillmere
