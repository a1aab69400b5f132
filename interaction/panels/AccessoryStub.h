#pragma once
// One accessory cell of the customisation panel: the accessory's icon (its outline while the player has
// not unlocked it) on a background that lights up while the dressed bird wears it. A tap on an unlocked
// cell raises OnTapped; a locked cell ignores taps.

#include <string>

#include "core/data/GuestContentData.h"
#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class PlayerManager;

class AccessoryStub : public Engine::Component {
public:
    static constexpr const char* IconPath = "Icon";
    static constexpr const char* OutlineSuffix = "_outline";

    // From the template "UI/Accessory".
    class Factory : public Engine::PlaceholderFactory<AccessoryStub> {
    public:
        // A cell under `parent`, keeping its local layout, showing `data`.
        AccessoryStub* Create(Engine::Transform& parent, const AccessoryData& data);
    };

    Engine::Colour HighlightColor{1.0f, 1.0f, 1.0f, 1.0f}; // set by the template

    void Initialise(AssetManager& assetManager, PlayerManager& playerManager);

    // Content: the icon is loaded asynchronously into "Icon".
    void SetAccessory(const AccessoryData& data);
    const AccessoryData& Data() const { return _data; }
    // The player's unlocked accessories hold Data's id.
    bool Unlocked() const;
    // The sprite id asked for by the last SetAccessory.
    const std::string& IconID() const { return _iconID; }

    // The cell's tap, bound to its button.
    void OnTap();
    // The background takes HighlightColor, or its colour at creation.
    void Highlight(bool highlight);

    // Raised with the cell on a tap while it is unlocked.
    Engine::Event<AccessoryStub&> OnTapped;

protected:
    void Awake() override { EnsureCreated(); }

private:
    void EnsureCreated();

    AssetManager* _assetManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    AccessoryData _data;
    std::string _iconID;
    Engine::Image* _background = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Colour _unhighlightColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Subscription _tap;
    bool _created = false;
};

} // namespace Quillmere
