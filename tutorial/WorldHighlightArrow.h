#pragma once
// A three-dimensional arrow over a world object that stays parallel to the view plane, turning with
// the main camera every frame. Nothing binds its factory or creates one.

#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class WorldHighlightArrow : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<WorldHighlightArrow> {};

protected:
    void Update() override;
};

} // namespace Quillmere
