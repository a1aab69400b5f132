/*
 * Collects four parallel lists of slot images when the timer is created and then drives them by
 * slot index. SetHappinessImages decides which slots are visible and requests their sprites, which
 * arrive later through the asset manager given to Initialize; SetHappinessStepComplete then marks
 * a single slot. The lists hold handles, so a callback can test whether its icon is still there.
 */
#include "ui/effects/PinnableTimer.h"

#include "core/content/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "shared/extensions/GraphicExtensions.h"

namespace Quillmere {

namespace {

// The image of each child of the named child, in child order; only the active ones when asked.
std::vector<Engine::Handle<Engine::Image>> SlotImages(Engine::SceneObject& root, const char* path,
                                                      bool activeOnly) {
    std::vector<Engine::Handle<Engine::Image>> images;
    Engine::SceneObject* row = root.FindChild(path);
    if (!row) {
        Engine::Log::Error(root.GetName() + " has no \"" + path + "\"");
        return images;
    }
    for (std::size_t i = 0; i < row->GetChildCount(); ++i) {
        Engine::SceneObject* child = row->GetChild(i);
        // Skipped children, inactive or without an image, close up the numbering. Inactive step
        // icons therefore belong at the end of the row: were child 1 inactive, child 2 would
        // become step slot 1 but stay slot 2 in the other rows.
        if (activeOnly && !child->IsActiveSelf()) continue;
        if (auto* image = child->GetComponent<Engine::Image>()) images.emplace_back(image);
    }
    return images;
}

void SetObjectActive(Engine::Image* image, bool active) {
    if (image) image->GetSceneObject().SetActive(active);
}

} // namespace

void PinnableTimer::Initialize(AssetManager& assetManager) {
    _assetManager = &assetManager;
}

void PinnableTimer::OnCreated() {
    PinnableText::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    // Read once, while the template's active states still stand; switching slots off later does
    // not change SlotCount.
    _cooldownTimerImages = SlotImages(self, CooldownTimerPath, true);
    _successImages = SlotImages(self, SuccessImagesPath, false);
    _failedImages = SlotImages(self, FailImagesPath, false);
    _backingImages = SlotImages(self, BackingPath, false);
}

void PinnableTimer::OnFrame() {
    PinnableText::OnFrame();
    if (_timerUpdate) _timerUpdate(*this);
}

PinnableTimer* PinnableTimer::SetImageUpdate(TimerAction update) {
    _timerUpdate = std::move(update);
    return this;
}

Engine::Image* PinnableTimer::At(const Images& images, std::size_t slot) {
    return slot < images.size() ? images[slot].Get() : nullptr;
}

Engine::Image* PinnableTimer::StepIcon(std::size_t slot) const {
    return At(_cooldownTimerImages, slot);
}

Engine::Image* PinnableTimer::SuccessImage(std::size_t slot) const {
    return At(_successImages, slot);
}

Engine::Image* PinnableTimer::FailedImage(std::size_t slot) const {
    return At(_failedImages, slot);
}

Engine::Image* PinnableTimer::BackingImage(std::size_t slot) const {
    return At(_backingImages, slot);
}

void PinnableTimer::SetHappinessImages(const std::vector<std::string>& items) {
    EnsureCreated();
    for (std::size_t slot = 0; slot < _cooldownTimerImages.size(); ++slot) {
        // With 3 slots and 2 items, slots 0 and 1 are on and slot 2 is off; with 5 items the last
        // two are ignored.
        const bool shown = slot < items.size();
        for (Engine::Image* image :
             {StepIcon(slot), SuccessImage(slot), FailedImage(slot), BackingImage(slot)})
            SetObjectActive(image, shown);
        // Without Initialize the slots still switch on and off, but no sprite is requested.
        if (!shown || !_assetManager) continue;
        _assetManager->GetSpriteByIDAsync(
            items[slot], [icon = _cooldownTimerImages[slot]](std::shared_ptr<const Engine::Sprite> sprite) {
                // A sprite for an icon that has gone is dropped.
                if (sprite && icon) icon->SetSprite(std::move(sprite));
            });
    }
}

void PinnableTimer::SetHappinessStepComplete(bool successful, int happinessStep) {
    EnsureCreated();
    const auto slot = static_cast<std::size_t>(happinessStep);
    // The sign is tested first because a negative step cast to size_t becomes a huge index.
    Engine::Image* icon = happinessStep >= 0 ? StepIcon(slot) : nullptr;
    if (!icon) {
        Engine::Log::Warning("A stay timer has no step slot " + std::to_string(happinessStep));
        return;
    }
    GraphicExtensions::SetAlpha(*icon, 1.0f);
    // This enables the image component only; its object's active state belongs to
    // SetHappinessImages. Setting both marks lets a second call reverse the result.
    if (Engine::Image* tick = SuccessImage(slot)) tick->SetEnabled(successful);
    if (Engine::Image* cross = FailedImage(slot)) cross->SetEnabled(!successful);
}

} // namespace Quillmere
