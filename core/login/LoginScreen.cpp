/*
 * Picks a background by the screen's shape and turns two button codes into a scene change or the
 * deletion of the saves. With or without a fader, loading ends in LoadMainScene. Initialise has to
 * run before a press, as it supplies the scene manager and the fader.
 */
#include "core/login/LoginScreen.h"

#include <filesystem>
#include <system_error>

#include "core/content/AssetManager.h"
#include "core/data/GameConstants.h"
#include "core/services/AnalyticsManager.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"

namespace Quillmere {
namespace {

// Deletes `path` when it exists; a file that stays is reported as such, never as deleted.
void DeleteIfExists(const std::filesystem::path& path, const char* deleted) {
    // The error_code overloads report a failure without throwing. exists also answers false on an
    // error, so a path that cannot be examined is passed over without a log line.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    if (std::filesystem::remove(path, error)) {
        Engine::Log::Info(deleted + path.string());
    } else {
        Engine::Log::Error("Could not delete " + path.string() + ": " + error.message());
    }
}

} // namespace

void LoginScreen::Initialise(AnalyticsManager& analyticsManager, Engine::SceneManager& sceneManager,
                             Engine::Optional<IScreenFader> fader) {
    _sceneManager = &sceneManager;
    // May be null; ButtonPress tests it before fading.
    _fader = fader.Get();
    analyticsManager.SendOpenGameEvent();
}

const char* LoginScreen::BackgroundFor(int screenWidth, int screenHeight) {
    // 1080 x 1920 gives 1.78 and the tablet picture, 1080 x 2400 gives 2.22 and the phone one. The
    // cast matters: in whole numbers 2000 / 1080 would be 1 instead of 1.85 and choose the tablet.
    // A width of 0 skips the division and gets the phone picture.
    const bool tablet = screenWidth > 0 && static_cast<float>(screenHeight) / screenWidth < 1.8f;
    return tablet ? TabletBackground : PhoneBackground;
}

void LoginScreen::Awake() {
    if (auto* background = GetComponent<Engine::Image>()) {
        background->SetSprite(AssetManager::LoadBuiltInSprite(
            BackgroundFor(Engine::Screen::GetWidth(), Engine::Screen::GetHeight())));
    }
}

void LoginScreen::ButtonPress(int buttonType) {
    switch (buttonType) {
    case BUTTON_LOAD:
        if (_fader) {
            // The fader outlives scenes; the screen may be gone by the darkest moment.
            _fader->FadeOutIn(
                [self = Engine::Handle<LoginScreen>(this)] {
                    if (self) self->LoadMainScene();
                },
                FadeTime);
        } else {
            Engine::Log::Warning("No fader is bound: the next scene loads without the fade");
            LoadMainScene();
        }
        break;
    case BUTTON_NEW:
        DeleteSaves();
        break;
    default:
        break;
    }
}

void LoginScreen::LoadMainScene() {
    _sceneManager->LoadSceneAfterActive();
}

// Each file is handled by itself, so one that is missing or cannot be deleted does not stop the
// next.
void LoginScreen::DeleteSaves() {
    DeleteIfExists(GameConstants::GetSavePath(), "Save file deleted @ ");
    DeleteIfExists(GameConstants::GetLocalSavePath(), "Local save file deleted @ ");
    DeleteIfExists(GameConstants::GetSettingsSavePath(), "Settings save file deleted @ ");
}

} // namespace Quillmere
