/*
 * Runs a tabbed menu whose content is rebuilt each time a tab is shown. Opening or switching leads
 * to SetActiveMenu, which hides the three contents, colours the tabs and calls the builder for the
 * current index; the builder empties its content, adds a banner and creates the cards or tiles.
 * Discoveries gather in a list between builds, and a card tab uses that list to reveal newcomers
 * and choose the scroll position, then clears it. Initialise must run before any opening, since it
 * supplies the audio and localisation managers.
 */
#include "ui/menus/Guestbook.h"

#include <algorithm>

#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "core/services/AudioManager.h"
#include "economy/items/ResourceManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "ui/framework/PanelPart.h"
#include "ui/screens/PhotoInspection.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/BirdEntityManager.h"

namespace Quillmere {

namespace {

// A new child of `parent` with the rectangle of `original`.
Engine::SceneObject* CopyRect(const Engine::SceneObject& original, Engine::SceneObject& parent) {
    // The copy keeps the original's name, so a title copied this way can be found again under the
    // same path as in the template.
    Engine::SceneObject* copy = Engine::SceneObject::Create(original.GetName(), &parent);
    auto& rect = copy->ReplaceTransform<Engine::RectTransform>();
    // An original without a rectangle transform leaves the new rectangle at its defaults.
    if (const auto* from = dynamic_cast<const Engine::RectTransform*>(&original.GetTransform())) {
        rect.SetAnchorMin(from->GetAnchorMin());
        rect.SetAnchorMax(from->GetAnchorMax());
        rect.SetPivot(from->GetPivot());
        rect.SetSizeDelta(from->GetSizeDelta());
        rect.SetAnchoredPosition(from->GetAnchoredPosition());
    }
    return copy;
}

// The engine copies no components, so the banner's copy is built after the template's parts: its
// placement, backing, layout exemption and title.
Engine::SceneObject* CopyBanner(const Engine::SceneObject& banner, Engine::SceneObject& content) {
    Engine::SceneObject* copy = CopyRect(banner, content);
    // The banner goes before any siblings, so it heads the content whenever it is added.
    copy->SetAsFirstSibling();
    if (const auto* image = banner.GetComponent<Engine::Image>()) {
        auto* backing = copy->AddComponent<Engine::Image>();
        backing->SetColour(image->GetColour());
        backing->SetSprite(image->GetSprite());
        // The backing must not catch pointer input, nor must the title below; the banner is only
        // for show.
        backing->SetRaycastTarget(false);
    }
    if (const auto* layout = banner.GetComponent<Engine::LayoutElement>())
        copy->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(layout->GetIgnoreLayout());
    if (const Engine::SceneObject* title = banner.FindChild(Guestbook::BannerTitlePath)) {
        Engine::SceneObject* titleCopy = CopyRect(*title, *copy);
        if (const auto* text = title->GetComponent<Engine::Text>()) {
            auto* textCopy = titleCopy->AddComponent<Engine::Text>();
            textCopy->SetFontSize(text->GetFontSize());
            textCopy->SetFontStyle(text->GetFontStyle());
            textCopy->SetAlignment(text->GetAlignment());
            textCopy->SetColour(text->GetColour());
            textCopy->SetRaycastTarget(false);
        }
    }
    // The copy is switched on explicitly and does not depend on the active state of the template.
    copy->SetActive(true);
    return copy;
}

} // namespace

void Guestbook::Initialise(AudioManager& audioManager, UIManager& uiManager, BlockerManager& blockerManager,
                           PhotoInspection& photoInspection, WorldManager& worldManager,
                           BirdEntityManager& birdManager, AssetManager& assetManager,
                           LocalisationManager& localisationManager) {
    // The base's own close button is not bound: the guestbook's sits in its panel and closes through
    // CloseAction.
    _audioManager = &audioManager;
    _uiManager = &uiManager;
    _blockerManager = &blockerManager;
    _photoInspection = &photoInspection;
    _worldManager = &worldManager;
    _birdManager = &birdManager;
    _assetManager = &assetManager;
    _localisationManager = &localisationManager;
    _discovered = birdManager.OnBirdDiscovered.SubscribeScoped(
        [this](BirdEntity& bird) { HandleOnBirdDiscovered(bird); });
    // One subscription for the guestbook's life: a second one while enabled would rebuild the tab twice
    // for one deletion.
    _photoDeleted = photoInspection.OnPhotoDeleted().SubscribeScoped(
        [this](const std::shared_ptr<SavedPhotoInstance>& photo) { HandleOnPhotoDeleted(photo); });
    // The parts are looked up here as well as in OpenMenu, so the tabs and the close button are
    // bound even before the first opening.
    FindParts();
}

void Guestbook::FindParts() {
    if (_partsFound) return;
    // Set before the search, so that a second call cannot add the tabs and their subscriptions
    // again. Parts that were not found stay null, and the code that uses them tests for that.
    _partsFound = true;
    Engine::SceneObject& self = GetSceneObject();
    if (Engine::SceneObject* buttons = PanelObject(self, ButtonPanelPath)) {
        for (std::size_t i = 0; i < buttons->GetChildCount(); ++i) {
            Engine::SceneObject& child = *buttons->GetChild(i);
            auto* button = child.GetComponent<Engine::Button>();
            if (!button) continue;
            // A tab's index counts only the children with a button, in child order, and must match
            // SPECIES_INFO, VIP_INFO and TREE_INFO. With children button, divider, button, the
            // second button gets index 1, not 2.
            const int index = static_cast<int>(_tabs.size());
            _tabs.push_back(
                {button, child.GetComponent<Engine::Image>(), PanelPart<Engine::Text>(child, TabTextPath)});
            _tabTaps.push_back(
                button->OnClick.SubscribeScoped([this, index] { HandleButtonPressed(index); }));
        }
    }
    if (Engine::SceneObject* scroll = PanelObject(self, ScrollViewPath)) {
        _mainScrollView = scroll->GetComponent<Engine::ScrollRect>();
        _guestbookContent = PanelObject(*scroll, GuestbookContentPath);
        _vibContent = PanelObject(*scroll, VIBContentPath);
        _treePhotoGrid = PanelObject(*scroll, TreePhotoGridPath);
        _contentHeading = PanelObject(*scroll, ContentHeadingPath);
    }
    _closeButton = PanelPart<Engine::Button>(self, GuestbookCloseButtonPath);
    if (_closeButton) _closeTap = _closeButton->OnClick.SubscribeScoped([this] { CloseAction(); });
}

void Guestbook::OpenMenu() {
    FindParts();
    GetSceneObject().SetActive(true);
    // The tab is built after the object is switched on and before the base menu opens.
    SetActiveMenu();
    MenuBase::OpenMenu();
}

void Guestbook::OpenMenu(int index) {
    // The index is stored first because OpenMenu builds whichever tab it names. The call also
    // rebuilds when the index is unchanged, unlike HandleButtonPressed.
    _index = index;
    OpenMenu();
    _audioManager->PlayAudioClipOneShot("SFX/Bird_Information", AudioGlobalClipTypes::SFX);
}

void Guestbook::OpenForNewlyDiscoveredBirds() {
    // One VIP guest among the newcomers is enough to choose the VIP tab; an empty list gives the
    // species tab.
    const bool anyVIP = std::ranges::any_of(_newlyDiscoveredBirds, [](const std::string& id) {
        return ResourceManager::GetItemTypeFromID(id) == ItemType::VIP;
    });
    OpenMenu(anyVIP ? VIP_INFO : SPECIES_INFO);
}

void Guestbook::CloseMenu() {
    for (Engine::SceneObject* content : {_guestbookContent, _vibContent, _treePhotoGrid})
        DestroyChildren(content);
    // The handles refer to cards destroyed just above. The list of newcomers is left alone, so
    // birds discovered but not yet shown survive the closing.
    _birdButtons.clear();
    MenuBase::CloseMenu();
}

void Guestbook::CloseAction() {
    CloseMenu();
    GetSceneObject().SetActive(false);
}

void Guestbook::HandleButtonPressed(int index) {
    // A tap on the current tab does nothing, which avoids destroying and rebuilding the same
    // cards.
    if (index == _index) return;
    _index = index;
    SetActiveMenu();
}

void Guestbook::SetActiveMenu() {
    // Hiding does not destroy: the cards of the tab being left stay in their content until that
    // tab is next built or the menu closes.
    for (Engine::SceneObject* content : {_guestbookContent, _vibContent, _treePhotoGrid})
        if (content) content->SetActive(false);
    HighlightButtons();
    switch (_index) {
    case SPECIES_INFO:
        CreateRegionView();
        break;
    case VIP_INFO:
        CreateVIPView();
        break;
    case TREE_INFO:
        CreateTreePhotoView();
        break;
    default:
        // With an unknown index all contents stay hidden and no tab is highlighted, unless the
        // button panel holds further buttons.
        Engine::Log::Warning("The guestbook has no tab " + std::to_string(_index));
        break;
    }
}

void Guestbook::HighlightButtons() {
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        const bool selected = static_cast<int>(i) == _index;
        if (_tabs[i].backing)
            _tabs[i].backing->SetColour(
                (selected ? GameConstants::SELECTED_BUTTON_COLOR : GameConstants::UNSELECTED_BUTTON_COLOR)
                    .ToColour());
        if (_tabs[i].text)
            _tabs[i].text->SetColour(
                (selected ? GameConstants::SELECTED_ICON_COLOR : GameConstants::UNSELECTED_ICON_COLOR)
                    .ToColour());
    }
}

