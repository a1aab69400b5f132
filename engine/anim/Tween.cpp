/*
 * Moves objects and plain values towards targets over time. A public call fills a Running record
 * and passes it to Tweens::Start, which either completes it at once or adds it to one shared
 * vector. The first tween added there registers a frame callback. From then on Tick drives Step,
 * which waits out the delay, reads the start with Begin, writes eased values with Apply and lands
 * with Finish. Callbacks may change the vector in the middle of a tick, so code that runs after
 * one looks its tween up again by id instead of keeping a pointer.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/anim/TweenPath.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

enum class Kind { Move, MoveLocal, Scale, Rotate, Path, Value };

// The kind decides which fields count: from and to for moves, scale and rotation, path for Path,
// and fromValue, toValue and onUpdate for Value.
struct Running {
    TweenId id = 0;
    Handle<SceneObject> object;
    Kind kind = Kind::Move;
    Vec3 from;
    Vec3 to;
    std::vector<Vec3> path;
    std::function<void(float)> onUpdate;
    float fromValue = 0.0f;
    float toValue = 0.0f;
    float time = 0.0f;
    // Seconds since the tween was queued, delay included, so progress has to subtract the delay.
    float elapsed = 0.0f;
    bool started = false;
    TweenOptions options;
};

// The difference b - a of two angles in degrees, taken the short way round.
float ShortAngle(float a, float b) {
    // fmod keeps the sign of its first argument, so d lies strictly between -360 and 360 and one
    // correction is enough. From 350 to 10, d is -340 and becomes 20; from 10 to 350, 340 becomes
    // -20. A difference of exactly 180 or -180 keeps its sign.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

struct Tweens {
    std::vector<Running> running;
    // Starts at 1 because Start returns 0 for a tween that completed inside the call.
    TweenId nextId = 1;
    Subscription update;
    bool subscribed = false;

    void EnsureTicking() {
        // The exchange sets the flag and gives its old value, so one registration serves all later
        // tweens. The tick callback captures this, so the Tweens object must keep its address, as
        // the static in State() does.
        if (std::exchange(subscribed, true)) return;
        update = FrameLoop::Register(
            FrameStage::Tweens, [this] { Tick(Time::deltaTime()); }, [] { Tween::Reset(); });
    }

    // The pointer holds only until the vector is next changed; a push_back or an erase can leave
    // it dangling.
    Running* Find(TweenId id) {
        auto it = std::find_if(running.begin(), running.end(), [id](const Running& r) { return r.id == id; });
        return it == running.end() ? nullptr : &*it;
    }

    // Runs once per tween, after the delay, so that movement during the delay counts towards the
    // start value. Path and Value tweens already carry their own start.
    static void Begin(Running& r) {
        r.started = true;
        Transform& t = r.object->GetTransform();
        switch (r.kind) {
        case Kind::Move:
            r.from = t.GetPosition();
            break;
        case Kind::MoveLocal:
            r.from = t.GetLocalPosition();
            break;
        case Kind::Scale:
            r.from = t.GetLocalScale();
            break;
        case Kind::Rotate: {
            // Has to be read before the target is rewritten, because the new target is built on
            // it: from 350 with a target of 10, r.to becomes 350 + 20 = 370. Interpolation then
            // climbs 20 degrees instead of falling 340.
            r.from = t.GetLocalEulerAngles();
            // Aim at the nearest equivalent of the target so that each angle turns the short way.
            r.to = {r.from.x + ShortAngle(r.from.x, r.to.x), r.from.y + ShortAngle(r.from.y, r.to.y),
                    r.from.z + ShortAngle(r.from.z, r.to.z)};
            break;
        }
        case Kind::Path:
        case Kind::Value:
            break;
        }
    }

    // The callback runs from a copy: it may start or stop tweens, which moves or frees `r`.
    static void Report(const Running& r, float value) {
        if (!r.onUpdate) return;
        std::function<void(float)> onUpdate = r.onUpdate;
        onUpdate(value);
    }

    static void Apply(Running& r, float e) {
        Transform& t = r.object->GetTransform();
        switch (r.kind) {
        case Kind::Move:
            t.SetPosition(Vec3::Lerp(r.from, r.to, e));
            break;
        case Kind::MoveLocal:
            t.SetLocalPosition(Vec3::Lerp(r.from, r.to, e));
            break;
        case Kind::Scale:
            t.SetLocalScale(Vec3::Lerp(r.from, r.to, e));
            break;
        case Kind::Rotate:
            t.SetLocalEulerAngles(Vec3::Lerp(r.from, r.to, e));
            break;
        case Kind::Path:
            TweenPath::PutOnPath(t, r.path, e);
            break;
        case Kind::Value:
            // Nothing may touch r after this call, since the callback can have removed the entry
            // it refers to. Step keeps to this by returning a constant straight after Apply and
            // Finish.
            Report(r, r.fromValue + (r.toValue - r.fromValue) * e);
            break;
        }
    }

    // The exact target, whatever the easing gives at 1.
    static void Finish(Running& r) {
        Transform& t = r.object->GetTransform();
        switch (r.kind) {
        case Kind::Move:
            t.SetPosition(r.to);
            break;
        case Kind::MoveLocal:
            t.SetLocalPosition(r.to);
            break;
        case Kind::Scale:
            t.SetLocalScale(r.to);
            break;
        case Kind::Rotate:
            t.SetLocalEulerAngles(r.to);
            break;
        case Kind::Path:
            // back() needs a point to return; MoveAlongPath rejects empty paths before a record is
            // made.
            t.SetPosition(r.path.back());
            break;
        case Kind::Value:
            Report(r, r.toValue);
            break;
        }
    }

    // Runs one tween on by dt; true when it has ended (completed, or its object is gone).
    static bool Step(Running& r, float dt) {
        // Comes before any use of the object, because a Handle whose target is gone yields null
        // and Begin, Apply and Finish dereference it.
        if (!r.object || r.object->IsDestroyed()) return true;
        r.elapsed += dt;
        if (r.elapsed < r.options.delay) return false;
        if (!r.started) Begin(r);
        // With a delay of 0.5 and a time of 2, an elapsed 1.5 gives (1.5 - 0.5) / 2 = 0.5. The
        // part of a frame that runs past the delay counts towards the movement. A zero time gives
        // 1, so such a tween jumps to its target on the first tick that reaches the delay.
        float t = r.time > 0.0f ? (r.elapsed - r.options.delay) / r.time : 1.0f;
        if (t < 1.0f) {
            Apply(r, Ease::Evaluate(r.options.ease, t));
            return false;
        }
        Finish(r);
        return true;
    }

    void Tick(float dt) {
        // Walking a snapshot of ids keeps the loop valid while callbacks change the vector. Tweens
        // started during this tick are not in it, so they first advance on the next one.
        std::vector<TweenId> ids;
        ids.reserve(running.size());
        for (const Running& r : running)
            ids.push_back(r.id);
        for (TweenId id : ids) {
            Running* r = Find(id); // callbacks may have stopped it
            if (!r || !Step(*r, dt)) continue;
            r = Find(id); // the last update may have started or stopped tweens
            if (!r) continue;
            // Step returns true both for a finished tween and for a lost object, and the last
            // onUpdate may itself have destroyed the object, so this is tested afresh before
            // onComplete is allowed to run.
            bool completed = r->object && !r->object->IsDestroyed();
            // Taken out first because erase destroys the record that holds it. The erase in turn
            // comes before the call, so inside onComplete this tween is no longer counted by
            // IsTweening, and the callback is free to start or stop others.
            std::function<void()> onComplete = std::move(r->options.onComplete);
            running.erase(running.begin() + (r - running.data()));
            if (completed && onComplete) onComplete();
        }
    }

    TweenId Start(Running r) {
        // With 0.0f as the first argument, std::max turns a NaN into 0 as well as a negative time.
        r.time = std::max(0.0f, r.time);
        r.options.delay = std::max(0.0f, r.options.delay);
        // Such a tween never enters the vector and uses up no id. Begin is still needed, since it
        // works out the short-way target for a rotation. A Value tween reports its end value once
        // here.
        if (r.time == 0.0f && r.options.delay == 0.0f) {
            Begin(r);
            Finish(r);
            if (r.options.onComplete) r.options.onComplete();
            return 0;
        }
        r.id = nextId++;
        TweenId id = r.id;
        // May reallocate the vector, which invalidates any Running pointer or reference held by a
        // caller further up, such as Tick.
        running.push_back(std::move(r));
        EnsureTicking();
        return id;
    }
};

Tweens& State() {
    static Tweens tweens;
    return tweens;
}

// Fills what all kinds share; the caller adds the target fields before Start.
Running Make(SceneObject& object, Kind kind, float time, TweenOptions options) {
    Running r;
    r.object = &object;
    r.kind = kind;
    r.time = time;
    r.options = std::move(options);
    return r;
}

} // namespace

TweenId Tween::MoveTo(SceneObject& object, Vec3 worldTarget, float time, TweenOptions options) {
    Running r = Make(object, Kind::Move, time, std::move(options));
    r.to = worldTarget;
    return State().Start(std::move(r));
}

TweenId Tween::MoveLocalTo(SceneObject& object, Vec3 localTarget, float time, TweenOptions options) {
    Running r = Make(object, Kind::MoveLocal, time, std::move(options));
    r.to = localTarget;
    return State().Start(std::move(r));
}

TweenId Tween::ScaleTo(SceneObject& object, Vec3 localScale, float time, TweenOptions options) {
    Running r = Make(object, Kind::Scale, time, std::move(options));
    r.to = localScale;
    return State().Start(std::move(r));
}

TweenId Tween::RotateTo(SceneObject& object, Vec3 localEuler, float time, TweenOptions options) {
    Running r = Make(object, Kind::Rotate, time, std::move(options));
    r.to = localEuler;
    return State().Start(std::move(r));
}

TweenId Tween::MoveAlongPath(SceneObject& object, std::vector<Vec3> worldPath, float time,
                             TweenOptions options) {
    if (worldPath.empty()) throw std::invalid_argument("Path needs at least one point");
    Running r = Make(object, Kind::Path, time, std::move(options));
    r.path = std::move(worldPath);
    return State().Start(std::move(r));
}

// The owner sets the tween's lifetime: once it is destroyed, neither onUpdate nor onComplete is
// called again. Its transform is not changed.
TweenId Tween::ValueTo(SceneObject& owner, float from, float to, float time,
                       std::function<void(float)> onUpdate, TweenOptions options) {
    Running r = Make(owner, Kind::Value, time, std::move(options));
    r.fromValue = from;
    r.toValue = to;
    r.onUpdate = std::move(onUpdate);
    return State().Start(std::move(r));
}

void Tween::RotateUpdate(SceneObject& object, Vec3 localEuler, float time) {
    Transform& t = object.GetTransform();
    // Covers a share of the angle that is left: a 0.02 s frame with a time of 0.2 turns a tenth of
    // it, so the turn slows as it nears the target. A time of 0 or less snaps to it. No Running
    // record is made, so Stop and IsTweening do not see this rotation.
    float share = time > 0.0f ? std::min(1.0f, Time::deltaTime() / time) : 1.0f;
    t.SetLocalRotation(Quaternion::Slerp(t.GetLocalRotation(), Quaternion::Euler(localEuler), share));
}

// Leaves the object where the last update put it. An unknown id, or 0, matches nothing.
void Tween::Stop(TweenId id) {
    auto& running = State().running;
    std::erase_if(running, [id](const Running& r) { return r.id == id; });
}

void Tween::StopAll(SceneObject& object) {
    auto& running = State().running;
    // Also sweeps out entries whose object has already gone, whichever object was asked for.
    std::erase_if(running, [&object](const Running& r) { return !r.object || r.object.Get() == &object; });
}

// Tweens still waiting out their delay count too.
bool Tween::IsTweening(const SceneObject& object) {
    const auto& running = State().running;
    return std::any_of(running.begin(), running.end(),
                       [&object](const Running& r) { return r.object.Get() == &object; });
}

std::size_t Tween::GetActiveCount() {
    return State().running.size();
}

void Tween::Reset() {
    // The frame registration and nextId stay as they are, so later tweens still tick and old ids
    // are not handed out again.
    State().running.clear();
}

} // namespace Engine
