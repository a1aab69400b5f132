#pragma once
// Finds the bones of a bird's rig by name, for accessories to hang on. The long-tailed rig's bones
// carry the prefix "Long_Tail:", which is dropped, so every rig answers to the same names.

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class BoneFinder : public Engine::Component {
public:
    static constexpr std::string_view LongTailPrefix = "Long_Tail:";

    std::string RootBone; // child path of the rig's root bone below this object, set in the template

    // The bone of that name, or null when no active bone has it.
    Engine::Transform* GetBone(const std::string& name);
    // Gathers the active bones below the root again (a repeated name keeps its first bone).
    void GetAllBones();

protected:
    void Awake() override;

private:
    void Gather(Engine::Transform& bone);

    Engine::Transform* _rootBone = nullptr;
    std::map<std::string, Engine::Transform*, std::less<>> _bones;
};

} // namespace Quillmere