void Guestbook::PrepareContent(Engine::SceneObject* content) {
    if (!content) return;
    content->SetActive(true);
    // The one scroll view serves all three contents, so it must be pointed at the content being
    // shown before ScrollTo sets a position.
    if (_mainScrollView) _mainScrollView->SetContent(&Engine::RectTransform::Ensure(*content));
    DestroyChildren(content);
}

void Guestbook::DestroyChildren(Engine::SceneObject* content) {
    if (content) Tarnwick::Extensions::SceneObjectExtension::DestroyAllChildren(content->GetTransform());
}

void Guestbook::ScrollTo(Engine::SceneObject& content, float position) {
    if (!_mainScrollView) return;
    // The new cards are laid out first, so that the position measures the content they make.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(Engine::RectTransform::Ensure(content));
    _mainScrollView->SetVerticalNormalizedPosition(position);
}

float Guestbook::ScrollPositionFor(int firstNewcomer, int cardCount) {
    // Fewer than three cards are one row: the top shows them all.
    if (firstNewcomer < 0 || cardCount / 3 == 0) return 1.0f;
    return 1.0f - static_cast<float>(firstNewcomer / 3) / static_cast<float>(cardCount / 3);
}

void Guestbook::CreateRegionView() {
    PrepareContent(_guestbookContent);
    // Cleared before the test for the content, so no handles of an earlier build remain even when
    // there is nothing to fill.
    _birdButtons.clear();
    if (!_guestbookContent) return;
    AddBannerToContent(*_guestbookContent, "GUESTBOOK_REGION_TITLE");
    int firstNewcomer = -1;
    int count = 0;
    for (const BirdData& bird : _dataManager->GetAllBirds()) {
        VIBPanel* card = _vibPanelFactory->Create(_guestbookContent->GetTransform(), bird.id, 0);
        _birdButtons.emplace_back(card);
        // Only the first match in card order sets the scroll position, whatever the order of
        // discovery; `count` is still this card's own index, as it is raised at the end of the
        // pass.
        if (firstNewcomer < 0 &&
            std::ranges::find(_newlyDiscoveredBirds, bird.id) != _newlyDiscoveredBirds.end())
            firstNewcomer = count;
        card->RevealNewlyDiscoveredVIB(_newlyDiscoveredBirds);
        ++count;
    }
    ScrollTo(*_guestbookContent, ScrollPositionFor(firstNewcomer, count));
    // The list can be cleared only after the loop, because each card is given it to decide on its
    // reveal. An early return for missing content leaves the newcomers waiting.
    _newlyDiscoveredBirds.clear();
}

