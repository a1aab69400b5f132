#pragma once
// The model-capture scene composed for this machine: the game's component types and templates, a
// project container with the device services the scene's managers ask for (no sound, the built-in
// data, the accessory templates, the loading overlay, the scene manager), and the scene installed by
// ModelCaptureInstaller. Start loads the scene showing one subject; the frames run it.

#include <filesystem>
#include <memory>
#include <string>

#include "core/data/BuiltInDataSource.h"
#include "core/ports/IVolumeSettings.h"
#include "engine/device/DesktopAudioEngine.h"
#include "engine/di/Container.h"
#include "engine/io/CurlHttpClient.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLoader.h"

namespace Quillmere::ModelCapture {

class ModelCaptureInput;
class ModelCaptureManager;
class SubjectIdentifier;

class ModelCaptureTool {
public:
    // `assetsFolder` holds templates/, scenes/ and animators/.
    explicit ModelCaptureTool(const std::filesystem::path& assetsFolder);
    ~ModelCaptureTool();
    ModelCaptureTool(const ModelCaptureTool&) = delete;
    ModelCaptureTool& operator=(const ModelCaptureTool&) = delete;

    // Loads "ModelCaptureScene" with `subjectID` as its subject; false, logged, when it cannot be built.
    bool Start(const std::string& subjectID);

    // The scene's parts, once started.
    SubjectIdentifier& Subject() const;
    ModelCaptureInput& Input() const;
    ModelCaptureManager& Captures() const;

private:
    // The developer's scene plays nothing, so every volume is full.
    struct FullVolumes : IVolumeSettings {
        float GetMusicVolume() const override { return 1.0f; }
        float GetSFXVolume() const override { return 1.0f; }
        float GetBirdVolume() const override { return 1.0f; }
        float GetAmbienceVolume() const override { return 1.0f; }
    };

    Engine::Container& SceneContainer() const;

    Engine::ComponentRegistry _registry;
    std::unique_ptr<Engine::TemplateLoader> _templates;
    std::shared_ptr<Engine::CurlHttpClient> _http = std::make_shared<Engine::CurlHttpClient>();
    Engine::DesktopAudioEngine _audio;
    FullVolumes _volumes;
    BuiltInDataSource _data;
    std::unique_ptr<Engine::Container> _project;
    std::unique_ptr<Engine::SceneManager> _scenes;
};

} // namespace Quillmere::ModelCapture
