#include "core/startup/SplashScreenLoader.h"

#include <cmath>

#include "core/data/GameConstants.h"
#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quillmere {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;

Engine::Vec2 PointAt(float distance, float degrees) {
    const float radians = degrees * kDegreesToRadians;
    return Engine::Vec2{std::cos(radians), std::sin(radians)} * distance;
}

// Halves go to the even neighbour, as the tile grid expects.
float RoundHalfToEven(float value) {
    return std::nearbyint(value);
}

} // namespace

void SplashScreenLoader::Awake() {
    Engine::SceneObject& self = GetSceneObject();
    if (!self.GetParent()) Engine::SceneObject::DontDestroyOnLoad(&self);
    _background01 = self.FindChild("Background01");
    _foreground = self.FindChild("Foreground");
    if (!_background01 || !_foreground) {
        Engine::Log::Error("SplashScreenLoader needs the children \"Background01\" and \"Foreground\"");
        return;
    }

    const float width = static_cast<float>(Engine::Screen::GetWidth());
    const float height = static_cast<float>(Engine::Screen::GetHeight());
    const float diagonal = std::sqrt(width * width + height * height);
    if (auto* image = _background01->GetComponent<Engine::Image>(); image && image->GetSprite()) {
        gridSize = image->GetSprite()->GetRect().Size();
    } else if (image) {
        // Without a tile it is a plain sheet under its tint, which covers it whole: not drawn, so that the
        // fade-out blends one full-screen layer instead of two.
        image->SetEnabled(false);
    }
    startPoint = Snap(PointAt(-diagonal, scrollDirection));
    midPoint = Snap({0.0f, 0.0f});
    endPoint = Snap(PointAt(diagonal, scrollDirection));
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&_background01->GetTransform())) {
        rect->SetSizeDelta({width * 4.0f, height * 4.0f});
    }
}

Engine::Vec2 SplashScreenLoader::Snap(Engine::Vec2 point) const {
    // Without a sprite there is no grid to snap to.
    if (gridSize.x > 0.0f) point.x = RoundHalfToEven(point.x / gridSize.x) * gridSize.x;
    if (gridSize.y > 0.0f) point.y = RoundHalfToEven(point.y / gridSize.y) * gridSize.y;
    return point;
}

void SplashScreenLoader::SetColour(Engine::Colour colour) {
    for (Engine::SceneObject* picture : {_background01, _foreground}) {
        if (!picture) continue;
        if (auto* image = picture->GetComponent<Engine::Image>()) image->SetColour(colour);
    }
    // The overlay's tint and texts fade with its pictures, so the scene below shows once it has faded.
    if (auto* group = GetSceneObject().GetComponent<Engine::CanvasGroup>()) group->SetAlpha(colour.a);
}

void SplashScreenLoader::StartAnimation() {
    GetSceneObject().SetActive(true);
    SetColour(Engine::Colour::White());
    if (!_background01) return;
    _background01->GetTransform().SetLocalPosition({startPoint.x, startPoint.y, 0.0f});
    StartRoutine(Drift());
}

void SplashScreenLoader::HandleOnGameLoaded() {
    if (GetSceneObject().IsActiveInHierarchy()) StartRoutine(FadeOut());
}

void SplashScreenLoader::StopAnimation() {
    StopAllRoutines();
    GetSceneObject().SetActive(false);
}

Engine::Routine SplashScreenLoader::Drift() {
    float t = 0.0f;
    for (;;) {
        t += Engine::Time::deltaTime();
        Engine::Vec2 position = startPoint + (endPoint - startPoint) * (t / scrollSpeed);
        if (t >= scrollSpeed) {
            // Both ends lie on the tile grid, so the jump back is not seen.
            t = 0.0f;
            position = startPoint;
        }
        _background01->GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
        co_await Engine::NextFrame{};
    }
}

Engine::Routine SplashScreenLoader::FadeOut() {
    const Engine::Colour clear = GameConstants::CLEAR_WHITE.ToColour();
    float t = 0.0f;
    bool finished = false;
    while (!finished) {
        SetColour(Engine::Colour::Lerp(Engine::Colour::White(), clear, t / 1.0f));
        t += Engine::Time::deltaTime();
        if (t >= 1.0f) {
            finished = true;
            OnFinishedLoading.Raise();
        }
        co_await Engine::WaitForEndOfFrame{};
    }
    StopAnimation();
}

} // namespace Quillmere