void Guestbook::CreateVIPView() {
    PrepareContent(_vibContent);
    if (!_vibContent) return;
    AddBannerToContent(*_vibContent, "GUESTBOOK_VIB_TITLE");
    std::vector<const VIPData*> guests;
    // Two personalities get no card, so they count neither towards the rows nor towards the scroll
    // position.
    for (const VIPData& vip : _dataManager->GetVIPData())
        if (vip.personality != PersonalityType::Mango && vip.personality != PersonalityType::Pepper)
            guests.push_back(&vip);
    // The guests are ordered by unlock level; the stable sort keeps the data's order among equal
    // levels. The pointers refer to the data manager's entries, so nothing is copied.
    std::ranges::stable_sort(guests, {}, [](const VIPData* vip) { return vip->levelUnlocked; });
    int firstNewcomer = -1;
    const int count = static_cast<int>(guests.size());
    for (int i = 0; i < count; ++i) {
        // The last argument is not the plain index: it runs 0, 2, 4, 6 for the first four cards
        // and 4, 6, 8, 10 for the next four. The species tab passes 0 for every card.
        VIBPanel* card = _vibPanelFactory->Create(_vibContent->GetTransform(), guests[i]->id, i + (i % 4));
        if (firstNewcomer < 0 &&
            std::ranges::find(_newlyDiscoveredBirds, guests[i]->id) != _newlyDiscoveredBirds.end())
            firstNewcomer = i;
        card->RevealNewlyDiscoveredVIB(_newlyDiscoveredBirds);
    }
    ScrollTo(*_vibContent, ScrollPositionFor(firstNewcomer, count));
    // Either card tab consumes the newcomers of both.
    _newlyDiscoveredBirds.clear();
}

