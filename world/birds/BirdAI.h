#pragma once
// Turns a guest's stay events into flights and animation: the flight into the nest while its step is
// still the check-in, to an amenity and back, away at check-out (after which the guest is destroyed),
// and the looping animation pool that fits its step. Flights move the visual child "Animator" only;
// the bird's root stays where the stay puts it, and the visual child lands back on it.

#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Vec3.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "shared/extensions/Easing.h"

namespace Quillmere {

class BirdAnimator;
class BirdAudioAgent;
class BirdEntity;
class FurnitureEntity;
class FurnitureEntityManager;
class GameTreeManager;

class BirdAI : public Engine::Component {
public:
    static constexpr const char* AnimatorPath = "Animator";
    static constexpr const char* AudioAgentPath = "Animator/AudioAgent";
    static constexpr float FurnitureFlightSeconds = 4.0f;

    void Initialise(GameTreeManager& treeManager, FurnitureEntityManager& furnitureManager);

    // Flights, in seconds and world positions. A flight started while another runs lands that one at
    // once first (its end event raised), so only one ever moves the bird. The fly-in starts from where
    // the model is, growing from nothing; the fly-out shrinks it away and destroys the bird at its end.
    void FlyIn(Engine::Vec3 position, float duration);
    void FlyOut(Engine::Vec3 from, Engine::Vec3 to, float duration);
    void FlyBetweenFurniture(Engine::Vec3 startPosition, Engine::Vec3 endPosition, float duration);
    void DestroyBird();

    bool InFlight() const { return _inFlight; }

    Engine::Event<BirdAI&> OnBeginFlight;
    Engine::Event<BirdAI&> OnFlownIn;
    Engine::Event<BirdAI&> OnFlownOut;
    Engine::Event<BirdAI&> OnFlownToFurniture;

protected:
    void Awake() override;
    void Start() override;

private:
    enum class Flight { In, Out, BetweenFurniture };

    void BeginFlight(Flight kind);
    void EndFlight();
    void TurnBackBeforeLanding(float duration);
    Engine::Routine FollowPath(Easing::Function ease, float duration, float lookUntil);
    // The path of `points` at n even parameters i / n (i < n - 1), then its last point.
    static std::vector<Engine::Vec3> Refine(const std::vector<Engine::Vec3>& points, int n);
    void LookAlongPath(float p);
    Engine::Vec3 AwayFromCamera() const;
    Engine::Vec3 TreePosition() const;
    FurnitureEntity* Nest() const;
    std::optional<Engine::Vec3> NestPosition() const;
    void Play(int animation);

    void HandleOnCheckIn();
    void HandleOnSleep();
    void HandleOnWake();
    void HandleOnFeedResult(bool fed);
    void HandleOnAmenityResult(bool visited);
    void HandleOnEndCooldown();
    void HandleOnHurried();
    void HandleOnCheckOut();
    void HandleOnLeavingAmenity();

    GameTreeManager* _treeManager = nullptr;
    FurnitureEntityManager* _furnitureManager = nullptr;
    BirdEntity* _bird = nullptr;
    BirdAnimator* _animator = nullptr;
    BirdAudioAgent* _audioAgent = nullptr;
    std::vector<Engine::Vec3> _path;
    bool _inFlight = false;
    std::optional<Flight> _flight;
    Engine::RoutineId _flightRoutine;
    Engine::Vec3 _destination;                      // of a flight into the nest
    Engine::Vec3 _modelScale = Engine::Vec3::One(); // the visual child's own size, which flights grow to
};

} // namespace Quillmere
