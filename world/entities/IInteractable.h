#pragma once
// A world object the player can tap. Interact answers whether the tap was consumed; a declined tap goes
// on to the next object hit behind it.

namespace Quillmere {

class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual bool Interact() = 0;
};

} // namespace Quillmere
