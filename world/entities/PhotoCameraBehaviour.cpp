/*
 * Answers two questions about the birds around a camera and takes the photo. The view test walks
 * the registry's birds by distance and checks their bounds against the camera's frustum planes;
 * the focus test sweeps a box forward through the physics scene and needs no camera or registry.
 * Initialize supplies the registry and SetParent finds the camera, so the view walk stays empty
 * until both have run. CapturePhoto borrows the camera for one render into its own target and then
 * puts the previous targets back.
 */
#include "world/entities/PhotoCameraBehaviour.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/BirdEntityManager.h"

namespace Quillmere {
namespace {
constexpr int PhotoDepthBits = 16;
} // namespace

// Each call builds a new walk, so two loops over the same view don't disturb each other. The bird
// list is a snapshot: birds registered while a walk runs are not visited by it.
PhotoCameraBehaviour::BirdsInView::Iterator PhotoCameraBehaviour::BirdsInView::begin() const {
    Iterator it;
    const Engine::Camera* camera = _owner->GetCamera();
    // An iterator without a walk counts as being at its end, so the loop body doesn't run.
    if (!camera || !_owner->_birdManager) return it;
    auto walk = std::make_shared<Iterator::Walk>();
    walk->planes = camera->CalculateFrustumPlanes();
    const Engine::Vec3 from = _owner->GetTransform().GetPosition();
    for (BirdEntity* bird : _owner->_birdManager->GetBirds()) {
        if (std::find(walk->ordered.begin(), walk->ordered.end(), bird) == walk->ordered.end())
            walk->ordered.push_back(bird);
    }
    // Squared distances sort in the same order as real ones and save the square root: 2 and 3
    // units compare as 4 and 9.
    auto distance = [&from](const BirdEntity* bird) {
        return (bird->GetTransform().GetPosition() - from).SqrMagnitude();
    };
    // The stable sort keeps birds at equal distance in the registry's order, so the first one
    // doesn't change from call to call while nothing moves.
    std::stable_sort(walk->ordered.begin(), walk->ordered.end(),
                     [&](const BirdEntity* a, const BirdEntity* b) { return distance(a) < distance(b); });
    it._walk = std::move(walk);
    // The nearest bird may be out of view, so the iterator has to move to a visible one before it
    // can be read.
    it.SkipOutOfView();
    return it;
}

BirdEntity* PhotoCameraBehaviour::BirdsInView::Iterator::operator*() const {
    return _walk->ordered[_index];
}

PhotoCameraBehaviour::BirdsInView::Iterator& PhotoCameraBehaviour::BirdsInView::Iterator::operator++() {
    ++_index;
    SkipOutOfView();
    return *this;
}

// Stops at the current index if that bird is visible, so operator++ must step forward first or it
// would stay on the same bird. A bird without a collider has no bounds to test and is passed over.
void PhotoCameraBehaviour::BirdsInView::Iterator::SkipOutOfView() {
    for (; !AtEnd(); ++_index) {
        const auto* collider = _walk->ordered[_index]->GetSceneObject().GetComponent<Engine::Collider>();
        if (collider && Engine::Frustum::TestPlanesAABB(_walk->planes, collider->GetBounds())) return;
    }
}

void PhotoCameraBehaviour::Initialize(BirdEntityManager& birdManager) {
    _birdManager = &birdManager;
}

PhotoCameraBehaviour& PhotoCameraBehaviour::SetParent(Engine::Transform& parent) {
    // Parenting comes first because the camera search climbs from this object through its parents;
    // searched earlier, it would miss the new parent's camera.
    GetSceneObject().SetParent(&parent.GetSceneObject(), false);
    _camera = GetSceneObject().GetComponentInParent<Engine::Camera>(true);
    return *this;
}

BirdEntity* PhotoCameraBehaviour::GetFirstBirdInCamerFrustum() const {
    BirdsInView birds = GetBirdsInCameraFrustum();
    auto first = birds.begin();
    return first == birds.end() ? nullptr : *first;
}

// Lists birds in the order the cast reports its hits, and a bird hit through two colliders on its
// object would appear twice. GetBirdsInCameraFocus removes such repeats with a set, which also
// gives up the hit order.
std::vector<BirdEntity*> PhotoCameraBehaviour::CastFocus() const {
    std::vector<BirdEntity*> found;
    if (!GetSceneObject().IsActiveInHierarchy()) return found;
    const Engine::Transform& transform = GetTransform();
    for (const Engine::RaycastHit& hit :
         Engine::Physics::BoxCastAll(transform.GetPosition(), CameraCastSize, transform.Forward(),
                                     Engine::Quaternion::Identity(), CameraCastMaxDistance)) {
        // With the default limit, a hit at 0.05 is dropped and one at 0.075 is kept.
        if (hit.distance < CameraCastMinDistance) continue;
        if (auto* bird = hit.collider->GetSceneObject().GetComponent<BirdEntity>()) found.push_back(bird);
    }
    return found;
}

std::set<BirdEntity*> PhotoCameraBehaviour::GetBirdsInCameraFocus() const {
    std::vector<BirdEntity*> found = CastFocus();
    return {found.begin(), found.end()};
}

BirdEntity* PhotoCameraBehaviour::GetFirstBirdInCameraFocus() const {
    std::vector<BirdEntity*> found = CastFocus();
    return found.empty() ? nullptr : found.front();
}

std::shared_ptr<Engine::Texture> PhotoCameraBehaviour::CapturePhoto(Engine::Rect captureRect,
                                                                    float resDivisor) {
    // Written as a negated test so that NaN is rejected along with zero and negative values.
    if (!(resDivisor > 0.0f)) throw std::invalid_argument("The photo's divisor must be positive");
    Engine::Camera* camera = _camera.Get();
    if (!camera) {
        Engine::Log::Error("PhotoCameraBehaviour::CapturePhoto: no camera on or above " +
                           GetSceneObject().GetName() + "; no photo taken");
        return nullptr;
    }
    // The viewfinder may reach past the screen's edge; the photo shows the screen part nearest to it.
    const float screenWidth = static_cast<float>(Engine::Screen::GetWidth());
    const float screenHeight = static_cast<float>(Engine::Screen::GetHeight());
    // The size is limited before the position, so the upper bound for x and y can't fall below
    // zero, which std::clamp requires. On a screen 1000 wide, x 900 with width 300 becomes x 700;
    // a width of 1200 becomes 1000 at x 0.
    const float width = std::clamp(captureRect.width, 0.0f, screenWidth);
    const float height = std::clamp(captureRect.height, 0.0f, screenHeight);
    const float x = std::clamp(captureRect.x, 0.0f, screenWidth - width);
    const float y = std::clamp(captureRect.y, 0.0f, screenHeight - height);

    // The whole screen is rendered at the reduced size, and the wanted part is cut out afterwards.
    // A 1920 x 1080 screen with divisor 2 gives a 960 x 540 target.
    auto target =
        std::make_shared<Engine::RenderTexture>(static_cast<int>(screenWidth / resDivisor),
                                                static_cast<int>(screenHeight / resDivisor), PhotoDepthBits);
    // Both previous targets are kept here, because the camera's target and the active target are
    // separate settings and each is restored below.
    const std::shared_ptr<Engine::RenderTexture> ownTarget = camera->GetTargetTexture();
    const std::shared_ptr<Engine::RenderTexture> wasActive = Engine::RenderTexture::GetActive();
    camera->SetTargetTexture(target);
    Engine::RenderTexture::SetActive(target);
    camera->Render();

    auto photo = std::make_shared<Engine::Texture>(static_cast<int>(width / resDivisor),
                                                   static_cast<int>(height / resDivisor));
    // This has to run while the new target is still active. The rectangle is divided like the
    // target, so x 700 with divisor 2 is read from 350.
    photo->ReadPixels({x / resDivisor, y / resDivisor, width / resDivisor, height / resDivisor}, 0, 0);
    photo->Apply();

    Engine::RenderTexture::SetActive(wasActive);
    camera->SetTargetTexture(ownTarget);
    return photo;
}

void PhotoCameraBehaviour::SetFoV(float zoomFov) {
    if (Engine::Camera* camera = _camera.Get()) camera->SetFieldOfView(zoomFov);
}

} // namespace Quillmere
