#pragma once
// On the capture camera's object: renders the subject in front of its green background, makes every
// pixel of exactly that colour transparent and writes the picture as a PNG file named after the subject
// and its count into "imageCaptures" of the data folder. The camera stays disabled between captures.

#include <memory>
#include <string>

#include "engine/base/Colour.h"
#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class RenderTexture;
class Texture;
} // namespace Engine

namespace Quillmere::ModelCapture {

class ModelCaptureManager;
class SubjectIdentifier;

class FileSaver : public Engine::Component {
public:
    // Injected.
    void Initialise(SubjectIdentifier& subjectIdentifier, ModelCaptureManager& modelCaptureManager);

    // One capture of the screen's size at the end of the frame, saved, then `waitTime` seconds before
    // the routine ends.
    Engine::Routine CaptureImage(float waitTime, Engine::Colour blitColor);
    // Writes the texture as "<subject><n>.png"; false, logged, when the name would leave the folder or
    // the file cannot be written.
    bool SaveImage(const Engine::Texture& texture, const std::string& subjectID);

protected:
    void Awake() override;

private:
    std::shared_ptr<Engine::RenderTexture> _renderTexture;
    Engine::Handle<Engine::Camera> _camera;
    SubjectIdentifier* _subjectIdentifier = nullptr;
    ModelCaptureManager* _modelCaptureManager = nullptr;
    Engine::Colour _blitColor{0.0f, 1.0f, 0.0f, 1.0f};
};

} // namespace Quillmere::ModelCapture
