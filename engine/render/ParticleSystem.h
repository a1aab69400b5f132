#pragma once
// A particle system component: while playing it emits particles (a burst at the start of each cycle
// and a steady rate), each living for the start lifetime; a cycle lasts the duration and repeats when
// looping. Stopping ends the emission and, when asked, clears the live particles at once; otherwise
// they live out their lifetime, so IsAlive turns false once all particles have died. Simulated by the
// scaled frame time in Update. Child systems follow Play, Stop and Clear unless told otherwise.
// The headless picture does not draw particles.

#include <vector>

#include "engine/scene/Component.h"

namespace Engine {

enum class ParticleStopBehaviour { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    struct Settings {
        float duration = 5.0f; // seconds per cycle
        bool looping = true;
        float startLifetime = 5.0f; // seconds
        float rateOverTime = 10.0f; // particles per second
        int burstCount = 0;         // particles at the start of each cycle
        int maxParticles = 1000;
        bool playOnAwake = true;
    };

    const Settings& GetSettings() const { return _settings; }
    void SetSettings(const Settings& settings) { _settings = settings; }

    // Playback. Play restarts a stopped system from the start of its cycle and leaves a playing one be.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleStopBehaviour behaviour = ParticleStopBehaviour::StopEmitting);
    void Clear(bool withChildren = true);

    // State. Playing: emitting, or stopped (or a finished one-shot cycle) while particles still live.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    bool IsAlive(bool withChildren = true) const;
    int GetParticleCount() const { return static_cast<int>(_ages.size()); }
    float GetTime() const { return _time; } // seconds into the current cycle

    // Moves the system on by dt seconds (Update does it with the frame time).
    void Simulate(float dt);

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    template <class Action> void ForChildren(bool withChildren, Action action);
    void Emit(int count);

    Settings _settings;
    std::vector<float> _ages; // seconds lived by each particle
    float _time = 0.0f;
    float _emitRemainder = 0.0f;
    bool _playing = false;
    bool _emitting = false;
    bool _burstDue = false;
    bool _started = false;
};

} // namespace Engine
