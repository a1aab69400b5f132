#pragma once
// Port: implemented by MainSceneWorld (ui/framework); test double: SceneDoubles (GameManagerTest).
// What the main scene's start needs of the world layer and the player's settings: the stored AR-mode
// choice, the tree built on the virtual floor and the AR tracking session.

namespace Quillmere {

class IMainSceneWorld {
public:
    virtual ~IMainSceneWorld() = default;
    virtual bool EnableARMode() const = 0; // SettingsManager::EnableARMode
    virtual void LaunchStartTree() = 0;    // GameTreeManager::LaunchStartTree
    // The scene's AR tracking session component.
    virtual void SetARSessionEnabled(bool enabled) = 0;
};

} // namespace Quillmere
