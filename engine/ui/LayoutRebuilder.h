#pragma once
// Runs the layout passes over a subtree now: horizontal sizes bottom-up, horizontal placement
// top-down, then the same vertically (so that heights may depend on the widths just set, as wrapped
// text does). Inactive objects and disabled components take no part.

namespace Engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

} // namespace Engine
