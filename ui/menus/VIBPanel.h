#pragma once
// A card of the guestbook: one species or one VIP guest. A known card shows the bird's picture and name
// and opens its information card; an unknown one is a question mark saying from which level the bird
// can come, and ignores taps. A newcomer's picture fades in with a burst of stars.

#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "shared/extensions/Easing.h"

namespace Engine {
class Button;
class Image;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class AudioManager;
class DataManager;
class LocalisationManager;
class OverlayParticleManager;
class PlayerManager;
class VIPInfoPanel;

class VIBPanel : public Engine::Component {
public:
    static constexpr const char* MainImagePath = "Silhouette/MainImage";
    static constexpr const char* SilhouettePath = "Silhouette";
    static constexpr const char* NamePath = "Name";
    static constexpr const char* BackingPath = "Backing";
    static constexpr const char* ShadowPath = "Shadow";
    static constexpr const char* BorderPath = "Border";
    static constexpr const char* PatternPath = "Backing/Pattern";
    static constexpr const char* BirdPatternSprite = "TiledBacking_Bird";
    static constexpr const char* UnknownPatternSprite = "TiledBacking_QuestionMark";

    // From the template "UI/VIBPanelTemplate".
    class Factory : public Engine::PlaceholderFactory<VIBPanel> {
    public:
        void Initialise(PlayerManager& playerManager, AssetManager& assetManager);
        // A card under `parent`, keeping its local placement, named by the id and filled for the player's
        // level; `index` picks a VIP card's backing colour.
        VIBPanel* Create(Engine::Transform& parent, const std::string& id, int index);

    private:
        PlayerManager* _playerManager = nullptr;
        AssetManager* _assetManager = nullptr;
    };

    float DiscoveryFadeInTime = 2.0f; // seconds
    std::vector<Engine::Colour> _backingColors = {Rgb(240, 190, 169), Rgb(237, 207, 120), Rgb(166, 211, 164)};
    std::vector<Engine::Colour> _vibColors = {Rgb(166, 203, 192), Rgb(129, 177, 165)};
    std::vector<Engine::Colour> _basicColors = {Rgb(181, 195, 116), Rgb(108, 143, 81), Rgb(235, 231, 190)};
    std::vector<Engine::Colour> _unknownColors = {Rgb(188, 194, 149), Rgb(165, 171, 129), Rgb(178, 183, 142),
                                                  Rgb(97, 103, 65)};

    void Initialise(VIPInfoPanel& vipInfoPanel, DataManager& dataManager, PlayerManager& playerManager,
                    LocalisationManager& localisationManager, AudioManager& audioManager,
                    OverlayParticleManager& overlayParticleManager);

    // Filling: `playerLevel` as the player manager gives it (a fraction).
    void SetBirdData(const std::string& id, float playerLevel, AssetManager& assetManager, int index);
    // A known card's tap: the bird card of the species, with the VIP's data on a VIP card.
    void OpenVIPWindow();
    // Stops the card's routines; when its id is among `birdIDs`, fades the picture in and bursts stars.
    void RevealNewlyDiscoveredVIB(const std::vector<std::string>& birdIDs);

    // Routines of the reveal. The fade steps the image's alpha from `from` to `to`.
    static Engine::Routine DoFadeBird(Engine::Image& image, float from, float to, float duration,
                                      Easing::Function easing);
    Engine::Routine DoStarEffect(Engine::Transform& target);

    const std::string& ID() const { return _id; }
    bool IsVIP() const { return _isVIP; }
    bool IsKnown() const { return _known; }
    Engine::Button* VIBButton() const { return _vibButton; }

protected:
    void Awake() override { FindParts(); }

private:
    static Engine::Colour Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
    void FindParts();
    void SetCardColours(Engine::Colour border, Engine::Colour shadow, Engine::Colour backing);

    VIPInfoPanel* _vipInfoPanel = nullptr;
    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    AudioManager* _audioManager = nullptr;
    OverlayParticleManager* _overlayParticleManager = nullptr;
    Engine::Image* _mainVIBImage = nullptr;
    Engine::Image* _silhouetteImage = nullptr;
    Engine::Text* _nameText = nullptr;
    Engine::Image* _backing = nullptr;
    Engine::Image* _shadow = nullptr;
    Engine::Image* _border = nullptr;
    Engine::Image* _pattern = nullptr;
    Engine::Button* _vibButton = nullptr;
    Engine::Subscription _tap;
    std::string _id;
    bool _isVIP = false;
    bool _known = false;
    bool _partsFound = false;
};

} // namespace Quillmere
