#pragma once
// Fills the installers' slots of the world layer: the world record holder (also as the platform's
// IWorldManager, the game core's IWorldRecordHolder and the game clock's ICheatedTimeHolder), the bird
// registry and the tree manager.

namespace Quillmere {

class CompositionRoot;

class WorldBindings {
public:
    static void Fill(CompositionRoot& root);
};

} // namespace Quillmere
