#pragma once
// A small off-screen stage for bird portraits: a camera that renders into a square texture and the
// point where a subject would stand. Placing a bird on it is not built; nothing asks for the texture
// yet. The camera is drawn only when something renders it, so the stage costs nothing per frame.

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace Engine {
class RenderTexture;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class BirdEntityManager;
class DataManager;

class BirdRenderTextureManager : public Engine::Component {
public:
    static constexpr const char* CameraPath = "BirdCamera";
    static constexpr const char* OriginPath = "BirdOrigin";
    static constexpr int TextureSize = 512;
    static constexpr int DepthBits = 16;

    void Initialise(BirdEntityManager& birdManager, DataManager& dataManager);

    // None before the stage has started; the same texture from then on.
    const std::shared_ptr<Engine::RenderTexture>& GetBirdRenderTexture() const { return _birdRenderTexture; }
    void SetBird(const std::string& birdID);

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::SceneObject* _birdCamera = nullptr;
    Engine::SceneObject* _birdOrigin = nullptr;
    std::shared_ptr<Engine::RenderTexture> _birdRenderTexture;
    BirdEntityManager* _birdManager = nullptr;
    DataManager* _dataManager = nullptr;
};

} // namespace Quillmere
