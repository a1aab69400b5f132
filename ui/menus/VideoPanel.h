#pragma once
// The rewarded-video offer at the top of the cash shop: its fixed reward, item by item, and the watch
// button, which rests for two hours after a watched video while a timer shows the time left. The state
// follows the saved time stamp and the game clock every frame.

#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class PackItem;
class PlayerManager;
class VideoAdManager;

class VideoPanel : public Engine::Component {
public:
    static constexpr const char* ItemPanelPath = "ItemPanel";
    static constexpr const char* TimeRemainingPath = "PackImage/TimeRemaining";
    static constexpr const char* TimeRemainingTextPath = "PackImage/TimeRemaining/Text";
    static constexpr const char* ButtonPath = "Button";

    // From the template "UI/VideoPanel".
    class Factory : public Engine::PlaceholderFactory<VideoPanel> {
    public:
        // Under `parent`, keeping its local layout.
        VideoPanel* Create(Engine::Transform& parent);
    };

    void Initialise(AssetManager& assetManager, PlayerManager& playerManager, VideoAdManager& videoAdManager);

    // The watch button's action: a video watched to its end grants the reward and starts the rest.
    void PlayVideo();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    AssetManager* _assetManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    VideoAdManager* _videoAdManager = nullptr;
    std::vector<Engine::Handle<PackItem>> _packItems;
    Engine::SceneObject* _timeRemaining = nullptr;
    Engine::Text* _timeRemainingText = nullptr;
    Engine::Button* _button = nullptr;
    Engine::Subscription _watchTap;
};

} // namespace Quillmere
