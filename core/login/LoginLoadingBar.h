#pragma once
// The bar of the login scene that fills while "MainScene" loads (to 0.9 while activation is held).

#include "engine/base/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
}

namespace Quillmere {

class GameLoadManager;

class LoginLoadingBar : public Engine::Component {
public:
    // Injected: starts filling when the main scene begins to load.
    void Initialize(GameLoadManager& gameLoadManager);

    float FillAmount() const;

protected:
    void Awake() override;
    void OnDestroy() override { _loading.Reset(); }

private:
    Engine::Routine Progress();

    GameLoadManager* _gameLoadManager = nullptr;
    Engine::Image* _fill = nullptr;
    Engine::Subscription _loading;
};

} // namespace Quillmere
