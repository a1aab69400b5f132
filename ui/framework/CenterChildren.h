#pragma once
// Places the children of its rectangle once, when it starts, side by side or stacked around its
// centre, each child centred on its own anchors.

#include "engine/scene/Component.h"

namespace Quillmere {

class CenterChildren : public Engine::Component {
public:
    float space = 0.0f; // the gap between neighbours; set in the editor, as are the flags
    bool horizontal = false;
    bool vertical = false;
    bool resizeParent = false; // with vertical: own height becomes the children's heights + 50

    // The row starts half the children's widths left of the middle of the rectangle's width, measured
    // from its pivot; the column starts half their heights below the pivot and stacks upward in child
    // order. The gaps are not in those sums.
    void RejigChildren();

protected:
    void Start() override { RejigChildren(); }
};

} // namespace Quillmere
