#pragma once
// On the capture rig: lets the developer loop one of the subject's animation clips or freeze the model
// at a moment of it, sets the game's time scale every frame, and holds the green-screen colour the
// pictures are keyed on. Nothing in the scene's code calls the properties; they are for the developer.

#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
}

namespace Quillmere::ModelCapture {

class FileSaver;

class AnimationController : public Engine::Component {
public:
    std::vector<std::string> AnimationClipNames{"None"}; // index 0: no clip
    float TimeScale = 1.0f;

    // Injected.
    void Initialise(FileSaver& fileSaver) { _fileSaver = &fileSaver; }

    // Takes the first animator below, lists its controller's clips and disables it (or, without an
    // animator, this component).
    void SetupAnimator();

    // Developer properties. An index other than 0 loops that clip from its start; 0 stops the animator.
    int AnimationPlayingIndex() const { return _animationIndex; }
    void AnimationPlayingIndex(int index);
    // The clip's normalized time: setting it freezes the model in that pose.
    float FrameLocation() const { return _frameLocation; }
    void FrameLocation(float normalizedTime);
    // True holds the model still; false plays on from FrameLocation, then loops.
    bool ShouldSetFrameLocation() const { return _specificFrame; }
    void ShouldSetFrameLocation(bool specificFrame);
    // Setting it also paints the main camera's background.
    Engine::Colour GreenScreenColor() const { return _greenScreenColor; }
    void GreenScreenColor(Engine::Colour colour);
    Engine::Animator* MainAnimator() const { return _animator.Get(); }

protected:
    void Update() override;

private:
    struct Clip {
        int stateHash = 0;
        float length = 0.0f; // seconds
    };
    Engine::Routine Loop();
    Engine::Routine PlayRestThenLoop();
    Engine::Routine ShowFrame(float normalizedTime);

    Engine::Handle<Engine::Animator> _animator;
    std::vector<Clip> _animationClips{Clip{}}; // index 0: none
    FileSaver* _fileSaver = nullptr;
    int _animationIndex = 0;
    int _clipHash = 0;
    float _frameLocation = 0.0f;
    bool _specificFrame = false;
    Engine::Colour _greenScreenColor{0.0f, 1.0f, 0.0f, 1.0f};
};

} // namespace Quillmere::ModelCapture
