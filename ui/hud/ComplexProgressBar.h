#pragma once
// A value from 0 to 1 shown on a row of separate filled images (the parts, typically five stars): the
// parts before the value are full, the part where it falls holds the remainder, the rest are empty. It
// can be filled by counts instead, give every part one sprite, and punch its parts one after another
// with a sound, ending with a spin of the last lit part.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class SceneObject;
class Sprite;
} // namespace Engine

namespace Quillmere {

class AudioManager;

class ComplexProgressBar : public Engine::Component {
public:
    // Editor-set. The parts are the images of this object (a child path below the bar; empty for the
    // bar itself) and of its descendants that are active when the bar is created, in hierarchy order.
    std::string ProgressBarImagesParent;
    float StarPunchAmount = 25.0f;  // canvas units up
    float StarPunchDuration = 0.5f; // seconds, up and back
    float StarPunchInteval = 0.1f;  // seconds between two parts' starts
    float StarPunchScale = 2.0f;
    float StarSpinDegrees = 2160.0f;
    float StarSpinDuratin = 1.0f; // seconds
    Engine::Colour lightColor = Engine::Colour::White();
    Engine::Colour invisible = Engine::Colour::Clear();

    // Injected.
    void Initialise(AudioManager& audioManager) { _audioManager = &audioManager; }

    // Filling. SetFill clamps t to 0..1 and keeps it as Fill.
    void SetFill(float t);
    float Fill() const { return _fill; }
    // `fill` parts full, the next one at `currentProgress`, parts up to fill + max - 1 lit, the rest hidden.
    virtual void SetDiscreteFill(int fill, int max, float currentProgress);
    virtual void SetPartsImages(std::shared_ptr<const Engine::Sprite> sprite);
    // The live part images, in order.
    std::vector<Engine::Image*> Parts();

    // Cuts every running animation of the bar, then punches each part in turn with "SFX/Star"; with
    // `withSpin`, the last lit part spins once every part has started.
    void PunchStars(bool withSpin);

protected:
    void Awake() override { OnCreated(); }
    // Collects the parts and their start positions.
    virtual void OnCreated();
    bool IsCreated() const { return _created; }
    // The images of `object` and of its active descendants, depth-first in index order.
    static void CollectImages(Engine::SceneObject& object,
                              std::vector<Engine::Handle<Engine::Image>>& images);

private:
    Engine::Routine PunchSequence(bool withSpin);
    Engine::Routine Punch(std::size_t part);
    Engine::Routine Spin(std::size_t part);
    void EnsureCreated();

    float _fill = 0.0f;
    bool _created = false;
    std::vector<Engine::Handle<Engine::Image>> _progressBarParts;
    std::vector<Engine::Vec2> _startPositions; // anchored, at creation
    AudioManager* _audioManager = nullptr;
};

} // namespace Quillmere
