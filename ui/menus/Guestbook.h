#pragma once
// The guestbook, the album of the hotel: three tabs, the guest species, the VIP guests and the photos.
// Species and VIP guests are cards, known ones with picture and name, unknown ones as question marks;
// a known card opens the bird's information card; the photo tab's tiles, dated, open the photo view and
// the tab is rebuilt when the view deletes one. The guestbook notices each first arrival of a species
// or VIP guest and announces it, so that the HUD's new-species button can open it on the newcomers,
// who are revealed by the next build of either card tab.

#include <string>
#include <tuple>
#include <vector>

#include "core/data/LocalSaveInstance.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "ui/framework/MenuBase.h"
#include "ui/menus/BorderedPhoto.h"
#include "ui/menus/VIBPanel.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class SceneObject;
class Text;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class BirdEntity;
class BirdEntityManager;
class DataManager;
class LocalisationManager;
class PhotoInspection;
class PhotoSaveManager;
class WorldManager;

class Guestbook : public MenuBase {
public:
    static constexpr int SPECIES_INFO = 0;
    static constexpr int VIP_INFO = 1;
    static constexpr int TREE_INFO = 2;

    static constexpr const char* ButtonPanelPath = "Panel/BackingMask/ButtonPanel";
    static constexpr const char* TabTextPath = "Text";
    static constexpr const char* ScrollViewPath = "Panel/BackingMask/ScrollView";
    static constexpr const char* GuestbookContentPath = "Viewport/Content"; // below the scroll view
    static constexpr const char* VIBContentPath = "Viewport/VIBContent";
    static constexpr const char* TreePhotoGridPath = "Viewport/PhotoGrid";
    static constexpr const char* ContentHeadingPath = "ContentHeading";
    static constexpr const char* BannerTitlePath = "Title";
    static constexpr const char* GuestbookCloseButtonPath = "Panel/CloseButton";

    static auto InjectedFields() {
        return std::tuple{&Guestbook::_dataManager, &Guestbook::_photoSaveManager,
                          &Guestbook::_vibPanelFactory, &Guestbook::_borderedPhotoFactory};
    }

    // Injected: the base menu's collaborators first. Subscribes to the bird registry's discoveries and
    // to the photo view's deletions.
    void Initialise(AudioManager& audioManager, UIManager& uiManager, BlockerManager& blockerManager,
                    PhotoInspection& photoInspection, WorldManager& worldManager,
                    BirdEntityManager& birdManager, AssetManager& assetManager,
                    LocalisationManager& localisationManager);

    // Opening and closing. Opening builds the current tab, which is kept across closing.
    void OpenMenu() override;
    // Opens on tab `index` with the book's sound.
    void OpenMenu(int index);
    // Opens with the sound on the VIP tab when a newcomer is a VIP guest, else on the species tab.
    void OpenForNewlyDiscoveredBirds();
    // Destroys every card and tile, then the base close.
    void CloseMenu() override;
    // The close button: the close, then the object off.
    void CloseAction();

    // Tabs: switching builds the new tab after hiding all.
    void HandleButtonPressed(int index);
    void SetActiveMenu();
    void HighlightButtons();
    void CreateRegionView();
    void CreateVIPView();
    void CreateTreePhotoView();
    // A copy of the banner template, first in `content`, its title the localised key.
    void AddBannerToContent(Engine::SceneObject& content, const std::string& bannerKey,
                            const std::vector<std::string>& values = {});

    // Discoveries: the guest's VIP id for a VIP guest, else its species id, kept until a card tab is
    // built, and announced.
    void HandleOnBirdDiscovered(BirdEntity& bird);
    // Rebuilds the photo tab while the guestbook is open on it.
    void HandleOnPhotoDeleted(const std::shared_ptr<SavedPhotoInstance>& photo);

    // For the tutorial's guidance: the species card while open on the species tab, else null.
    Engine::RectTransform* GetSpeciesButtonTransform(const std::string& speciesID) const;
    Engine::RectTransform* CloseButtonTransform() const;

    int CurrentTab() const { return _index; }
    const std::vector<std::string>& NewlyDiscoveredBirds() const { return _newlyDiscoveredBirds; }
    // The species cards in creation order; a card destroyed this frame reads false.
    const std::vector<Engine::Handle<VIBPanel>>& BirdButtons() const { return _birdButtons; }
    Engine::ScrollRect* MainScrollView() const { return _mainScrollView; }

    // The vertical scroll position that shows the first newcomer's row of three: 1 (the top) without
    // one, and with fewer than three cards, where the rows give no division.
    static float ScrollPositionFor(int firstNewcomer, int cardCount);

    // Raised with the newcomer's id.
    Engine::Event<const std::string&> OnSpeciesDiscovered;

private:
    struct Tab {
        Engine::Button* button = nullptr;
        Engine::Image* backing = nullptr;
        Engine::Text* text = nullptr;
    };
    void FindParts();
    // Shows `content`, makes it the scroll view's and empties it.
    void PrepareContent(Engine::SceneObject* content);
    void ScrollTo(Engine::SceneObject& content, float position);
    static void DestroyChildren(Engine::SceneObject* content);

    PhotoInspection* _photoInspection = nullptr;
    WorldManager* _worldManager = nullptr;
    BirdEntityManager* _birdManager = nullptr;
    AssetManager* _assetManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    DataManager* _dataManager = nullptr;
    PhotoSaveManager* _photoSaveManager = nullptr;
    VIBPanel::Factory* _vibPanelFactory = nullptr;
    BorderedPhoto::Factory* _borderedPhotoFactory = nullptr;
    std::vector<Tab> _tabs;
    std::vector<Engine::Subscription> _tabTaps;
    Engine::ScrollRect* _mainScrollView = nullptr;
    Engine::SceneObject* _guestbookContent = nullptr;
    Engine::SceneObject* _vibContent = nullptr;
    Engine::SceneObject* _treePhotoGrid = nullptr;
    Engine::SceneObject* _contentHeading = nullptr;
    Engine::Button* _closeButton = nullptr;
    Engine::Subscription _closeTap;
    Engine::Subscription _discovered;
    Engine::Subscription _photoDeleted;
    std::vector<Engine::Handle<VIBPanel>> _birdButtons;
    std::vector<std::string> _newlyDiscoveredBirds;
    int _index = SPECIES_INFO;
    bool _partsFound = false;
};

} // namespace Quillmere
