/*
 * Simulates particles as a list of ages, with no positions. Play arms the cycle's burst, and
 * Simulate then releases it, ages and removes particles, and adds the steady emission, splitting
 * the time step at cycle ends. _emitting says whether new particles are born, while _playing lasts
 * until the live ones are gone too.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

// The actions passed in call back with withChildren false, since the list already holds the deeper
// descendants; passing true would visit them repeatedly.
template <class Action> void ParticleSystem::ForChildren(bool withChildren, Action action) {
    if (!withChildren) return;
    for (ParticleSystem* system : GetSceneObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (system != this) action(*system);
    }
}

// Play-on-awake waits for Start, so that settings made right after the component was added count.
void ParticleSystem::Start() {
    _started = true;
    if (_settings.playOnAwake) Play(false);
}

// Does nothing until Start has run; after that, each enabling starts the system again if it isn't
// emitting.
void ParticleSystem::OnEnable() {
    if (_started && _settings.playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play(bool withChildren) {
    // Tests _emitting, not _playing, so a stopped system whose particles still live can restart.
    // Those particles stay and age on.
    if (!_emitting) {
        _playing = true;
        _emitting = true;
        _time = 0.0f;
        _emitRemainder = 0.0f;
        _burstDue = true;
    }
    ForChildren(withChildren, [](ParticleSystem& s) { s.Play(false); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehaviour behaviour) {
    _emitting = false;
    _burstDue = false;
    if (behaviour == ParticleStopBehaviour::StopEmittingAndClear) _ages.clear();
    _playing = !_ages.empty(); // live particles run out first
    ForChildren(withChildren, [behaviour](ParticleSystem& s) { s.Stop(false, behaviour); });
}

void ParticleSystem::Clear(bool withChildren) {
    _ages.clear();
    ForChildren(withChildren, [](ParticleSystem& s) { s.Clear(false); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (_emitting || !_ages.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* system : GetSceneObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (system != this && system->IsAlive(false)) return true;
    }
    return false;
}

void ParticleSystem::Emit(int count) {
    // Room is never negative, even if maxParticles was lowered below the current count, which
    // keeps the clamp's bounds in order.
    int room = std::max(0, _settings.maxParticles - GetParticleCount());
    // A negative count (a negative burst or rate in the settings) emits nothing.
    _ages.insert(_ages.end(), static_cast<std::size_t>(std::clamp(count, 0, room)), 0.0f);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) return;
    // The cycle's burst is born at the start of this interval, steady emission at its end.
    if (_emitting && std::exchange(_burstDue, false)) Emit(_settings.burstCount);
    for (float& age : _ages)
        age += dt;
    // Runs after the ageing and before the steady emission, so particles born below begin at age
    // 0.
    std::erase_if(_ages, [this](float age) { return age >= _settings.startLifetime; });
    if (_emitting) {
        float remaining = dt;
        while (_emitting && remaining > 0.0f) {
            // Cuts the step at the cycle's end. With a duration of 5, a time of 4.9 and dt 0.3,
            // the first pass covers 0.1 and the next cycle gets the other 0.2.
            float step = std::min(remaining, _settings.duration - _time);
            // The fraction carries over between frames, so low rates still emit. At 10 per second
            // and steps of 0.016, each adds 0.16; the seventh reaches 1.12, emits one and keeps
            // 0.12.
            _emitRemainder += _settings.rateOverTime * step;
            int count = static_cast<int>(std::floor(_emitRemainder));
            _emitRemainder -= static_cast<float>(count);
            Emit(count);
            _time += step;
            remaining -= step;
            if (_time >= _settings.duration) {
                if (_settings.looping) {
                    _time = 0.0f;
                    Emit(_settings.burstCount);
                } else {
                    _emitting = false;
                }
            }
            // With a duration of 0 the step is 0 and remaining never shrinks, so a looping system
            // would spin here forever.
            if (step <= 0.0f) break;
        }
    }
    // A finished one-shot stops playing once its last particle has died.
    if (!_emitting && _ages.empty()) _playing = false;
}

} // namespace Engine
