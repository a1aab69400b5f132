#pragma once
// One of the player's current tasks in the task menu: title, description, progress, the task's icon and
// its rewards, one reward icon ("TaskItemStub") each, as many as the template holds. A complete task's
// reward box lights up and becomes a button; the claim pays the rewards with flights to the HUD and fades
// the row out, after which the menu replaces it.

#include <memory>
#include <string>
#include <vector>

#include "core/data/TaskData.h"
#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class EffectsManager;
class PlayerManager;

class TaskStub : public Engine::Component {
public:
    static constexpr const char* TitlePath = "Title";
    static constexpr const char* DescPath = "Desc";
    static constexpr const char* QuantityPath = "Quantity";
    static constexpr const char* ClaimTextPath = "ClaimText";
    static constexpr const char* TaskIconPath = "TaskIcon";
    static constexpr const char* CompleteTickPath = "TaskIcon/CompleteTick";
    static constexpr const char* BorderPath = "Border";
    static constexpr const char* ProgressPath = "ProgressBar/Progress";
    static constexpr const char* RewardContainerShadowPath = "RewardContainerShadow";
    static constexpr const char* RewardContainerPath = "RewardContainer";
    static constexpr const char* RewardIconName = "TaskItemStub"; // each child of the reward box so named
    static constexpr const char* TaskIconPrefix = "_I_icon_";
    static constexpr float FadeDuration = 1.0f; // seconds

    // From the template "TaskStub".
    class Factory : public Engine::PlaceholderFactory<TaskStub> {
    public:
        // A row under `parent` keeping its local placement, named by the task's id and filled with it.
        TaskStub* Create(Engine::Transform& parent, const TaskData& task);
    };

    // Editor-set colours.
    Engine::Colour completeBorder{218.0f / 255.0f, 151.0f / 255.0f, 73.0f / 255.0f, 1.0f};
    Engine::Colour completeContainer{218.0f / 255.0f, 151.0f / 255.0f, 73.0f / 255.0f, 1.0f};
    Engine::Colour completeReward{245.0f / 255.0f, 226.0f / 255.0f, 116.0f / 255.0f, 1.0f};
    Engine::Colour incompleteBorder{182.0f / 255.0f, 198.0f / 255.0f, 107.0f / 255.0f, 1.0f};
    Engine::Colour incompleteContainer{222.0f / 255.0f, 226.0f / 255.0f, 178.0f / 255.0f, 1.0f};
    Engine::Colour incompleteReward{198.0f / 255.0f, 206.0f / 255.0f, 155.0f / 255.0f, 1.0f};

    void Initialise(AssetManager& assetManager, EffectsManager& effectsManager, PlayerManager& playerManager);

    // Shows the task (a copy is kept).
    void SetElements(const TaskData& task);
    // The reward box's button. Ignored while fading in or once claimed: pays each reward with a flight
    // 0.25 s after the one before, starts the fade-out and raises OnClaimReward.
    void ClaimButtonPress();
    // Fades the row in over a second; it cannot be claimed meanwhile.
    void DoFadeIn();

    const TaskData& taskData() const { return *_taskData; }
    bool RewardClaimed() const { return _rewardClaimed; }
    bool InTransition() const { return _inTransition; }

    // Raised with the task's guid by the claim.
    Engine::Event<const std::string&> OnClaimReward;
    // Raised with the task's guid when the fade-out ends; both events then lose their subscribers.
    Engine::Event<const std::string&> OnTaskRemoved;

protected:
    void Awake() override { EnsureCreated(); }

private:
    struct RewardIcon {
        Engine::SceneObject* object = nullptr;
        Engine::Handle<Engine::Image> icon;
        Engine::Image* backing = nullptr; // "BottomMask/Image"
        Engine::Handle<Engine::Text> quantity;
    };
    void EnsureCreated();
    Engine::Routine FadeIn();
    Engine::Routine FadeOut();

    AssetManager* _assetManager = nullptr;
    EffectsManager* _effectsManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    std::unique_ptr<TaskData> _taskData = std::make_unique<TaskData>();
    Engine::Text* _title = nullptr;
    Engine::Text* _desc = nullptr;
    Engine::Text* _quantity = nullptr;
    Engine::SceneObject* _claimText = nullptr;
    Engine::Handle<Engine::Image> _taskIcon;
    Engine::SceneObject* _completeTick = nullptr;
    Engine::Image* _border = nullptr;
    Engine::Image* _progress = nullptr;
    Engine::SceneObject* _rewardContainerShadow = nullptr;
    Engine::SceneObject* _rewardContainer = nullptr;
    Engine::Image* _rewardContainerImage = nullptr;
    Engine::Button* _claimButton = nullptr;
    std::vector<RewardIcon> _rewardIcons;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    Engine::Subscription _claim;
    bool _rewardClaimed = false;
    bool _inTransition = false;
    bool _created = false;
};

} // namespace Quillmere
