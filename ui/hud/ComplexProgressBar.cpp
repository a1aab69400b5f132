/*
 * Spreads one value, or a pair of counts, over a row of images and animates them. The parts and
 * their resting positions are gathered once, on Awake or on first use, into two vectors that share
 * an index; the filling and the animations work from these. PunchStars runs a sequence that starts
 * one overlapping Punch per part and may end in a Spin, chosen from the value SetFill last kept.
 */
#include "ui/hud/ComplexProgressBar.h"

#include <algorithm>
#include <cmath>

#include "core/services/AudioManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ChildReference.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shared/extensions/Easing.h"
#include "ui/hud/UITween.h"

namespace Quillmere {
namespace {

Engine::RectTransform& RectOf(Engine::Image& image) {
    return Engine::RectTransform::Ensure(image.GetSceneObject());
}

} // namespace

// An inactive object cuts off its whole subtree. The order of the visit becomes the part index.
void ComplexProgressBar::CollectImages(Engine::SceneObject& object,
                                       std::vector<Engine::Handle<Engine::Image>>& images) {
    if (!object.IsActiveSelf()) return;
    for (Engine::Image* image : object.GetComponents<Engine::Image>())
        images.emplace_back(image);
    for (std::size_t i = 0; i < object.GetChildCount(); ++i)
        CollectImages(*object.GetChild(i), images);
}

void ComplexProgressBar::OnCreated() {
    if (_created) return;
    _created = true;
    Engine::SceneObject* parent =
        ProgressBarImagesParent.empty()
            ? &GetSceneObject()
            : Engine::ChildReference::Resolve(GetSceneObject(), ProgressBarImagesParent,
                                              "ComplexProgressBar.ProgressBarImagesParent");
    // The created flag is already set, so a parent that is not found is not looked up again and
    // the bar stays without parts.
    if (!parent) return;
    CollectImages(*parent, _progressBarParts);
    for (const auto& part : _progressBarParts)
        _startPositions.push_back(RectOf(*part).GetAnchoredPosition());
}

void ComplexProgressBar::EnsureCreated() {
    if (!_created) OnCreated();
}

// Destroyed images are left out, so a position in this list can differ from the part index used
// elsewhere.
std::vector<Engine::Image*> ComplexProgressBar::Parts() {
    EnsureCreated();
    std::vector<Engine::Image*> parts;
    for (const auto& part : _progressBarParts) {
        if (part) parts.push_back(part.Get());
    }
    return parts;
}

void ComplexProgressBar::SetFill(float t) {
    EnsureCreated();
    t = std::clamp(t, 0.0f, 1.0f);
    const std::size_t n = _progressBarParts.size();
    // An empty bar would divide by zero; the value is still kept below.
    if (n > 0) {
        const float w = 1.0f / static_cast<float>(n);
        // With 5 parts and t = 0.5, w is 0.2, k is 2 and r is 0.5: two full, the third half full,
        // two empty. At t = 1, k equals n and every part is full.
        const auto k = static_cast<std::size_t>(t / w);
        const float r = (t - w * static_cast<float>(k)) / w;
        for (std::size_t i = 0; i < n; ++i) {
            if (Engine::Image* part = _progressBarParts[i].Get())
                part->SetFillAmount(i < k ? 1.0f : i == k ? r : 0.0f);
        }
    }
    _fill = t;
}

// With 5 parts, fill 2, max 2 and progress 0.3, parts 0 and 1 are full, part 2 is lit at 0.3, part
// 3 is lit but empty and part 4 is hidden. _fill is left alone.
void ComplexProgressBar::SetDiscreteFill(int fill, int max, float currentProgress) {
    EnsureCreated();
    for (std::size_t index = 0; index < _progressBarParts.size(); ++index) {
        Engine::Image* part = _progressBarParts[index].Get();
        if (!part) continue;
        const auto i = static_cast<int>(index);
        part->SetFillAmount(0.0f);
        part->SetColour(lightColor);
        if (i < fill)
            part->SetFillAmount(1.0f);
        else
            part->SetColour(i < fill + max ? lightColor : invisible);
        if (i == fill) part->SetFillAmount(currentProgress);
    }
}

void ComplexProgressBar::SetPartsImages(std::shared_ptr<const Engine::Sprite> sprite) {
    for (Engine::Image* part : Parts())
        part->SetSprite(sprite);
}

// Cutting a punch midway leaves no lasting offset, because each new one starts from the stored
// position and scale 1.
void ComplexProgressBar::PunchStars(bool withSpin) {
    EnsureCreated();
    StopAllRoutines();
    StartRoutine(PunchSequence(withSpin));
}

Engine::Routine ComplexProgressBar::PunchSequence(bool withSpin) {
    const std::size_t n = _progressBarParts.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (_audioManager) _audioManager->PlayAudioClipOneShot("SFX/Star", AudioGlobalClipTypes::SFX);
        // Not awaited, so with the default times a part starts every 0.1 s while earlier ones are
        // still in their 0.5 s punch.
        StartRoutine(Punch(i));
        co_await Engine::WaitForSeconds{StarPunchInteval};
    }
    // Rounds up so that a partly filled part counts as lit: 0.5 of 5 parts gives 3, and index 2
    // spins. With nothing lit there is no spin.
    const auto lit = static_cast<std::size_t>(std::ceil(_fill * static_cast<float>(n)));
    if (withSpin && lit >= 1) co_await Spin(lit - 1);
}

Engine::Routine ComplexProgressBar::Punch(std::size_t index) {
    const Engine::Handle<Engine::Image> part = _progressBarParts[index];
    const Engine::Vec2 start = _startPositions[index];
    const Engine::Vec2 top{start.x, start.y + StarPunchAmount};
    const float half = StarPunchDuration / 2.0f;
    Engine::Vec2 at = start;
    // Tracks the position even if the image has been destroyed, so the second half still has a
    // start.
    auto pose = [&](float scale, Engine::Vec2 position) {
        at = position;
        if (!part) return;
        RectOf(*part).SetLocalScale({scale, scale, scale});
        RectOf(*part).SetAnchoredPosition(position);
    };
    co_await UITween::Run(half, &Easing::Cubic::Out, [&](float k) {
        pose(UITween::Blend(1.0f, StarPunchScale, k), UITween::Blend(start, top, k));
    });
    // The way down begins where the rise really ended.
    const Engine::Vec2 from = at;
    co_await UITween::Run(half, &Easing::Bounce::Out, [&](float k) {
        pose(UITween::Blend(StarPunchScale, 1.0f, k), UITween::Blend(from, start, k));
    });
}

// Turns only the rotation, so it can overlap the last punch, which sets scale and position. The
// default 2160 degrees are six whole turns, which leave the part upright.
Engine::Routine ComplexProgressBar::Spin(std::size_t index) {
    const Engine::Handle<Engine::Image> part = _progressBarParts[index];
    co_await UITween::Run(StarSpinDuratin, &Easing::Circular::Out, [&](float k) {
        if (part) RectOf(*part).SetLocalEulerAngles({0.0f, 0.0f, UITween::Blend(0.0f, StarSpinDegrees, k)});
    });
}

} // namespace Quillmere
