/*
 * Presents one reservation and runs the caller's action when the player checks the guest in. Show
 * fills the panel at once from species data, the player's items and the furniture, and only then
 * joins the popup queue, which calls back through ShowAction into ShowPanel to open it. The
 * preference cells are found once at creation and reused by each Show. Hide cuts the check-in
 * binding, so the button needs a new Show before it acts again. Initialise must come first, since
 * Show uses the managers unchecked.
 */
#include "interaction/panels/BirdPlacementPanel.h"

#include <array>
#include <chrono>
#include <stdexcept>

#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/WorldObjectInstances.h"
#include "economy/items/ResourceManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/extensions/SceneObjectExtension.h"
#include "shared/extensions/TimeSpanExtension.h"
#include "ui/framework/PanelPart.h"
#include "ui/framework/RewardProgress.h"
#include "world/entities/FurnitureEntity.h"
#include "world/managers/FurnitureEntityManager.h"

namespace Quillmere {
namespace {

constexpr const char* RewardProgressPath = "Panel/Container/BackingMask/RewardProgress";
constexpr const char* DurationTextPath = "Panel/Container/BackingMask/DurationContainer/DurationText";
constexpr const char* PreferenceContainerPath = "Panel/Container/BackingMask/PreferenceContainer";
constexpr const char* PortraitPath = "Panel/Container/BackingMask/BirdContainer/BirdPortrait";
constexpr const char* BirdImagePath = "Panel/Container/BackingMask/BirdContainer/BirdPortrait/BirdImage";
constexpr const char* VIPBadgePath = "Panel/Container/BackingMask/BirdContainer/VIPBadge";
constexpr const char* CheckInButtonPath = "Panel/Container/BackingMask/BottomButtons/CheckInButton";
constexpr const char* BackButtonPath = "Panel/Container/BackingMask/BottomButtons/BackButton";

// The number in an id ("_F004" is 4); none for an id without digits, with a warning.
std::optional<std::int32_t> NumberOf(const std::string& id, const std::string& species) {
    // Only invalid_argument becomes an empty result, so an id without a number costs one
    // preference entry and not the whole popup.
    try {
        return ResourceManager::GetNumberFromID(id);
    } catch (const std::invalid_argument&) {
        Engine::Log::Warning("The nest preference of " + species + " leaves out \"" + id +
                             "\": it has no number");
        return std::nullopt;
    }
}

void CollectCells(Engine::SceneObject& object, std::vector<BirdPlacementPanel::PreferenceCell>& cells) {
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        Engine::SceneObject& child = *object.GetChild(i);
        // An inactive child is skipped with all that lies under it. The walk is depth first, a
        // parent before its children, and Show fills the cells in the order found here. It has to
        // run before the first Show, which switches cells off and would hide them from this test.
        if (!child.IsActiveSelf()) continue;
        if (child.GetName() == BirdPlacementPanel::PreferenceCellName) {
            BirdPlacementPanel::PreferenceCell cell;
            cell.object = &child;
            cell.background = child.GetComponent<Engine::Image>();
            if (Engine::SceneObject* item = child.FindChild("ItemImage"))
                cell.item = item->GetComponent<Engine::Image>();
            cell.tick = child.FindChild("TickImage");
            cells.push_back(cell);
        }
        CollectCells(child, cells);
    }
}

} // namespace

void BirdPlacementPanel::Initialise(DataManager& dataManager, AssetManager& assetManager,
                                    PlayerManager& playerManager,
                                    FurnitureEntityManager& furnitureEntityManager,
                                    LocalisationManager& localisationManager) {
    _dataManager = &dataManager;
    _assetManager = &assetManager;
    _playerManager = &playerManager;
    _furnitureEntityManager = &furnitureEntityManager;
    _localisationManager = &localisationManager;
    EnsureCreated();
}

