#pragma once
// Everything that stands in the world with a saved record: its record's identity, and one way to leave
// the world that first tells its listeners (who still see the whole entity and its record).

#include <string>

#include "engine/scene/Component.h"
#include "world/entities/IDestroyable.h"

namespace Quillmere {

class BaseEntity : public Engine::Component, public IDestroyable {
public:
    virtual std::string InstanceID() const = 0;
    virtual std::string DataID() const = 0;

    // Raises OnDestroying (when anyone listens), then destroys the scene object with its children.
    void Destroy() override;

protected:
    void RaiseOnDestroying() { OnDestroying.Raise(*this); }
    void DestroySceneObject();
};

} // namespace Quillmere
