#pragma once
// A pinned text with a row of step icons for a guest's or a plant's stay: one icon per step slot, with a
// tick or a cross once the step is done. The template's children "CooldownTimer", "SuccessImages",
// "FailImages" and "Backing" hold one image per slot, in the same order.

#include <string>
#include <vector>

#include "core/content/AssetManager.h"
#include "engine/base/Handle.h"
#include "ui/effects/PinnableText.h"

namespace Quillmere {

class PinnableTimer : public PinnableText {
public:
    using TimerAction = std::function<void(PinnableTimer&)>;
    static constexpr const char* CooldownTimerPath = "CooldownTimer";
    static constexpr const char* SuccessImagesPath = "SuccessImages";
    static constexpr const char* FailImagesPath = "FailImages";
    static constexpr const char* BackingPath = "Backing";

    // From the template "ImageTimer".
    class Factory : public Engine::PlaceholderFactory<PinnableTimer> {};

    void Initialize(AssetManager& assetManager);

    // Runs every frame after the base's update action.
    PinnableTimer* SetImageUpdate(TimerAction update);
    // Slot i shows items[i]'s icon (its four images on) while i is below the number of items; the
    // other slots are switched off.
    void SetHappinessImages(const std::vector<std::string>& items);
    // The slot's icon becomes opaque with its tick (successful) or its cross.
    void SetHappinessStepComplete(bool successful, int happinessStep);

    // Kept for the owner; the timer does not read them.
    std::vector<bool> CompletedSteps;
    int CurrentHappinessStep = 0;
    float FillAmount = 0.0f;

    std::size_t SlotCount() const { return _cooldownTimerImages.size(); }
    Engine::Image* StepIcon(std::size_t slot) const;
    Engine::Image* SuccessImage(std::size_t slot) const;
    Engine::Image* FailedImage(std::size_t slot) const;
    Engine::Image* BackingImage(std::size_t slot) const;

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    using Images = std::vector<Engine::Handle<Engine::Image>>;
    static Engine::Image* At(const Images& images, std::size_t slot);

    Images _cooldownTimerImages, _successImages, _failedImages, _backingImages;
    TimerAction _timerUpdate;
    AssetManager* _assetManager = nullptr;
};

} // namespace Quillmere