void BirdPlacementPanel::OnCreated() {
    TransitionPanel::OnCreated();
    Engine::SceneObject& self = GetSceneObject();
    _title = PanelPart<Engine::Text>(self, TitlePath);
    _border = PanelPart<Engine::Image>(self, BorderPath);
    _rewardProgress = PanelPart<RewardProgress>(self, RewardProgressPath);
    _duration = PanelPart<Engine::Text>(self, DurationTextPath);
    _portrait = PanelPart<Engine::Image>(self, PortraitPath);
    _birdImage = PanelPart<Engine::Image>(self, BirdImagePath);
    _vipBadge = PanelObject(self, VIPBadgePath);
    _checkInButton = PanelPart<Engine::Button>(self, CheckInButtonPath);
    // What the template's back button does: it closes, as the blocker does.
    if (auto* back = PanelPart<Engine::Button>(self, BackButtonPath))
        _backTap = back->OnClick.SubscribeScoped([this] { Hide(); });
    if (Engine::SceneObject* container = PanelObject(self, PreferenceContainerPath)) {
        if (Engine::Transform* grid = Tarnwick::Extensions::SceneObjectExtension::SearchForNamedChild(
                container->GetTransform(), PreferenceGridName, true))
            CollectCells(grid->GetSceneObject(), _cells);
    }
}

// The cast yields null when the button's transform is not a RectTransform, so a caller must expect
// null even with a button present.
Engine::RectTransform* BirdPlacementPanel::CheckInButtonTransform() const {
    return _checkInButton
               ? dynamic_cast<Engine::RectTransform*>(&_checkInButton->GetSceneObject().GetTransform())
               : nullptr;
}

void BirdPlacementPanel::LoadSprite(Engine::Image* image, const std::string& id) {
    if (!image) return;
    // The load can outlast the image; the handle lets the callback notice that and do nothing.
    _assetManager->GetSpriteByIDAsync(
        id, [target = Engine::Handle<Engine::Image>(image)](std::shared_ptr<const Engine::Sprite> sprite) {
            // A sprite that does not arrive leaves the previous picture.
            if (target && sprite) target->SetSprite(std::move(sprite));
        });
}

// Lists the guest's preferences with whether each is met: the nest first, if one is offered, then
// the happiness items. The order matters because Show leaves out entries that find no cell.
std::vector<BirdPlacementPanel::Preference>
BirdPlacementPanel::Preferences(const FurnitureEntity* nest) const {
    std::vector<Preference> entries;
    if (nest) {
        const auto preferred = NumberOf(_birdData.furniturePreference, _birdData.id);
        // The numbers in the ids are compared as sizes: with a preference of "_F004", an offered
        // "_F006" is met (6 >= 4) and "_F002" is listed as unmet. If either id has no number, no
        // nest entry is added.
        const auto offered = preferred ? NumberOf(nest->DataID(), _birdData.id) : std::nullopt;
        // A larger nest counts as preferred.
        if (preferred && offered) entries.push_back({_birdData.furniturePreference, *offered >= *preferred});
    }
    // Two passes group the items by their id's second character, C before F, each keeping the
    // data's order: "_F010", "_C002", "_F003" becomes _C002, _F010, _F003. Other letters and ids
    // shorter than two characters are left out. A C item is met when the player holds at least
    // one.
    for (const char kind : {'C', 'F'}) {
        for (const QuantityTuple& item : _birdData.happinessItems) {
            if (item.id.size() < 2 || item.id[1] != kind) continue;
            entries.push_back({item.id, kind == 'C' ? _playerManager->GetItemQuant(item.id) > 0
                                                    : _furnitureEntityManager->AnyFurniture(item.id)});
        }
    }
    return entries;
}

