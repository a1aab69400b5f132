#pragma once
// A canvas spawned by its factory and centred on its parent; what it shows is its template's.

#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class HighlightArrowCanvas : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<HighlightArrowCanvas> {
    public:
        // Both anchors at the middle of the parent, and no offset from it.
        HighlightArrowCanvas* Create();
    };
};

} // namespace Quillmere
