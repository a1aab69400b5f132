#pragma once
// A simpler login screen than the start-up's: a button that loads the next scene of the build under a
// fade to black and back, and one that deletes this installation's saves. The start-up does not use it.

#include "core/ports/IScreenFader.h"
#include "engine/di/Optional.h"
#include "engine/scene/Component.h"

namespace Engine {
class SceneManager;
}

namespace Quillmere {

class AnalyticsManager;

class LoginScreen : public Engine::Component {
public:
    static constexpr int BUTTON_NEW = 0;
    static constexpr int BUTTON_LOAD = 1;
    static constexpr float FadeTime = 3.0f;
    static constexpr const char* TabletBackground = "Sprites/UI/LoginBackgroundTablet";
    static constexpr const char* PhoneBackground = "Sprites/UI/LoginBackgroundPhone";

    // Injected: sends "AppOpen". Without a fader the load button loads at once, with a warning.
    void Initialise(AnalyticsManager& analyticsManager, Engine::SceneManager& sceneManager,
                    Engine::Optional<IScreenFader> fader);

    // BUTTON_LOAD: the next scene, loaded at the darkest moment of the fade. BUTTON_NEW: deletes the
    // world save, the device-local save and the device settings, those that exist. Other codes: nothing.
    void ButtonPress(int buttonType);
    // Loads at once the scene after the active one in the build's order (an error when none follows).
    void LoadMainScene();

    // Tall screens (height / width of 1.8 and above) get the phone picture.
    static const char* BackgroundFor(int screenWidth, int screenHeight);

protected:
    void Awake() override; // the background picture of the screen's shape, on this object's image

private:
    void DeleteSaves();

    Engine::SceneManager* _sceneManager = nullptr;
    IScreenFader* _fader = nullptr;
};

} // namespace Quillmere