void BirdPlacementPanel::Show(std::shared_ptr<ReservationInstance> reservationInstance,
                              std::function<void()> actionOnClick, FurnitureEntity* furnitureEntity) {
    if (!reservationInstance) return;
    EnsureCreated();
    _reservation = std::move(reservationInstance);
    const BirdInstance& bird = _reservation->birdInstance;
    const BirdData* species = _dataManager->GetBirdDataByID(bird.DataID);
    // The species is copied, and an unknown id leaves a default BirdData, so the code below has a
    // value to read either way.
    _birdData = species ? *species : BirdData{};
    // The latest Show's binding replaces any earlier one: one tap, one check-in. Hide drops the binding,
    // and a dropped subscription is not called even within the raise under way, so one handler hides
    // and then runs the action.
    _checkInBinding.Reset();
    if (_checkInButton)
        _checkInBinding = _checkInButton->OnClick.SubscribeScoped([this, action = std::move(actionOnClick)] {
            // Hide resets the subscription that holds this lambda, so the action is copied to a
            // local first and outlives the captures.
            const std::function<void()> run = action;
            Hide();
            if (run) run();
        });

    using Tarnwick::Extensions::TimeSpanExtension;
    const std::array<std::string, 6> words{_localisationManager->GetStringByID("HOUR_MED"),
                                           _localisationManager->GetStringByID("HOURS_MED"),
                                           _localisationManager->GetStringByID("MINUTE_MED"),
                                           _localisationManager->GetStringByID("MINUTES_MED"),
                                           _localisationManager->GetStringByID("SECOND_MED"),
                                           _localisationManager->GetStringByID("SECONDS_MED")};
    // Each unit of cooldown counts five seconds: 720 gives 3600 seconds, one hour. The value is
    // widened to 64 bits before the multiplication, so a large cooldown does not overflow 32 bits.
    if (_duration)
        _duration->SetText(TimeSpanExtension::ToHoursHrsMinsSecsTranslated(
            std::chrono::seconds(static_cast<std::int64_t>(_birdData.cooldown) * 5), words));

    const bool vip = bird.IsVIP();
    std::string nameID = _birdData.name;
    // A VIP without data keeps the species' name, while the portrait and the reward still go by
    // the VIP id.
    if (vip)
        if (const VIPData* data = _dataManager->GetVIPItemDataByID(bird.VIPID)) nameID = data->name;
    if (_title) _title->SetText(_localisationManager->GetStringByID(nameID));
    const std::string portraitID = vip ? bird.VIPID : bird.DataID;
    LoadSprite(_birdImage, portraitID);
    if (_rewardProgress) _rewardProgress->SetBirdID(portraitID, 0);
    const Engine::Colour frame = (vip ? Color_BorderColorBlue : Color_BorderColorGreen).ToColour();
    if (_portrait) _portrait->SetColour(frame);
    if (_border) _border->SetColour(frame);
    if (_vipBadge) _vipBadge->SetActive(vip);

    // Cells from an earlier Show are switched off first, since the new list can be shorter. With
    // six entries and four cells, the last two entries are not shown.
    for (const PreferenceCell& cell : _cells)
        cell.object->SetActive(false);
    const std::vector<Preference> entries = Preferences(furnitureEntity);
    for (std::size_t i = 0; i < entries.size() && i < _cells.size(); ++i) {
        const PreferenceCell& cell = _cells[i];
        cell.object->SetActive(true);
        LoadSprite(cell.item, entries[i].id);
        if (cell.background)
            cell.background->SetColour((entries[i].met ? Color_NeutralBeige : Color_FailRed).ToColour());
        if (cell.tick) cell.tick->SetActive(entries[i].met);
    }

    // The contents above are replaced in any case; only a panel that is neither waiting nor open
    // joins the queue, so repeated calls do not queue it twice.
    if (_queued || Showing()) return;
    _queued = true;
    AddPopUp();
}

void BirdPlacementPanel::ConfigurePopUpData() {
    _popUpData->id = "BirdPlacementPanel";
    _popUpData->Priority = 2;
    _popUpData->SetPopUp(*this, this);
    _popUpData->ShowAction = [this](PopUpPriorityData::Continuation next) { ShowPanel(std::move(next)); };
}

void BirdPlacementPanel::ShowPanel(std::function<void()> onCloseAction) {
    // The wait is over: clearing the flag lets a Show after the close queue the panel again. The
    // queue's continuation is stored before the base class opens the panel.
    _queued = false;
    _onCloseAction = std::move(onCloseAction);
    TransitionPanel::Show(true);
}

void BirdPlacementPanel::Hide() {
    // The binding goes before the base class starts hiding, so a second tap during the close does
    // not run the action again.
    _checkInBinding.Reset();
    TransitionPanel::Hide();
}

} // namespace Quillmere
