/*
 * Renders the capture camera into an off-screen texture, clears the background pixels and writes
 * the result as a PNG. CaptureImage renders and keys the picture after the end of the frame, then
 * hands it to SaveImage, which takes the next name from ModelCaptureManager. That manager is used
 * unchecked and must be injected before a capture, while a missing subject identifier only gives
 * an empty id.
 */
#include "interaction/modelcapture/FileSaver.h"

#include <string>

#include "core/data/GameConstants.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "interaction/modelcapture/ModelCaptureManager.h"
#include "interaction/modelcapture/SubjectIdentifier.h"
#include "shared/extensions/ColorExtensions.h"

namespace Quillmere::ModelCapture {

namespace {
constexpr int CaptureDepthBits = 32;
}

void FileSaver::Initialise(SubjectIdentifier& subjectIdentifier, ModelCaptureManager& modelCaptureManager) {
    _subjectIdentifier = &subjectIdentifier;
    _modelCaptureManager = &modelCaptureManager;
}

void FileSaver::Awake() {
    _camera = GetSceneObject().GetComponent<Engine::Camera>();
}

Engine::Routine FileSaver::CaptureImage(float waitTime, Engine::Colour blitColor) {
    Engine::Camera* camera = _camera.Get();
    if (!camera) {
        Engine::Log::Error("FileSaver: no camera on " + GetSceneObject().GetName() + "; no picture taken");
        co_return;
    }
    _blitColor = blitColor;
    // The size is read once, so the render texture, the rectangle and the pixel loops agree even
    // if the window changes during the wait.
    const int width = Engine::Screen::GetWidth();
    const int height = Engine::Screen::GetHeight();
    _renderTexture = std::make_shared<Engine::RenderTexture>(width, height, CaptureDepthBits);
    const Engine::Rect rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    Engine::Texture texture(width, height);
    camera->SetEnabled(true);
    // The background gets the very colour the pixel loop looks for, so whatever the subject leaves
    // uncovered is keyed out.
    camera->SetBackgroundColour(_blitColor);
    co_await Engine::WaitForEndOfFrame{};

    camera = _camera.Get();
    if (!camera) co_return; // the scene went while the frame ended
    camera->SetTargetTexture(_renderTexture);
    // ReadPixels copies from the active render texture, so this one must be active until the
    // pixels have been read.
    Engine::RenderTexture::SetActive(_renderTexture);
    camera->Render();
    camera->SetEnabled(false);
    texture.ReadPixels(rect, 0, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The test looks at the colour alone: a part of the subject in the key colour turns
            // transparent as well.
            if (Tarnwick::Extensions::ColorExtensions::IsApproximately(texture.GetPixel(x, y), _blitColor))
                texture.SetPixel(x, y, Engine::Colour::Clear());
        }
    }
    texture.Apply();
    // Both references are released so that later rendering does not go into this texture.
    Engine::RenderTexture::SetActive(nullptr);
    camera->SetTargetTexture(nullptr);

    SaveImage(texture, _subjectIdentifier ? _subjectIdentifier->SubjectID : std::string());
    // The pause follows the save and holds back the caller: ModelCaptureInput allows the next
    // picture only when this routine ends.
    co_await Engine::WaitForSeconds{waitTime};
}

bool FileSaver::SaveImage(const Engine::Texture& texture, const std::string& subjectID) {
    // The count rises before anything is written, so a failed save still uses up its number.
    const std::string fileName = _modelCaptureManager->AddModelCapture(subjectID) + ".png";
    // The subject id is typed in by the developer: the picture stays inside its folder whatever it holds.
    const std::optional<std::filesystem::path> path =
        Engine::Files::SafeJoin(GameConstants::GetModelCaptureSavePath(""), fileName);
    if (!path) {
        Engine::Log::Error("The picture name \"" + fileName +
                           "\" leaves the captures folder: nothing written");
        return false;
    }
    const auto bytes = texture.EncodeToPNG();
    // Building the string from a range keeps the zero bytes of the PNG data.
    if (!bytes || !Engine::Files::WriteTextAtomic(*path, std::string(bytes->begin(), bytes->end()))) {
        Engine::Log::Error("The picture " + path->string() + " could not be written");
        return false;
    }
    Engine::Log::Info("Saved Image: " + path->string());
    return true;
}

} // namespace Quillmere::ModelCapture
