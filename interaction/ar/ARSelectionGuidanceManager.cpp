/*
 * Chooses once a frame between two indicators for the target of the open radial menu. Awake finds
 * both among the children, and Start loads their pictures, hides them and begins the frame loop if
 * AR mode is on. Each pass reads the target afresh and tests its position against the main
 * camera's view, which decides which indicator shows. The on-screen one is then resized and faded
 * by camera distance.
 */
#include "interaction/ar/ARSelectionGuidanceManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/content/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "tutorial/SoftGuidanceArrow.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/SettingsManager.h"

namespace Quillmere {

namespace {

// The open menu's target, or null without a menu or once the target has gone.
Engine::SceneObject* MenuTarget(const RadialMenuManager& radialMenuManager) {
    // The target is held through a handle, so an object destroyed while its menu is open reads as
    // null here and the indicators get hidden.
    RadialMenu* menu = radialMenuManager.CurrentMenu();
    return menu ? menu->Target.Get() : nullptr;
}

} // namespace

void ARSelectionGuidanceManager::Initialize(RadialMenuManager& radialMenuManager,
                                            SettingsManager& settingsManager,
                                            TutorialManager& tutorialManager, AssetManager& assetManager) {
    _radialMenuManager = &radialMenuManager;
    _settingsManager = &settingsManager;
    _tutorialManager = &tutorialManager;
    _assetManager = &assetManager;
}

void ARSelectionGuidanceManager::Awake() {
    using Tarnwick::Extensions::SceneObjectExtension;
    _softGuidanceArrow = SceneObjectExtension::SearchForNamedChild<SoftGuidanceArrow>(
        GetTransform(), SoftGuidanceArrowName, false);
    _targeter =
        SceneObjectExtension::SearchForNamedChild<SoftGuidanceArrow>(GetTransform(), TargeterName, false);
}

void ARSelectionGuidanceManager::Start() {
    // Returning here means the loop never starts, so one missing child turns off both indicators.
    if (!_softGuidanceArrow || !_targeter) {
        Engine::Log::Error(std::string("ARSelectionGuidanceManager needs the children \"") +
                           SoftGuidanceArrowName + "\" and \"" + TargeterName +
                           "\" with a SoftGuidanceArrow each; it stays off");
        return;
    }
    LoadPicture(*_softGuidanceArrow, ArrowSpriteID);
    LoadPicture(*_targeter, TargeterSpriteID);
    _softGuidanceArrow->Hide();
    _softGuidanceArrow->Clamped(true);
    _targeter->Hide();
    _targeter->Clamped(false);
    // The setting is read only here; a change takes effect when the scene is loaded again.
    if (_settingsManager->EnableARMode()) StartRoutine(DoUpdateGuidance());
}

Engine::Routine ARSelectionGuidanceManager::DoUpdateGuidance() {
    while (true) {
        UpdateGuidance();
        co_await Engine::NextFrame{};
    }
}

void ARSelectionGuidanceManager::UpdateGuidance() {
    SoftGuidanceArrow* arrow = _softGuidanceArrow.Get();
    SoftGuidanceArrow* targeter = _targeter.Get();
    // Either child can be destroyed while the loop runs, so both handles are checked on each pass
    // before use.
    if (!arrow || !targeter) return;
    Engine::SceneObject* target = MenuTarget(*_radialMenuManager);
    if (!target) {
        HideAll();
        return;
    }
    // An indicator takes its target only as it starts to show, and keeps it while it shows.
    if (IsPointOnScreen(target->GetTransform().GetPosition())) {
        if (arrow->Showing()) arrow->Hide();
        if (!targeter->Showing()) {
            targeter->Show(0.0f);
            targeter->SetTarget(&target->GetTransform());
        }
        // Runs on each on-screen frame, not just the first, because the camera and target may move
        // while the targeter shows.
        ScaleAndFadeTargeter();
    } else {
        if (targeter->Showing()) targeter->Hide();
        // The tutorial test comes into play only when the arrow is about to appear.
        if (!arrow->Showing() && _tutorialManager->ActiveTutorials().empty()) {
            arrow->Show(0.0f);
            arrow->SetTarget(&target->GetTransform());
        }
    }
}

// Uses both handles unchecked; UpdateGuidance has already tested them when it calls this.
void ARSelectionGuidanceManager::HideAll() {
    _targeter->Hide();
    _softGuidanceArrow->Hide();
}

// Asks for the sprite and returns at once; the image gets it when the request answers. An
// indicator without a placed graphic, or without an image under it, is skipped.
void ARSelectionGuidanceManager::LoadPicture(SoftGuidanceArrow& indicator, const char* spriteID) {
    Engine::RectTransform* graphic = indicator.GlobalPositionTransform();
    Engine::Image* image =
        graphic ? graphic->GetSceneObject().GetComponentInChildren<Engine::Image>(true) : nullptr;
    if (!image || !_assetManager) return;
    // The callback holds a handle, not a raw pointer, as the image may be destroyed before the
    // sprite arrives. A null sprite leaves the present picture in place.
    _assetManager->GetUISpriteByIDAsync(spriteID, [image = Engine::Handle<Engine::Image>(image)](
                                                      std::shared_ptr<const Engine::Sprite> sprite) {
        if (image && sprite) image->SetSprite(std::move(sprite));
    });
}

// Looks up the target and camera itself, so it can also be called from outside the frame loop; it
// changes nothing if one is absent.
void ARSelectionGuidanceManager::ScaleAndFadeTargeter() {
    Engine::SceneObject* target = MenuTarget(*_radialMenuManager);
    Engine::Camera* camera = Engine::Camera::GetMain();
    SoftGuidanceArrow* targeter = _targeter.Get();
    if (!target || !camera || !targeter) return;
    const float distance =
        Engine::Vec3::Distance(target->GetTransform().GetPosition(), camera->GetTransform().GetPosition());
    // Shrinks to nothing at the vanishing distance and stays at nothing beyond it.
    const float scale = std::max(TARGETER_VANISHING_DISTANCE - distance, 0.0f);
    // The scale is 4 minus the distance, so it grows as the camera nears: 1 unit away gives 3, 3
    // units give 1, and 5 units give 0 rather than a negative, mirrored scale.
    if (Engine::RectTransform* graphic = targeter->GlobalPositionTransform())
        graphic->SetLocalScale({scale, scale, scale});
    // With the default distances, 0.55 units or less gives alpha 0, 0.775 gives 0.5, and 1 or more
    // gives 1. The targeter thus fades out close up and shrinks away far off.
    targeter->Alpha(
        RemapTo01Range(std::fabs(distance), TargetDistForZeroAlpha, TargetMinDistForMaxAlpha, true));
}

bool ARSelectionGuidanceManager::IsPointOnScreen(Engine::Vec3 worldPosition) {
    Engine::Camera* camera = Engine::Camera::GetMain();
    if (!camera) return false;
    // Viewport x and y run from 0 to 1 across the view, and z is the depth in front of the camera.
    const Engine::Vec3 viewport = camera->WorldToViewportPoint(worldPosition);
    // A point behind the camera projects mirrored into the view; it is not in sight.
    return viewport.z > 0.0f && viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f &&
           viewport.y < 1.0f;
}

float ARSelectionGuidanceManager::RemapTo01Range(float value, float rangeMin, float rangeMax, bool clamped) {
    // The two bounds must differ, or this divides by zero. They may be given in descending order:
    // 3 in the range 4 to 0 gives 0.25.
    const float remapped = (value - rangeMin) / (rangeMax - rangeMin);
    return clamped ? std::clamp(remapped, 0.0f, 1.0f) : remapped;
}

} // namespace Quillmere
