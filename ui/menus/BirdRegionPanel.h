#pragma once
// A region page of birds: a silhouette, an icon, a name and a scientific name per bird. A discovered
// bird shows its icon and names and opens its information card; the others read "Undiscovered". No
// screen creates a page yet.

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class DataManager;
class LocalisationManager;
class OverlayParticleManager;
class PlayerManager;
class VIPInfoPanel;

class BirdRegionPanel : public Engine::Component {
public:
    static constexpr const char* HeadingPath = "Banner/Heading";
    static constexpr const char* ImagePanelPath = "ImagePanel";
    static constexpr const char* NamePanelPath = "TextPanel/NamePanel";
    static constexpr const char* ScientificNamePanelPath = "TextPanel/ScientificNamePanel";
    static constexpr const char* SilhouetteName = "Silhouette";
    static constexpr const char* IconName = "Icon";

    // From the template "UI/BirdRegionPanelTemplate".
    class Factory : public Engine::PlaceholderFactory<BirdRegionPanel> {};

    float DiscoveryFadeInTime = 2.0f; // seconds

    void Initialise(VIPInfoPanel& vipInfoPanel, DataManager& dataManager, PlayerManager& playerManager,
                    AssetManager& assetManager, LocalisationManager& localisationManager,
                    OverlayParticleManager& overlayParticleManager);

    // The i-th silhouette, icon, button, name and scientific name show the i-th id; ids beyond the
    // page's places are not shown.
    void SetBirdData(const std::vector<std::string>& ids);
    // Fades in the icon of each shown id among `ids`, with a burst of stars.
    void RevealNewlyDiscoveredBirds(const std::vector<std::string>& ids);
    // The icon of that bird, null when the page does not show it.
    Engine::RectTransform* GetSpeciesButtonTransform(const std::string& speciesID) const;

    Engine::Text* Heading() const { return _heading; }
    const std::vector<std::string>& BirdIDs() const { return _birdIDs; }

protected:
    void Awake() override { FindParts(); }
    // Every bird's tap goes with the page.
    void OnDisable() override { _taps.clear(); }

private:
    void FindParts();
    Engine::Routine DoReveal(Engine::Image& icon);

    VIPInfoPanel* _vipInfoPanel = nullptr;
    DataManager* _dataManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    AssetManager* _assetManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    OverlayParticleManager* _overlayParticleManager = nullptr;
    Engine::Text* _heading = nullptr;
    std::vector<Engine::Image*> _silhouettes;
    std::vector<Engine::Image*> _icons;
    std::vector<Engine::Button*> _buttons;
    std::vector<Engine::Text*> _names;
    std::vector<Engine::Text*> _scientificNames;
    std::vector<Engine::Subscription> _taps;
    std::vector<std::string> _birdIDs; // in place order
    bool _partsFound = false;
};

} // namespace Quillmere
