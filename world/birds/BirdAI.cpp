/*
 * Drives a guest bird's model from the events of its BirdEntity: it picks the pool of looping
 * animations and flies the model in, out and between furniture. Awake collects the components,
 * Start subscribes and sets the pose that fits the current step, and the handlers react from then
 * on. The three flights share one course: BeginFlight ends a running flight, a path is laid,
 * FollowPath moves the model along it frame by frame, and EndFlight sets the final pose and raises
 * the matching event. The flights move the animator's object, not the bird's own transform, which
 * serves as their reference.
 */
#include "world/birds/BirdAI.h"

#include <utility>

#include "core/data/DataEnums.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenPath.h"
#include "engine/base/Log.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/runtime/DelayedCall.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "shared/extensions/Easing.h"
#include "world/birds/BirdAnimator.h"
#include "world/birds/BirdAudioAgent.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/GameTreeEntity.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/GameTreeManager.h"

namespace Quillmere {

using Engine::Vec3;

namespace {
// Used both as the length of the turn and to stop looking ahead in time for it, so a flight that
// lands has to last longer than this.
constexpr float LandingTurnSeconds = 0.5f;
// The sideways distance to the point ahead times this gives the bank: 0.02 units make 5 degrees.
constexpr float RollDegreesPerUnit = 250.0f;

// A point inside the unit sphere: three uniform draws, pulled onto the sphere when they fall outside.
Vec3 InsideUnitSphere() {
    Vec3 point{Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
               Engine::Random::Range(-1.0f, 1.0f)};
    // For example (1, 1, 1) has length 1.73 and becomes about (0.58, 0.58, 0.58), while (0.5, 0,
    // 0) stays as it is. Only lengths above 1 are divided, so a zero vector causes no division by
    // zero.
    const float length = point.Magnitude();
    return length > 1.0f ? point / length : point;
}
} // namespace

void BirdAI::Initialise(GameTreeManager& treeManager, FurnitureEntityManager& furnitureManager) {
    _treeManager = &treeManager;
    _furnitureManager = &furnitureManager;
}

void BirdAI::Awake() {
    _bird = GetComponent<BirdEntity>();
    Engine::SceneObject* visual = GetSceneObject().FindChild(AnimatorPath);
    _animator = visual ? visual->GetComponent<BirdAnimator>() : nullptr;
    // Remembered before a flight can shrink the model, since FlyIn and EndFlight restore this
    // scale.
    if (visual) _modelScale = visual->GetTransform().GetLocalScale();
    Engine::SceneObject* agent = GetSceneObject().FindChild(AudioAgentPath);
    _audioAgent = agent ? agent->GetComponent<BirdAudioAgent>() : nullptr;
}

void BirdAI::Start() {
    // Returning before the subscriptions means that the handlers run only with both present, which
    // is why they use the two without testing them.
    if (!_bird || !_animator) {
        Engine::Log::Warning("BirdAI on " + GetSceneObject().GetName() + " lacks its bird or its animator");
        return;
    }
    _animator->SetupAnimator(_bird->Data);
    _animator->SetAudioAgent(_audioAgent);
    if (_audioAgent) _audioAgent->SetupAudio(_bird->Data);

    BirdEntity& bird = *_bird;
    bird.OnCheckIn.Subscribe(this, [this](BirdEntity&, bool) { HandleOnCheckIn(); });
    bird.OnHurried.Subscribe(this, [this](BirdEntity&) { HandleOnHurried(); });
    bird.OnFeedResult.Subscribe(this, [this](BirdEntity&, bool fed) { HandleOnFeedResult(fed); });
    bird.OnAmenityResult.Subscribe(this,
                                   [this](BirdEntity&, bool visited) { HandleOnAmenityResult(visited); });
    bird.OnWake.Subscribe(this, [this](BirdEntity&) { HandleOnWake(); });
    bird.OnSleep.Subscribe(this, [this](BirdEntity&) { HandleOnSleep(); });
    bird.OnEndCooldown.Subscribe(this, [this](BirdEntity&) { HandleOnEndCooldown(); });
    bird.OnCheckOut.Subscribe(this, [this](BirdEntity&) { HandleOnCheckOut(); });
    bird.OnLeavingAmenity.Subscribe(this,
                                    [this](BirdEntity&, FurnitureEntity&) { HandleOnLeavingAmenity(); });
    // The subscriptions are already in place, so a bird without an instance still hears later
    // events; only its opening pose is skipped.
    if (!bird.Instance) return;

    const auto activity = bird.GetActivity(bird.Instance->CurrentHappinessStep());
    const bool completed = bird.Instance->WasCurrentHappinessStepCompleted();
    BirdAnimationState pool = BirdAnimationState::Idle;
    // A step without an activity is treated like CheckOut and falls to the default, which keeps
    // the idle pool.
    switch (activity.value_or(BirdActivity::CheckOut)) {
    case BirdActivity::CheckIn: {
        // Still the check-in step: the guest comes from beyond the tree, at every start until it is served.
        const Vec3 nest = GetTransform().GetPosition();
        // Serves twice, as the factor for the distance and as the flight's seconds. With the
        // camera 2 units from the bird and r = 4, the model starts about 8 units beyond the nest,
        // give or take the random unit, and flies for 4 seconds.
        const float r = Engine::Random::Range(3.0f, 6.0f);
        _animator->GetTransform().SetPosition(nest + AwayFromCamera() * r + InsideUnitSphere());
        FlyIn(nest, r);
        break;
    }
    case BirdActivity::Sleep:
        // The bird is already asleep at this point, so the flag and the pool are set without the
        // SleepIn animation that HandleOnSleep plays.
        _animator->IsSleeping = true;
        pool = BirdAnimationState::Sleeping;
        break;
    case BirdActivity::Feed:
        // The step stays current after it is done, so the completed flag tells a guest that is
        // eating from one that still waits for food.
        pool = completed ? BirdAnimationState::Eating : BirdAnimationState::Idle;
        break;
    case BirdActivity::Amenity:
        pool = completed ? BirdAnimationState::Cleaning : BirdAnimationState::Idle;
        break;
    default:
        break;
    }
    _animator->SetLoopingRandomAnimations(pool);
    // Left out at check-in, where FlyIn has just started the take-off animation and a random one
    // would compete with it.
    if (activity != BirdActivity::CheckIn)
        _animator->StartRoutine(_animator->PlayRandomAnimation(Engine::Random::Range(0.0f, 1.0f)));
}

// The camera-to-bird vector, turned upward when the bird is below the camera so that it comes from
// and leaves into the sky.
Vec3 BirdAI::AwayFromCamera() const {
    const Engine::Camera* camera = Engine::Camera::GetMain();
    if (!camera) return Vec3::Up();
    Vec3 away = GetTransform().GetPosition() - camera->GetTransform().GetPosition();
    // Mirrors the height only: (2, -1, 3) becomes (2, 1, 3). The vector is not normalised, so
    // flights reach further the further the camera is from the bird.
    if (away.y < 0.0f) away.y = -away.y;
    return away;
}

Vec3 BirdAI::TreePosition() const {
    const GameTreeEntity* tree = _treeManager ? _treeManager->Tree() : nullptr;
    // Without a tree the world's origin stands in for the trunk, so a flight between furniture
    // still gets a path.
    return tree ? tree->GetTransform().GetPosition() : Vec3::Zero();
}

FurnitureEntity* BirdAI::Nest() const {
    // The instance is tested as well, because the nest is found by the furniture id stored there.
    if (!_furnitureManager || !_bird || !_bird->Instance) return nullptr;
    return _furnitureManager->GetFurniture(_bird->Instance->FurnitureInstanceID);
}

// Where the guest sits in its nest: its free place there, else the nest itself.
std::optional<Vec3> BirdAI::NestPosition() const {
    FurnitureEntity* nest = Nest();
    if (!nest) return std::nullopt;
    if (Engine::SceneObject* place = nest->GetFirstEmptyAttachPoint())
        return place->GetTransform().GetPosition();
    return nest->GetTransform().GetPosition();
}

void BirdAI::Play(int animation) {
    if (_animator) _animator->StartRoutine(_animator->PlayAnimation(animation, 0.0f));
}

// Samples the path at i/n for i up to n - 2 and then adds the last point itself, which gives n
// points for n of at least 1. With n = 10 the samples lie at 0, 0.1 and so on to 0.8, followed by
// the end. The input must not be empty, since its last point is read.
std::vector<Vec3> BirdAI::Refine(const std::vector<Vec3>& points, int n) {
    std::vector<Vec3> refined;
    for (int i = 0; i + 1 < n; ++i)
        refined.push_back(
            Engine::TweenPath::PointOnPath(points, static_cast<float>(i) / static_cast<float>(n)));
    refined.push_back(points.back());
    return refined;
}

void BirdAI::FlyIn(Vec3 position, float duration) {
    Play(static_cast<int>(BirdAnimation::TakeOff));
    BeginFlight(Flight::In);
    // Set only after BeginFlight, because a flight in that is still running is landed there on its
    // own destination. The path and the tweens have to follow for the same reason: EndFlight
    // clears the one and stops the others.
    _destination = position;
    Engine::SceneObject& visual = _animator->GetSceneObject();
    const Engine::Transform& root = GetTransform();
    // A point 1.5 behind the landing place and 0.5 above it, so that the model comes in from
    // behind and glides down.
    const Vec3 approach = position - root.Forward() * 1.5f + root.Up() * 0.5f;
    _path = Refine({visual.GetTransform().GetPosition(), approach, position}, 10);
    visual.GetTransform().SetLocalScale(Vec3::Zero());
    // The model starts at zero size and is full-grown at 65 percent of the flight: after 2.6 of 4
    // seconds.
    Engine::Tween::ScaleTo(visual, _modelScale, 0.65f * duration, {.ease = Engine::EaseType::EaseInSine});
    TurnBackBeforeLanding(duration);
    _flightRoutine =
        StartRoutine(FollowPath(Easing::Sinusoidal::Out, duration, duration - LandingTurnSeconds));
}

void BirdAI::FlyOut(Vec3 from, Vec3 to, float duration) {
    Play(static_cast<int>(BirdAnimation::TakeOff));
    BeginFlight(Flight::Out);
    const Engine::Transform& root = GetTransform();
    // The sideways swing of the departure, turned to the other side at random on the next line.
    // With s = 0.2 the point c lies 0.2 to the right and d 0.23.
    float s = Engine::Random::Range(0.1f, 0.4f);
    if (Engine::Random::Range(0, 2) == 1) s = -s;
    const Vec3 forward = root.Forward(), up = root.Up(), right = root.Right();
    const Vec3 a = from + forward * 0.2f + up * 0.1f;
    const Vec3 c = from + forward * 0.3f + up * 0.15f + right * s;
    const Vec3 b = Vec3::Lerp(a, c, 0.5f);
    const Vec3 d = from + up * 0.2f + right * (s * 1.15f);
    const Vec3 e = Vec3::Lerp(d, to, 0.5f);
    _path = Refine({from, a, b, c, d, e, to}, 7);
    // Shrinks during the second half only: in a flight of 4 seconds it starts after 2 and ends
    // with the flight.
    Engine::Tween::ScaleTo(_animator->GetSceneObject(), Vec3::Zero(), 0.5f * duration,
                           {.delay = 0.5f * duration, .ease = Engine::EaseType::EaseInCubic});
    // Looks ahead for the whole duration, since this flight does not land and needs no turn back.
    _flightRoutine = StartRoutine(FollowPath(Easing::Sinusoidal::InOut, duration, duration));
    // The bird is removed by a timer of its own, not by EndFlight, so changing the flight's length
    // means changing both.
    Engine::DelayedCall::After(
        duration, [this] { DestroyBird(); }, this);
}

void BirdAI::FlyBetweenFurniture(Vec3 startPosition, Vec3 endPosition, float duration) {
    Play(static_cast<int>(BirdAnimation::TakeOff));
    BeginFlight(Flight::BetweenFurniture);
    const Engine::Transform& root = GetTransform();
    const float side = Engine::Random::Range(0, 2) == 1 ? -1.0f : 1.0f;
    // Tells climbing from descending. On the way up the point before the middle is lowered by 0.1
    // and the one after it raised; on the way down it is the reverse.
    const float v = endPosition.y - startPosition.y >= 0.0f ? 1.0f : -1.0f;
    const Vec3 forward = root.Forward(), up = root.Up(), right = root.Right();
    const Vec3 worldRight = Vec3::Right(), worldUp = Vec3::Up();
    const Vec3 trunk = TreePosition() + worldRight * (side * 1.1f); // the bird passes beside the trunk
    // Beside the trunk at half height: between places at heights 2 and 4 the model passes at 3.
    const Vec3 middle{trunk.x, (startPosition.y + endPosition.y) * 0.5f, trunk.z};
    const Vec3 half = Vec3::Lerp(middle, endPosition, 0.5f);
    const Vec3 p2 = startPosition + forward * 0.32f + up * 0.15f + right * (0.3f * side);
    // Used as it is, without Refine. The last point but one lies 0.1 above the target's height, so
    // the model settles onto its place from above.
    _path = {startPosition,
             startPosition + forward * 0.3f + up * 0.1f,
             p2,
             Vec3::Lerp(p2, middle, 0.8f) + worldRight * (side * 0.1f) - worldUp * (0.1f * v),
             middle,
             Vec3::Lerp(middle, half, 0.2f) - worldRight * (side * 0.1f) + worldUp * (0.1f * v),
             {half.x, endPosition.y + 0.1f, half.z},
             endPosition};
    TurnBackBeforeLanding(duration);
    _flightRoutine = StartRoutine(FollowPath(Easing::Linear, duration, duration - LandingTurnSeconds));
}

void BirdAI::DestroyBird() {
    if (_bird) _bird->Destroy();
}

// Two flights at once would both move the model and the first to end would clear InFlight under the
// other: the running one lands at once.
void BirdAI::BeginFlight(Flight kind) {
    if (_flight) {
        // Stopped before EndFlight clears the path, because the old routine would otherwise go on
        // reading it and land a second time.
        StopRoutine(_flightRoutine);
        EndFlight();
    }
    _flight = kind;
    _inFlight = true;
    OnBeginFlight.Raise(*this);
}

void BirdAI::EndFlight() {
    // Cleared before anything else, so a second call does nothing, and a listener that starts a
    // new flight from the events below does not find the old one still marked as running.
    const std::optional<Flight> flight = std::exchange(_flight, std::nullopt);
    if (!flight || !_animator) return;
    _path.clear();
    Engine::SceneObject& visual = _animator->GetSceneObject();
    // The scale and turn tweens of a flight cut short would otherwise go on and overwrite the pose
    // set below.
    Engine::Tween::StopAll(visual);
    Engine::Transform& transform = visual.GetTransform();
    _inFlight = false;
    switch (*flight) {
    case Flight::In:
        transform.SetPosition(_destination);
        transform.SetLocalRotation(Engine::Quaternion::Identity());
        transform.SetLocalScale(_modelScale);
        Play(static_cast<int>(BirdAnimation::Land));
        OnFlownIn.Raise(*this);
        break;
    case Flight::BetweenFurniture:
        // Puts the model back on the bird itself, not on the path's end, so the bird has to stand
        // at the target by now or the model jumps.
        transform.SetLocalPosition(Vec3::Zero());
        transform.SetLocalRotation(Engine::Quaternion::Identity());
        Play(static_cast<int>(BirdAnimation::Land));
        OnFlownToFurniture.Raise(*this);
        break;
    case Flight::Out:
        // Keeps the model invisible after leaving, also when the flight was ended before its
        // shrinking was done.
        transform.SetLocalScale(Vec3::Zero());
        OnFlownOut.Raise(*this);
        break;
    }
}

// The last half second turns the model back to the bird's own rotation.
void BirdAI::TurnBackBeforeLanding(float duration) {
    // The delay equals the time at which FollowPath stops looking ahead, so the two do not turn
    // the model in the same frames.
    Engine::Tween::RotateTo(_animator->GetSceneObject(), Vec3::Zero(), LandingTurnSeconds,
                            {.delay = duration - LandingTurnSeconds, .ease = Engine::EaseType::EaseInCubic});
}

// Faces the point a little ahead on the path and banks into the turn.
void BirdAI::LookAlongPath(float p) {
    Engine::Transform& visual = _animator->GetTransform();
    // The lead grows along the way: none at p = 0, and 0.505 against 0.5 at the halfway point.
    const Vec3 ahead = Engine::TweenPath::PointOnPath(_path, p * 1.01f);
    visual.LookAt(ahead);
    visual.Rotate({0.0f, 0.0f, (visual.GetPosition().x - ahead.x) * RollDegreesPerUnit});
}

// Each frame the model goes to the eased share of the time along the path, facing ahead until
// `lookUntil` seconds; then the flight lands.
Engine::Routine BirdAI::FollowPath(Easing::Function ease, float duration, float lookUntil) {
    Engine::Transform& visual = _animator->GetTransform();
    // The loop stops once the time reaches the duration, so the exact end of the path may never be
    // set here; EndFlight puts the model in its final pose.
    for (float t = 0.0f; t < duration; t += Engine::Time::deltaTime()) {
        const float p = ease(t / duration);
        // Runs before the model is moved, so it looks from the last frame's position towards the
        // point ahead.
        if (t < lookUntil) LookAlongPath(p);
        Engine::TweenPath::PutOnPath(visual, _path, p);
        co_await Engine::NextFrame{};
    }
    EndFlight();
}

void BirdAI::HandleOnCheckIn() {
    _animator->SetLoopingRandomAnimations(BirdAnimationState::Idle);
}

void BirdAI::HandleOnSleep() {
    _animator->SetLoopingRandomAnimations(BirdAnimationState::Sleeping);
    Play(static_cast<int>(BirdAnimation::SleepIn));
}

void BirdAI::HandleOnWake() {
    _animator->SetLoopingRandomAnimations(BirdAnimationState::Idle);
    Play(static_cast<int>(BirdAnimation::Wake));
    _animator->IsSleeping = false;
}

void BirdAI::HandleOnFeedResult(bool fed) {
    _animator->SetLoopingRandomAnimations(fed ? BirdAnimationState::Eating : BirdAnimationState::Idle);
    // Asked for after the pool has changed, so that the next animation is drawn from the new one.
    _animator->NewRandomAnimation();
}

void BirdAI::HandleOnAmenityResult(bool visited) {
    if (visited) {
        _animator->SetLoopingRandomAnimations(BirdAnimationState::Cleaning);
        const std::optional<Vec3> nest = NestPosition();
        if (!nest) {
            Engine::Log::Warning("The guest " + _bird->InstanceID() + " has no nest to fly from");
            return;
        }
        // The path ends at the bird's own position: the bird counts as already being at the
        // amenity, and only its model still has to cover the way from the nest.
        FlyBetweenFurniture(*nest, GetTransform().GetPosition(), FurnitureFlightSeconds);
        return;
    }
    _animator->SetLoopingRandomAnimations(BirdAnimationState::Idle);
    // Early in the stay there is no step two before the pending one, so no sleep to wake from.
    const std::int32_t twoBefore = _bird->HappinessStep() - 2;
    // With step 5 pending this looks at step 3; with step 1 pending the result is -1 and the check
    // is skipped.
    if (twoBefore >= 0 && _bird->GetActivity(twoBefore) == BirdActivity::Sleep)
        Play(static_cast<int>(BirdAnimation::Wake));
    else
        _animator->NewRandomAnimation();
}

void BirdAI::HandleOnEndCooldown() {
    const auto activity = _bird->GetActivity(_bird->Instance->CurrentHappinessStep());
    // Only guests now due for food or an amenity become idle; in the other steps, sleep among
    // them, the running animation goes on.
    if (activity != BirdActivity::Feed && activity != BirdActivity::Amenity) return;
    _animator->SetLoopingRandomAnimations(BirdAnimationState::Idle);
    _animator->NewRandomAnimation();
}

void BirdAI::HandleOnHurried() {
    const auto current = _bird->GetActivity(_bird->Instance->CurrentHappinessStep());
    const auto pending = _bird->GetActivity(_bird->HappinessStep());
    // Both steps are tested, so a guest that is asleep or about to sleep is not shaken out of its
    // animation.
    if (current == BirdActivity::Sleep || pending == BirdActivity::Sleep) return;
    Play(static_cast<int>(BirdAnimation::Shake));
}

void BirdAI::HandleOnCheckOut() {
    const Vec3 from = GetTransform().GetPosition();
    const float r = Engine::Random::Range(4.0f, 5.0f);
    // The duration grows with the distance factor: r = 4 gives 3.4 seconds, r = 5 gives 4.25.
    FlyOut(from, from + AwayFromCamera() * r + InsideUnitSphere(), r * 0.85f);
}

void BirdAI::HandleOnLeavingAmenity() {
    const std::optional<Vec3> nest = NestPosition();
    // Without a nest no flight begins, so OnFlownToFurniture is not raised for this departure
    // either.
    if (!nest) {
        Engine::Log::Warning("The guest " + _bird->InstanceID() + " has no nest to fly back to");
        return;
    }
    FlyBetweenFurniture(GetTransform().GetPosition(), *nest, FurnitureFlightSeconds);
}

} // namespace Quillmere
