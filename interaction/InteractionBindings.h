#pragma once
// Fills the installers' slots of the interaction layer: the camera controller of the non-AR mode.
// The AR tracking installer's slot stays empty: this machine has no AR tracking.

namespace Quillmere {

class CompositionRoot;

class InteractionBindings {
public:
    static void Fill(CompositionRoot& root);
};

} // namespace Quillmere
