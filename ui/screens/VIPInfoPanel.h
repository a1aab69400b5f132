#pragma once
// The bird information card: one species, or one VIP guest with its species: names, home region, for a
// VIP its occupation, description and personality, the steps of a stay, the items it prefers and its
// star progress; its bottom banner opens the photo gallery of what it shows. It waits in the popup queue like
// the other popups; Show fills it at once, so a second Show before it shows queues a second turn and both
// show the latest contents.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/BirdData.h"
#include "engine/base/Event.h"
#include "ui/framework/PositionTransitionPanel.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Engine

namespace Quillmere {

class AssetManager;
class AudioManager;
class DataManager;
class LocalisationManager;
class PhotoGalleryPanel;
class RewardProgress;

class VIPInfoPanel : public PositionTransitionPanel {
public:
    static constexpr const char* VIPLayoutPath = "Panel/VIPPanel";
    static constexpr const char* BasicLayoutPath = "Panel/BasicPanel";
    // Below a layout.
    static constexpr const char* BackingPath = "BackingMask/Backing";
    static constexpr const char* CloseButtonPath = "CloseButton";
    // Below the layout's backing.
    static constexpr const char* HeadingTextPath = "Heading/HeadingText";
    static constexpr const char* OutlinePath = "Outline";
    static constexpr const char* BirdImagePath = "BirdImage";
    static constexpr const char* BottomBannerPath = "BottomBanner";
    static constexpr const char* PersonalityTextPath = "PersonalityBanner/PersonalityText";
    static constexpr const char* ContentsPath = "Contents";
    // Below the backing's contents.
    static constexpr const char* CommonNamePath = "Banner/CommonName";
    static constexpr const char* ScientificNamePath = "Banner/ScientificName";
    static constexpr const char* HomeLocationPath = "HomeLocation";
    static constexpr const char* JobNamePath = "JobName";
    static constexpr const char* DescriptionTextPath = "DescriptionPanel/DescriptionText";
    static constexpr const char* StayProgressionPath = "StayProgression";
    static constexpr const char* RewardProgressPath = "RewardProgress";
    static constexpr const char* BirdIconPath = "Banner/BirdIcon";
    static constexpr const char* PreferenceGridPath = "PreferenceContainer/PreferenceGrid";
    // The step images under the stay progression are "Need01" to "Need05".
    static constexpr int NeedCount = 5;
    static constexpr const char* PreferredImageStubName = "PreferredImageStub";
    static constexpr const char* ItemImageName = "ItemImage";
    static constexpr const char* TickImageName = "TickImage";

    void Initialise(DataManager& dataManager, AssetManager& assetManager,
                    LocalisationManager& localisationManager, AudioManager& audioManager,
                    PhotoGalleryPanel& photoGalleryPanel);

    // Showing. Fills the card for the species, and for the VIP when `vipData` is given, and queues it.
    void Show(const Quillmere::BirdData& birdData, const Quillmere::VIPData* vipData);
    // The card of a photo's subject: a VIP id ("_V") with its species, else a species id. An id that
    // names neither shows nothing and warns; answers whether the card was queued.
    bool ShowSubject(const std::string& subjectID);
    // The queue's show action: keeps the queue's continuation and shows the card behind a closing
    // blocker.
    void ShowPanel(std::function<void()> onCloseAction);
    void ConfigurePopUpData() override;
    // The bottom banner's tap: the gallery of the subject shown.
    void OpenGallery();

    // Filling, in the layout chosen by `isVIP`.
    void InitialiseComponents(bool isVIP);
    void CalculatePreferredImages();
    // Fills the hidden stubs in order while ids remain; ids beyond the stubs are not shown. `success` is
    // not read.
    void SetPreferredImages(const std::vector<std::string>& images, bool success);

    // What the card shows: null before the first Show; VIPData null on a species card.
    const Quillmere::BirdData* BirdData() const { return _birdData ? &*_birdData : nullptr; }
    const Quillmere::VIPData* VIPData() const { return _vipData ? &*_vipData : nullptr; }
    // The id the card stands for: the VIP id on a VIP card, else the species id.
    const std::string& SubjectID() const { return _birdID; }
    Engine::RectTransform* CloseButtonTransform() const;
    // The step images and preference stubs of the layout shown.
    const std::vector<Engine::Image*>& Needs() const { return _needs; }
    const std::vector<Engine::SceneObject*>& PreferredImages() const { return _preferredImages; }

    // Raised with the species shown once the card has slid in.
    Engine::Event<const Quillmere::BirdData&>& OnShown() { return _onShown; }

    // The localisation key of a personality; empty for the two hosts.
    static const char* PersonalityKey(PersonalityType personality);

protected:
    void OnCreated() override;

private:
    using TransitionPanel::Show;
    Engine::Text* TextAt(const char* path) const;
    Engine::Image* ImageAt(const char* path) const;

    DataManager* _dataManager = nullptr;
    AssetManager* _assetManager = nullptr;
    LocalisationManager* _localisationManager = nullptr;
    AudioManager* _audio = nullptr;
    PhotoGalleryPanel* _photoGalleryPanel = nullptr;
    std::optional<Quillmere::BirdData> _birdData;
    std::optional<Quillmere::VIPData> _vipData;
    std::string _birdID;
    Engine::SceneObject* _vipLayout = nullptr;
    Engine::SceneObject* _basicLayout = nullptr;
    Engine::SceneObject* _backing = nullptr;  // of the layout shown
    Engine::SceneObject* _contents = nullptr; // of the layout shown
    Engine::Button* _closeButton = nullptr;
    RewardProgress* _rewardProgress = nullptr;
    std::vector<Engine::Image*> _needs;
    std::vector<Engine::SceneObject*> _preferredImages;
    Engine::Subscription _close;
    Engine::Subscription _galleryTap;
    Engine::Subscription _shown;
    Engine::Event<const Quillmere::BirdData&> _onShown;
};

} // namespace Quillmere