void Guestbook::CreateTreePhotoView() {
    PrepareContent(_treePhotoGrid);
    if (!_treePhotoGrid) return;
    AddBannerToContent(*_treePhotoGrid, "GUESTBOOK_PHOTO_TITLE");
    // The full id as file id: the tiles here show the day each photo was taken.
    for (const PhotoSaveManager::Photo& photo : _photoSaveManager->GetSavedPhotos()) {
        BorderedPhoto* tile = _borderedPhotoFactory->Create(photo);
        tile->SetImage(_photoSaveManager->GetSpriteByID(photo->FullID), photo->FullID);
        tile->GetSceneObject().SetParent(_treePhotoGrid, false);
    }
}

void Guestbook::AddBannerToContent(Engine::SceneObject& content, const std::string& bannerKey,
                                   const std::vector<std::string>& values) {
    // Without the template the tab is built with no banner.
    if (!_contentHeading) return;
    Engine::SceneObject* banner = CopyBanner(*_contentHeading, content);
    if (Engine::SceneObject* title = banner->FindChild(BannerTitlePath))
        if (auto* text = title->GetComponent<Engine::Text>())
            text->SetText(_localisationManager->GetStringByID(bannerKey, values));
}

void Guestbook::HandleOnBirdDiscovered(BirdEntity& bird) {
    const std::string id = bird.Instance->GetVIPOrDataID();
    // The id is stored before the event is raised, so a listener that reads the newcomers or opens
    // the guestbook at once finds this bird among them.
    _newlyDiscoveredBirds.push_back(id);
    OnSpeciesDiscovered.Raise(id);
}

void Guestbook::HandleOnPhotoDeleted(const std::shared_ptr<SavedPhotoInstance>&) {
    // On another tab, or when closed, nothing needs doing: the photo tab is built from the saved
    // photos each time it is shown.
    if (IsOpen() && _index == TREE_INFO) SetActiveMenu();
}

Engine::RectTransform* Guestbook::GetSpeciesButtonTransform(const std::string& speciesID) const {
    if (!IsOpen() || _index != SPECIES_INFO) return nullptr;
    // The handle is tested first because a card may have been destroyed since the build. An id
    // without a card gives null.
    for (const auto& card : _birdButtons)
        if (card && card->ID() == speciesID)
            return dynamic_cast<Engine::RectTransform*>(&card->GetSceneObject().GetTransform());
    return nullptr;
}

Engine::RectTransform* Guestbook::CloseButtonTransform() const {
    return _closeButton ? dynamic_cast<Engine::RectTransform*>(&_closeButton->GetSceneObject().GetTransform())
                        : nullptr;
}

} // namespace Quillmere
