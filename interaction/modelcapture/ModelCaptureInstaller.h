#pragma once
// The composition of the model-capture scene ("ModelCaptureScene"), a developer tool that nothing in
// the game loads: the content managers of its own, the capture count, the rig's components and the
// scene's audio manager, and a factory of routine hosts. The project container gives the device
// services, the built-in data, the accessory templates, the loading overlay and the scene manager.

namespace Engine {
class Container;
}

namespace Quillmere::ModelCapture {

class ModelCaptureInstaller {
public:
    static constexpr const char* SceneName = "ModelCaptureScene";
    static constexpr const char* RoutineEntityTemplate = "RoutineEntity";

    static void InstallBindings(Engine::Container& c);
};

} // namespace Quillmere::ModelCapture
