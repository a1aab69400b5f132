/*
 * Fills the card from bird and VIP data, then queues it. Show copies the data, lets
 * InitialiseComponents pick the VIP or basic layout and find its parts, and writes texts, sprites,
 * stay steps and preferences into them; when the turn comes, ShowPanel only slides in what is
 * already filled. The part pointers belong to the layout picked last, so InitialiseComponents must
 * run before TextAt, ImageAt or CalculatePreferredImages. A part the layout lacks is null and is
 * skipped.
 */
#include "ui/screens/VIPInfoPanel.h"

#include <algorithm>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/services/AudioManager.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"
#include "ui/framework/RewardProgress.h"
#include "ui/menus/LoadSpriteInto.h"
#include "ui/screens/PhotoGalleryPanel.h"

namespace Quillmere {

namespace {

// Walks the tree depth first, testing each child before its own children, so matches come out in
// hierarchy order. That order later decides which stub gets which preferred item. The root itself
// is not tested.
void CollectNamed(Engine::SceneObject& root, const char* name, std::vector<Engine::SceneObject*>& found) {
    for (std::size_t i = 0; i < root.GetChildCount(); ++i) {
        Engine::SceneObject* child = root.GetChild(i);
        if (child->GetName() == name) found.push_back(child);
        CollectNamed(*child, name, found);
    }
}

void SetText(Engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

} // namespace

void VIPInfoPanel::Initialise(DataManager& dataManager, AssetManager& assetManager,
                              LocalisationManager& localisationManager, AudioManager& audioManager,
                              PhotoGalleryPanel& photoGalleryPanel) {
    _dataManager = &dataManager;
    _assetManager = &assetManager;
    _localisationManager = &localisationManager;
    _audio = &audioManager;
    _photoGalleryPanel = &photoGalleryPanel;
}

void VIPInfoPanel::OnCreated() {
    PositionTransitionPanel::OnCreated();
    _vipLayout = PanelObject(GetSceneObject(), VIPLayoutPath);
    _basicLayout = PanelObject(GetSceneObject(), BasicLayoutPath);
    // Forwards the base panel's parameterless event as this class's own, which carries the
    // species. The qualified name is needed because this class declares another OnShown.
    _shown = TransitionPanel::OnShown().SubscribeScoped([this] {
        if (_birdData) _onShown.Raise(*_birdData);
    });
}

const char* VIPInfoPanel::PersonalityKey(PersonalityType personality) {
    switch (personality) {
    case PersonalityType::Normal:
        return "PERSONALITY_NORMAL";
    case PersonalityType::Fancy:
        return "PERSONALITY_FANCY";
    case PersonalityType::Quirky:
        return "PERSONALITY_QUIRKY";
    case PersonalityType::Cute:
        return "PERSONALITY_CUTE";
    case PersonalityType::Grumpy:
        return "PERSONALITY_GRUMPY";
    case PersonalityType::Neurotic:
        return "PERSONALITY_NEUROTIC";
    case PersonalityType::Cynical:
        return "PERSONALITY_CYNICAL";
    case PersonalityType::Mango:
    case PersonalityType::Pepper:
        break;
    }
    return "";
}

bool VIPInfoPanel::ShowSubject(const std::string& subjectID) {
    const Quillmere::VIPData* vip = nullptr;
    const Quillmere::BirdData* bird = nullptr;
    // The marker is looked for anywhere in the id, not only at its start. An id with it is never
    // retried as a species id, so an unknown VIP ends in the warning below.
    if (subjectID.find("_V") != std::string::npos) {
        vip = _dataManager->GetVIPItemDataByID(subjectID);
        if (vip) bird = _dataManager->GetBirdDataByID(vip->birdID);
    } else {
        bird = _dataManager->GetBirdDataByID(subjectID);
    }
    // Also reached when the VIP exists but its birdID names no known species, since the card
    // cannot be filled without one.
    if (!bird) {
        Engine::Log::Warning("The bird card has no bird or VIP data for the subject \"" + subjectID +
                             "\"; it is not shown");
        return false;
    }
    Show(*bird, vip);
    return true;
}

void VIPInfoPanel::Show(const Quillmere::BirdData& birdData, const Quillmere::VIPData* vipData) {
    // The layouts are found in OnCreated, so creation has to come before InitialiseComponents uses
    // them.
    EnsureCreated();
    // Copies are kept because the card is read again after this call returns, by the accessors and
    // when OnShown is raised, and the caller's data need not last that long.
    _birdData = birdData;
    _vipData = vipData ? std::optional<Quillmere::VIPData>(*vipData) : std::nullopt;
    _audio->PlayAudioClipOneShot("SFX/Bird_Information", AudioGlobalClipTypes::SFX);
    InitialiseComponents(vipData != nullptr);

    const Quillmere::BirdData& bird = *_birdData;
    SetText(TextAt(ScientificNamePath), _localisationManager->GetStringByID(bird.SciName));
    SetText(TextAt(HomeLocationPath), _localisationManager->GetStringByID(bird.Region));
    if (Engine::Image* icon = ImageAt(BirdIconPath)) {
        // The icon belongs to the species, on a VIP card too. The handle is tested on arrival, as
        // the image may be gone by then.
        _assetManager->GetBirdIconByBirdIDAsync(bird.id, [target = Engine::Handle<Engine::Image>(icon)](
                                                             std::shared_ptr<const Engine::Sprite> sprite) {
            if (target && sprite) target->SetSprite(std::move(sprite));
        });
    }
    Engine::Text* heading = _backing ? PanelPart<Engine::Text>(*_backing, HeadingTextPath) : nullptr;
    if (_vipData) {
        const Quillmere::VIPData& vip = *_vipData;
        // From here _birdID stands for the VIP and no longer the species. The outline and portrait
        // sprites, the star progress and the gallery all follow it, so it must be set before they
        // are.
        _birdID = vip.id;
        SetText(heading, _localisationManager->GetStringByID(vip.name));
        SetText(TextAt(JobNamePath), _localisationManager->GetStringByID(vip.occupation));
        SetText(TextAt(DescriptionTextPath), _localisationManager->GetStringByID(vip.description));
        SetText(TextAt(CommonNamePath), _localisationManager->GetStringByID(bird.name));
        if (_backing)
            SetText(PanelPart<Engine::Text>(*_backing, PersonalityTextPath),
                    _localisationManager->GetStringByID(PersonalityKey(vip.personality)));
    } else {
        _birdID = bird.id;
        SetText(heading, _localisationManager->GetStringByID(bird.name));
    }
    if (_backing) {
        // The outline's sprite name is the subject's id with a suffix: subject "_V1" loads
        // "_V1_outline" here and "_V1" for the portrait.
        LoadSpriteInto(*_assetManager, _birdID + "_outline",
                       PanelPart<Engine::Image>(*_backing, OutlinePath));
        LoadSpriteInto(*_assetManager, _birdID, PanelPart<Engine::Image>(*_backing, BirdImagePath));
    }
    if (_rewardProgress) _rewardProgress->SetBirdID(_birdID, 0);

    // Five step images: a species with more steps shows those that fit.
    const std::vector<std::string> icons = _dataManager->GetHappinessActivitiesForBirdID(bird.id);
    // The smaller count bounds the loop: seven steps with five images fill five, and a layout
    // without stay steps leaves _needs empty and fills none.
    for (std::size_t i = 0; i < std::min(icons.size(), _needs.size()); ++i) {
        if (!_needs[i]) continue;
        _needs[i]->SetColour(GameConstants::RADIAL_MENU_ICON_COLOR.ToColour());
        LoadSpriteInto(*_assetManager, icons[i], _needs[i]);
    }
    CalculatePreferredImages();
    // One listener on the banner of the layout shown, however often the card is filled.
    auto* gallery = _backing ? PanelPart<Engine::Button>(*_backing, BottomBannerPath) : nullptr;
    _galleryTap =
        gallery ? gallery->OnClick.SubscribeScoped([this] { OpenGallery(); }) : Engine::Subscription{};
    AddPopUp();
}

void VIPInfoPanel::InitialiseComponents(bool isVIP) {
    // Exactly one layout is active at a time; switching the other off matters because the same
    // panel serves both kinds of card.
    if (_vipLayout) _vipLayout->SetActive(isVIP);
    if (_basicLayout) _basicLayout->SetActive(!isVIP);
    Engine::SceneObject* layout = isVIP ? _vipLayout : _basicLayout;
    _backing = layout ? PanelObject(*layout, BackingPath) : nullptr;
    _contents = _backing ? PanelObject(*_backing, ContentsPath) : nullptr;
    _closeButton = layout ? PanelPart<Engine::Button>(*layout, CloseButtonPath) : nullptr;
    // Assigning the subscription drops the listener on the button of the previous fill, so
    // refilling the card does not stack listeners.
    _close =
        _closeButton ? _closeButton->OnClick.SubscribeScoped([this] { Hide(); }) : Engine::Subscription{};
    _rewardProgress = _contents ? PanelPart<RewardProgress>(*_contents, RewardProgressPath) : nullptr;
    _needs.clear();
    Engine::SceneObject* steps = _contents ? PanelObject(*_contents, StayProgressionPath) : nullptr;
    for (int i = 1; steps && i <= NeedCount; ++i) {
        const std::string name = "Need0" + std::to_string(i);
        // A missing image is stored as null instead of being skipped, so index 0 stays "Need01"
        // and each step's icon lands on its own image. Show tests for the null.
        _needs.push_back(PanelPart<Engine::Image>(*steps, name.c_str()));
    }
    _preferredImages.clear();
    if (Engine::SceneObject* grid = _contents ? PanelObject(*_contents, PreferenceGridPath) : nullptr)
        CollectNamed(*grid, PreferredImageStubName, _preferredImages);
}

void VIPInfoPanel::CalculatePreferredImages() {
    // SetPreferredImages takes a hidden stub as a free one, so all are hidden before each fill; a
    // stub left active would be passed over and keep its old item.
    for (Engine::SceneObject* stub : _preferredImages)
        stub->SetActive(false);
    const Quillmere::BirdData& bird = *_birdData;
    std::vector<std::string> ids;
    if (bird.furniturePreference.size() >= 2) ids.push_back(bird.furniturePreference);
    // The furniture preference goes first, then the happiness items whose id has 'C' as its second
    // character, then those with 'F', each group in its stored order. With preference "_F9" and
    // items "_F2", "_C1", "_C3", the result is "_F9", "_C1", "_C3", "_F2". The length test guards
    // the read of id[1].
    for (char kind : {'C', 'F'})
        for (const QuantityTuple& item : bird.happinessItems)
            if (item.id.size() >= 2 && item.id[1] == kind) ids.push_back(item.id);
    SetPreferredImages(ids, true);
}

void VIPInfoPanel::SetPreferredImages(const std::vector<std::string>& images, bool) {
    std::size_t next = 0;
    for (Engine::SceneObject* stub : _preferredImages) {
        // Once the ids run out, the remaining stubs stay hidden: three ids in five stubs leave two
        // unused.
        if (next >= images.size()) break;
        if (stub->IsActiveSelf()) continue;
        stub->SetActive(true);
        LoadSpriteInto(*_assetManager, images[next++], PanelPart<Engine::Image>(*stub, ItemImageName));
        if (Engine::SceneObject* tick = PanelObject(*stub, TickImageName)) tick->SetActive(false);
    }
}

void VIPInfoPanel::ShowPanel(std::function<void()> onCloseAction) {
    // The continuation is stored before the slide-in starts, so it is in place whenever the card
    // is closed.
    _onCloseAction = std::move(onCloseAction);
    TransitionPanel::Show(true);
}

void VIPInfoPanel::OpenGallery() {
    _photoGalleryPanel->DisplayPhotosOfSubject(_birdID);
}

void VIPInfoPanel::ConfigurePopUpData() {
    _popUpData->id = "VIPInfo";
    _popUpData->Priority = 2;
    _popUpData->SetPopUp(*this, this);
    // The action captures only the panel and no card data, unlike the review popup, whose entries
    // each hold their own review.
    _popUpData->ShowAction = [this](PopUpPriorityData::Continuation next) { ShowPanel(std::move(next)); };
}

Engine::RectTransform* VIPInfoPanel::CloseButtonTransform() const {
    // Null before the first Show, as the close button is looked up with its layout, and null if
    // the button's transform is not a RectTransform.
    return _closeButton ? dynamic_cast<Engine::RectTransform*>(&_closeButton->GetSceneObject().GetTransform())
                        : nullptr;
}

// Looks only below the contents of the current layout; parts directly under the backing, such as
// the heading, are looked up from _backing instead.
Engine::Text* VIPInfoPanel::TextAt(const char* path) const {
    return _contents ? PanelPart<Engine::Text>(*_contents, path) : nullptr;
}

Engine::Image* VIPInfoPanel::ImageAt(const char* path) const {
    return _contents ? PanelPart<Engine::Image>(*_contents, path) : nullptr;
}

} // namespace Quillmere
