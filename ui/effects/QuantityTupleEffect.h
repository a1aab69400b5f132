#pragma once
// An item widget that flies: it starts at a spawn point (a world object seen by the main camera, or an
// element of another canvas) on the overlay canvas of the reward effects, and runs timed steps that
// overlap (fade, rise, scale, fly to a target, destroy), each returning the effect so that they chain.

#include <optional>

#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "ui/effects/QuantityTupleUI.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class QuantityTupleEffect : public QuantityTupleUI {
public:
    static constexpr const char* BonusPath = "Bonus";
    static constexpr const char* BonusTextPath = "Bonus/Text";
    static constexpr const char* BonusImagePath = "Bonus/Image";

    // From the template "ItemEffect", under the parent keeping the template's local placement.
    class Factory : public Engine::PlaceholderFactory<QuantityTupleEffect> {
    public:
        QuantityTupleEffect* Create(Engine::Transform& parent, Engine::Transform& spawn,
                                    const QuantityTuple& tuple);
        QuantityTupleEffect* Create(Engine::Transform& parent, Engine::Transform& spawn,
                                    const QuantityTuple& tuple, int denominator);
    };

    // Where the effect starts; it is placed there at once.
    void SetSpawn(Engine::Transform& spawn);
    // The spawn in the effect canvas's screen pixels: a world spawn projected anew at every call (it
    // follows its object as the camera moves), a UI spawn worked out once and kept. A spawn that has
    // gone answers where it was last seen.
    Engine::Vec2 SpawnPoint();

    // For a bonus above 0, shows "Bonus" with the number and the item's icon; otherwise nothing.
    QuantityTupleEffect* ShowBonus(int bonus);
    QuantityTupleEffect* SetMinViewableQuantity(int minimum);

    // Steps: each waits its delay, then shows the icon and count (when the effect has a count) and
    // blends from where it finds the effect, the eased value clamped to [0, 1].
    QuantityTupleEffect* AnimateAlpha(float from, float to, float duration, float delay,
                                      Easing::Function easing);
    // Rises `distance` canvas units from where the step finds it, moving with its spawn.
    QuantityTupleEffect* AnimateUp(float distance, float duration, float delay, Easing::Function easing);
    QuantityTupleEffect* AnimateScale(float from, float to, float duration, float delay,
                                      Easing::Function xEasing, Easing::Function yEasing);
    // To a target rectangle read every frame: its world position (both on overlay canvases), or with
    // `overlay` its screen projection by the main camera. A target that goes leaves its last position
    // as the goal.
    QuantityTupleEffect* AnimateTo(Engine::RectTransform& target, float duration, float delay,
                                   Easing::Function xEasing, Easing::Function yEasing, bool overlay);
    QuantityTupleEffect* AnimateTo(Engine::Vec3 point, float duration, float delay, Easing::Function xEasing,
                                   Easing::Function yEasing);
    QuantityTupleEffect* DestroyAfter(float delay);

    bool BonusShown() const;

protected:
    void OnCreated() override;

private:
    Engine::Routine Wait(float delay);
    void BeginStep();
    Engine::Routine DoAlpha(float from, float to, float duration, float delay, Easing::Function easing);
    Engine::Routine DoUp(float distance, float duration, float delay, Easing::Function easing);
    Engine::Routine DoScale(float from, float to, float duration, float delay, Easing::Function xEasing,
                            Easing::Function yEasing);
    Engine::Routine DoMove(Engine::Handle<Engine::SceneObject> target, bool overlay, Engine::Vec3 point,
                           float duration, float delay, Easing::Function xEasing, Easing::Function yEasing);
    Engine::Routine DoDestroy(float delay);

    Engine::Canvas* _canvas = nullptr;
    Engine::Handle<Engine::SceneObject> _spawn;
    bool _spawnIsRect = false;
    Engine::Handle<Engine::Canvas> _spawnCanvas;
    std::optional<Engine::Vec2> _spawnCanvasPosition; // a UI spawn's point, kept once worked out
    Engine::Vec2 _lastSpawnPoint;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::SceneObject* _bonus = nullptr;
    Engine::Text* _bonusText = nullptr;
    Engine::Image* _bonusImage = nullptr;
};

} // namespace Quillmere
