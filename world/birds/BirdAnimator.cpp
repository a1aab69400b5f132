/*
 * Plays a bird's animations on its controller and answers the messages its clips send. Requests by
 * name, by enum or from the random pool all end in PlayAnimation, which either jumps into a state
 * or sets a trigger and waits for it over several frames. SetupAnimator has to run before the
 * first of them, since it fills the hash table that PlayAnimation reads. Eye and sound requests go
 * on to the blinking component and the audio agent, and the bird does without either when it is
 * absent.
 */
#include "world/birds/BirdAnimator.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneRegistry.h"
#include "shared/extensions/ListExtensions.h"
#include "world/birds/BirdAudioAgent.h"
#include "world/birds/Blinking.h"

namespace Quillmere {

namespace {
constexpr float EyeSeconds = 0.15f;

float VolumeArgument(std::string_view argument) {
    // from_chars leaves this value alone when the text does not begin with a number, so an empty
    // argument plays at 1.0 and "0.5" at half of that.
    float volume = 1.0f;
    std::from_chars(argument.data(), argument.data() + argument.size(), volume);
    return volume;
}
} // namespace

void BirdAnimator::Awake() {
    _blinking = GetSceneObject().GetComponentInChildren<Blinking>(true);
    RegisterMessage("NewRandomAnimation", [this](std::string_view) { NewRandomAnimation(); });
    RegisterMessage("PlayAnimationByEnum", [this](std::string_view name) {
        // A name outside the table is ignored, and the running animation goes on.
        if (auto animation = ParseBirdAnimation(name)) PlayAnimationByEnum(*animation);
    });
    RegisterMessage("CloseEyes", [this](std::string_view) { CloseEyes(); });
    RegisterMessage("OpenEyes", [this](std::string_view) { OpenEyes(); });
    const std::pair<const char*, AudioBirdClips> sounds[] = {
        {"PlayUniqueBirdSound", AudioBirdClips::Calls},
        {"PlaySound_Feathers", AudioBirdClips::Feathers},
        {"PlaySound_FeathersQuiet", AudioBirdClips::FeathersQuiet},
        {"PlaySound_WingFlap", AudioBirdClips::WingFlap},
        {"PlaySound_QuietWingFlap", AudioBirdClips::WingFlapQuiet},
        {"PlaySound_Eat", AudioBirdClips::Eat}};
    for (const auto& [message, clip] : sounds) {
        // The clip type is copied into the handler because the handler outlives both the loop
        // variable and the local table.
        RegisterMessage(message, [this, clip = clip](std::string_view volume) {
            PlayBirdAudioClip(VolumeArgument(volume), clip);
        });
    }
}

void BirdAnimator::SetupAnimator(const BirdData& data) {
    AnimatorBase::SetupAnimator(data);
    for (std::size_t i = 0; i < BirdAnimationNames.size(); ++i)
        _animLookup[static_cast<BirdAnimation>(i)] = Engine::Animator::StringToHash(BirdAnimationNames[i]);
}

void BirdAnimator::SetLoopingRandomAnimations(BirdAnimationState state) {
    const auto& pools = AnimationData::RandomAnimationPools();
    // A state without a pool gets an empty one, which makes PlayRandomAnimation fall back to
    // IdleLong.
    const auto pool = pools.find(state);
    SetLoopingRandomAnimations(pool == pools.end() ? std::vector<std::string>{} : pool->second);
}

void BirdAnimator::SetLoopingRandomAnimations(std::vector<std::string> pool) {
    // Only the choice for later picks changes here; the animation now playing is not interrupted.
    _randomAnimationPool = std::move(pool);
    std::string names;
    for (const std::string& name : _randomAnimationPool)
        names += (names.empty() ? "" : ",") + name;
    Engine::Log::Info(names);
}

Engine::Routine BirdAnimator::PlayRandomAnimation(float offSet) {
    BirdAnimation animation = BirdAnimation::IdleLong;
    if (!_randomAnimationPool.empty()) {
        animation = ParseBirdAnimation(Tarnwick::Extensions::ListExtensions::RandomItem(_randomAnimationPool))
                        .value_or(BirdAnimation::IdleLong);
    }
    // Decided after the pick so that it overrides whatever the pool gave.
    if (IsSleeping) animation = BirdAnimation::SleepIn;
    co_await PlayAnimation(static_cast<int>(animation), offSet);
}

Engine::Routine BirdAnimator::PlayAnimation(int animationID, float unitOffset) {
    const auto animation = static_cast<BirdAnimation>(animationID);
    const std::string name(BirdAnimationName(animation));
    if (!DoesAnimationExist(animation)) {
        Engine::Log::Warning("Trying to play animation '" + name +
                             "' but it doesn't exist. The playing of the animation was aborted (the "
                             "current animation will continue).");
        co_return;
    }
    const int hash = _animLookup[animation];
    // Offsets within a millionth of zero count as zero and take the trigger path below.
    if (std::abs(unitOffset) > 1e-6f) {
        _animatorComponent->Play(hash, 0, unitOffset);
        _currentAnimation = animation;
        co_return;
    }
    // A trigger no transition takes would otherwise wait for ever and fire much later, out of turn.
    SetAnimationTrigger(hash);
    float waited = 0.0f;
    // The trigger is looked at before the clock, so one taken up in the very last frame still
    // counts. At 0.25 seconds a frame, the loop waits four frames and gives up on the fifth look.
    // After giving up, _currentAnimation keeps its earlier value.
    while (GetAnimationTrigger(hash)) {
        if (waited >= TriggerTimeout) {
            ClearAnimationTrigger(hash);
            Engine::Log::Warning("The animation '" + name + "' was not taken up within a second on " +
                                 GetSceneObject().GetName() + "; it is dropped");
            co_return;
        }
        co_await Engine::NextFrame{};
        waited += Engine::Time::deltaTime();
    }
    _currentAnimation = animation;
}

void BirdAnimator::PlayAnimationByEnum(BirdAnimation animation) {
    // Returns before the trigger is taken up, so CurrentAnimation may still give the previous
    // animation right after this call.
    StartRoutine(PlayAnimation(static_cast<int>(animation), 0.0f));
}

void BirdAnimator::NewRandomAnimation() {
    if (Engine::SceneRegistry::Instance().GetActiveScene().GetName() == "ModelCaptureScene") return;
    StartRoutine(PlayRandomAnimation(0.0f));
}

bool BirdAnimator::DoesAnimationExist(BirdAnimation animation) const {
    return _animatorComponent && _animatorComponent->HasClip(BirdAnimationName(animation));
}

float BirdAnimator::GetAnimationLength(BirdAnimation animation) const {
    return _animatorComponent ? _animatorComponent->GetClipLength(BirdAnimationName(animation)) : 0.0f;
}

void BirdAnimator::CloseEyes() {
    if (!_blinking) {
        Engine::Log::Warning("Blinking component not found on bird");
        return;
    }
    _blinking->CloseEyes(EyeSeconds);
}

void BirdAnimator::OpenEyes() {
    if (!_blinking) {
        Engine::Log::Warning("Blinking component not found on bird");
        return;
    }
    _blinking->OpenEyes(EyeSeconds);
}

void BirdAnimator::PlayBirdAudioClip(float forceVolume, AudioBirdClips clipType) {
    if (!_audioAgent) return;
    _audioAgent->PlayBirdClip(clipType, std::make_shared<AudioParameters>(
                                            AudioParameters{{"forceVolume", forceVolume}, {"delay", 0.0f}}));
}

} // namespace Quillmere
