#pragma once
// Drives a bird's animator controller by animation name and keeps the looping pool of random
// animations that fits the bird's step. Its clips call back by message: "NewRandomAnimation",
// "PlayAnimationByEnum" (an animation name), "CloseEyes", "OpenEyes" and the sound hooks (a volume
// factor).

#include <map>
#include <string>
#include <vector>

#include "core/data/AnimationData.h"
#include "core/data/BirdData.h"
#include "core/services/AudioTypes.h"
#include "world/birds/BirdAnimation.h"
#include "world/entities/AnimatorBase.h"

namespace Quillmere {

class BirdAudioAgent;
class Blinking;

class BirdAnimator : public AnimatorBase<BirdData> {
public:
    // How long a trigger may wait to be taken up before the animation is given up (seconds).
    static constexpr float TriggerTimeout = 1.0f;

    void SetupAnimator(const BirdData& data) override;
    void SetAudioAgent(BirdAudioAgent* audioAgent) { _audioAgent = audioAgent; }

    // The pool of random animations; an unknown name in it plays IdleLong.
    void SetLoopingRandomAnimations(BirdAnimationState state);
    void SetLoopingRandomAnimations(std::vector<std::string> pool);

    // Playing. Offset 0 sets the animation's trigger and waits until the controller takes it up
    // (giving up after TriggerTimeout, the trigger reset); another offset starts the state at that
    // share of its clip at once. A sleeping bird's random pick is always SleepIn.
    Engine::Routine PlayRandomAnimation(float offSet) override;
    Engine::Routine PlayAnimation(int animationID, float unitOffset) override;
    void PlayAnimationByEnum(BirdAnimation animation);
    void NewRandomAnimation(); // none in the model-capture scene
    bool DoesAnimationExist(BirdAnimation animation) const;
    float GetAnimationLength(BirdAnimation animation) const;             // seconds
    BirdAnimation CurrentAnimation() const { return _currentAnimation; } // the last one taken up
    bool IsSleeping = false;

    // Eyes, through the Blinking among the children.
    void CloseEyes();
    void OpenEyes();

    // Sounds through the audio agent, each at a volume factor.
    void PlayUniqueBirdSound(float forceVolume) { PlayBirdAudioClip(forceVolume, AudioBirdClips::Calls); }
    void PlaySound_Feathers(float forceVolume) { PlayBirdAudioClip(forceVolume, AudioBirdClips::Feathers); }
    void PlaySound_FeathersQuiet(float forceVolume) {
        PlayBirdAudioClip(forceVolume, AudioBirdClips::FeathersQuiet);
    }
    void PlaySound_WingFlap(float forceVolume) { PlayBirdAudioClip(forceVolume, AudioBirdClips::WingFlap); }
    void PlaySound_QuietWingFlap(float forceVolume) {
        PlayBirdAudioClip(forceVolume, AudioBirdClips::WingFlapQuiet);
    }
    void PlaySound_Eat(float forceVolume) { PlayBirdAudioClip(forceVolume, AudioBirdClips::Eat); }
    void PlayBirdAudioClip(float forceVolume, AudioBirdClips clipType);

protected:
    void Awake() override;

private:
    BirdAudioAgent* _audioAgent = nullptr;
    std::map<BirdAnimation, int> _animLookup;
    BirdAnimation _currentAnimation = BirdAnimation::Idle;
    Blinking* _blinking = nullptr;
    std::vector<std::string> _randomAnimationPool;
};

} // namespace Quillmere
