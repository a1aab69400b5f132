/*
 * Places furniture in a tree slot and manages its guests, luggage, charges and markers. The
 * factory attaches a record and calls ConfigureSlotInfo, which collects the model's parts that the
 * later methods work on. AddBird and RemoveBird maintain the guest list, on which luggage, markers
 * and taps depend. A listed guest may be away from its attach point, so the list and the points'
 * children are counted separately. Destroy refuses a nest with guests, and otherwise sends
 * visitors home before the record and the object go.
 */
#include "world/entities/FurnitureEntity.h"

#include <algorithm>
#include <array>

#include "core/data/DataManager.h"
#include "core/services/AudioManager.h"
#include "core/services/ErrorHandlerManager.h"
#include "core/services/NotificationsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/startup/IWorldPersistence.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "interaction/ar/ARManager.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/camera/NonARFocusObject.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

namespace {

// Pads each number to three digits, so 7 becomes "_J007" and 12 becomes "_J012". Numbers must have
// at most three digits, or the unsigned count of zeros would wrap.
std::vector<std::string> LuggageRange(int first, int last) {
    std::vector<std::string> ids;
    for (int i = first; i <= last; ++i) {
        std::string digits = std::to_string(i);
        ids.push_back("_J" + std::string(3 - digits.size(), '0') + digits);
    }
    return ids;
}

// The list must not be empty, and the index relies on the integer Range leaving out its upper
// bound.
const std::string& Pick(const std::vector<std::string>& ids) {
    return ids[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(ids.size())))];
}

} // namespace

FurnitureEntity* FurnitureEntity::Factory::Create(const std::string& furnitureID, TreeSlotEntity& slot) {
    auto instance = std::make_shared<FurnitureInstance>();
    instance->DataID = furnitureID;
    instance->treeSlotDataID = slot.Data() ? slot.Data()->id : "";
    return Deserialise(std::move(instance), slot);
}

FurnitureEntity* FurnitureEntity::Factory::Deserialise(std::shared_ptr<FurnitureInstance> instance,
                                                       TreeSlotEntity& slot) {
    FurnitureEntity* furniture = Build();
    // The record has to be in place before ConfigureSlotInfo, which writes to it.
    furniture->Instance = std::move(instance);
    furniture->ConfigureSlotInfo(slot);
    return furniture;
}

void FurnitureEntity::Initialize(DataManager& dataManager, WorldManager& worldManager,
                                 RadialMenuManager& radialMenuManager,
                                 AttentionMarkerManager& attentionMarkerManager, PlayerManager& playerManager,
                                 Engine::Optional<AudioManager> audioManager) {
    _dataManager = &dataManager;
    _worldManager = &worldManager;
    _radialMenuManager = &radialMenuManager;
    _attentionMarkerManager = &attentionMarkerManager;
    _playerManager = &playerManager;
    _audioManager = audioManager.Get();
}

void FurnitureEntity::Awake() {
    _focusObject = GetComponent<NonARFocusObject>();
}

void FurnitureEntity::ConfigureSlotInfo(TreeSlotEntity& slot) {
    const std::string id = DataID();
    // An id without a data record leaves Data at its previous values.
    if (const FurnitureData* data = _dataManager->GetFurnitureDataByID(id)) Data = *data;
    Engine::SceneObject& object = GetSceneObject();
    Engine::SceneObject* model = nullptr;
    for (std::size_t i = 0; i < object.GetChildCount() && !model; ++i) {
        if (object.GetChild(i)->GetName() == id) model = object.GetChild(i);
    }
    // A missing model is only logged: the furniture still takes the slot, but without attach
    // points it can seat no bird.
    if (!model) {
        Engine::Log::Info("ERROR: can't find the furnitureChild " + id);
    } else {
        model->SetActive(true);
        if (_focusObject) _focusObject->CanAbsorbFocusFunc = [] { return false; };
        if (IsNest()) {
            if (Engine::SceneObject* luggage = model->FindChild(LuggagePath)) {
                for (std::size_t i = 0; i < luggage->GetChildCount(); ++i)
                    _luggage.push_back(luggage->GetChild(i));
            }
            ShowLuggage(false);
            _cleaningSign = model->FindChild(CleaningSignPath);
            if (_cleaningSign) _cleaningSign->SetActive(false);
        }
        if (Engine::SceneObject* points = model->FindChild(AttachPointsPath)) {
            for (std::size_t i = 0; i < points->GetChildCount(); ++i)
                _attachPoints.push_back(points->GetChild(i));
        }
    }
    if (_focusObject) {
        if (id == "_F007") _focusObject->SetCameraYOffset(0.25f);
        if (id == "_F008" || id == "_F009") _focusObject->SetCameraYOffset(0.1f);
        if (id == "_F010" || id == "_F011") _focusObject->SetCameraYOffset(0.15f);
    }

    TreeSlot = &slot;
    // The total comes from the furniture data on each setup, so a restored record takes the
    // current value, while its used charges are kept.
    Instance->totalCharges = Data.nestCharges;
    slot.SetIsOccupied(true);
    // Parented without keeping the world placement, then reset to the slot's own position and
    // rotation.
    object.SetParent(&slot.GetSceneObject(), false);
    object.GetTransform().SetLocalPosition({});
    object.GetTransform().SetLocalRotation(Engine::Quaternion::Identity());

    if (IsNest() && IsEmpty()) ShowEmptyNestMarker();
    PlaySound(id == "_F001" || id == "_F002" ? "SFX/Place_Nest" : "SFX/Place_Bird_house", true);
}

void FurnitureEntity::ShowEmptyNestMarker() {
    const bool charged = Instance->ChargesRemaining() > 0;
    const AttentionMarkerType type =
        charged ? AttentionMarkerType::CheckInBird : AttentionMarkerType::CleanNest;
    // A marker that already has the right type is left alone instead of being destroyed and
    // created again.
    if (_attentionMarkerManager->GetAttentionMarker(GetSceneObject()) != type) {
        _attentionMarkerManager->DestroyAttentionMarker(GetSceneObject());
        _attentionMarkerManager->CreateAttentionMarker(GetSceneObject(), type);
    }
    // This only switches the sign on; AddBird and GainCharges switch it off.
    if (!charged && _cleaningSign) _cleaningSign->SetActive(true);
}

void FurnitureEntity::PlaySound(const char* location, bool notOnStart) const {
    if (!_audioManager) return;
    AudioParametersPtr parameters;
    if (notOnStart) parameters = std::make_shared<AudioParameters>(AudioParameters{{"notonstart", 1.0f}});
    _audioManager->PlayAudioClipOneShot(location, AudioGlobalClipTypes::SFX, parameters);
}

bool FurnitureEntity::Interact() {
    PlaySound("UI/Close_Radial", false);
    OnInteract.Raise(*this);
    // With guests present the tap is not consumed, though the sound and OnInteract have already
    // happened.
    if (!IsEmpty()) return false;
    _radialMenuManager->CreateOrSkipBirdAndFurnitureSelectionMenu(*this);
    return true;
}

void FurnitureEntity::AddBird(BaseEntity& bird, const BirdInstance& record) {
    const bool listed =
        std::any_of(_birds.begin(), _birds.end(), [&](const auto& b) { return b.Get() == &bird; });
    // A listed bird coming back already counts as a guest, so it needs only a free point. With two
    // points and two listed birds, one of them away, the capacity check would refuse its return.
    Engine::SceneObject* point = listed ? GetFirstEmptyAttachPoint() : GetAvailableAttachPoint();
    // Without a point the bird is neither moved nor listed.
    if (!point) return;
    bird.GetSceneObject().SetParent(point, true);
    bird.GetTransform().SetPosition(point->GetTransform().GetPosition());
    if (!listed) {
        _birds.emplace_back(&bird);
        // The choice must precede ShowLuggage, which shows nothing until one has been made. A
        // returning guest skips this block and keeps the luggage chosen on arrival.
        SelectLuggage(record);
        ShowLuggage(true);
        if (!IsNest()) return;
        _attentionMarkerManager->DestroyAttentionMarker(GetSceneObject());
    }
    if (IsNest() && _cleaningSign) _cleaningSign->SetActive(false);
}

void FurnitureEntity::RemoveBird(BaseEntity& bird) {
    auto it = std::find_if(_birds.begin(), _birds.end(), [&](const auto& b) { return b.Get() == &bird; });
    // A bird that is not listed keeps its parent, but an empty piece of furniture still refreshes
    // its luggage and marker below.
    if (it != _birds.end()) {
        _birds.erase(it);
        bird.GetSceneObject().SetParent(nullptr, true);
    }
    // Luggage stays out until the last guest has left the list.
    if (!_birds.empty()) return;
    ShowLuggage(false);
    if (IsNest()) ShowEmptyNestMarker();
}

void FurnitureEntity::UseCharge() {
    Instance->chargesUsed += 1;
    OnChargeSpent.Raise(*this);
}

void FurnitureEntity::GainCharges(int charges) {
    // Used charges stay between 0 and the nest's total: with 2 used, gaining 5 gives -3, which
    // becomes 0. The inner max keeps the upper bound from falling below the lower one, as
    // std::clamp requires.
    Instance->chargesUsed = std::clamp(Instance->chargesUsed - charges, 0, std::max(Data.nestCharges, 0));
    OnChargesRegained.Raise(*this);
    _attentionMarkerManager->DestroyAttentionMarker(GetSceneObject());
    _attentionMarkerManager->CreateAttentionMarker(GetSceneObject(), AttentionMarkerType::CheckInBird);
    if (_cleaningSign) _cleaningSign->SetActive(false);
}

bool FurnitureEntity::Destroy(bool) {
    if (IsNest() && !IsEmpty()) {
        // Its guests would stay registered and saved, seated in a nest that is gone.
        Engine::Log::Warning("The nest " + InstanceID() + " still has guests and stays");
        return false;
    }
    // Iterating over a copy keeps the loop valid when RemoveBird erases from _birds.
    const std::vector<Engine::Handle<BaseEntity>> visitors = _birds; // each leaves the list going home
    for (const auto& visitor : visitors) {
        // Handles whose bird is gone, and entities that are not a BirdEntity, are skipped.
        if (auto* bird = dynamic_cast<BirdEntity*>(visitor.Get())) bird->ReturnToNest();
    }
    PlaySound("SFX/Remove_Nest", false);
    // Raised while the slot is still occupied and the record still registered, so listeners see
    // the furniture in its place.
    RaiseOnDestroying();
    if (TreeSlot) TreeSlot->SetIsOccupied(false);
    if (Instance) _worldManager->RemoveFurnitureInstance(Instance);
    DestroySceneObject();
    return true;
}

Engine::SceneObject* FurnitureEntity::GetFirstAttachPoint() const {
    return _attachPoints.empty() ? nullptr : _attachPoints.front();
}

Engine::SceneObject* FurnitureEntity::GetFirstEmptyAttachPoint() const {
    for (Engine::SceneObject* point : _attachPoints) {
        // A point counts as empty when it has no child object, even if its guest is only away.
        if (point->GetChildCount() == 0) return point;
    }
    return nullptr;
}

Engine::SceneObject* FurnitureEntity::GetAvailableAttachPoint() const {
    // Keeps places for guests who are away: with two points, one seated bird and one away, a
    // newcomer gets none although a point is empty.
    if (_birds.size() >= _attachPoints.size()) return nullptr;
    return GetFirstEmptyAttachPoint();
}

void FurnitureEntity::SelectLuggage(const BirdInstance& birdInstance) {
    _chosenOptions.clear();
    _luggageChosen = true;
    if (birdInstance.IsVIP()) {
        // An unknown VIP id leaves the options empty but still counts as a choice, so no luggage
        // appears and no warning is logged.
        if (const VIPData* vip = _dataManager->GetVIPItemDataByID(birdInstance.VIPID))
            _chosenOptions = vip->luggage;
        return;
    }
    static const std::vector<std::string> nestFirst = {"_J001", "_J003", "_J004", "_J009",
                                                       "_J010", "_J011", "_J022"};
    static const std::vector<std::string> nestSecond = {"_J002", "_J005", "_J006", "_J007", "_J008"};
    static const std::vector<std::string> largeNestFirst = {"_J005", "_J006", "_J007", "_J008",
                                                            "_J009", "_J010", "_J011", "_J012"};
    static const std::vector<std::string> largeNestSecond = {"_J001", "_J002", "_J003", "_J004"};
    static const std::vector<std::string> any = LuggageRange(1, 18);
    const std::string id = DataID();
    if (id == "_F001") {
        // The two lists share no id, so the picks always differ; the same holds for the pair used
        // by "_F002".
        _chosenOptions = {Pick(nestFirst), Pick(nestSecond)};
    } else if (id == "_F002") {
        _chosenOptions = {Pick(largeNestFirst), Pick(largeNestSecond)};
    } else {
        // Both picks draw from the same range and may coincide, which leaves a single piece to
        // show.
        _chosenOptions = {Pick(any), Pick(any)};
    }
}

void FurnitureEntity::ShowLuggage(bool visible) {
    if (!visible) {
        for (Engine::SceneObject* piece : _luggage)
            piece->SetActive(false);
        return;
    }
    if (!_luggageChosen) {
        Engine::Log::Warning("No chosen furniture options");
        return;
    }
    // Only switches pieces on: those shown for an earlier guest remain visible until everything is
    // hidden. Chosen ids that the model has no piece for are ignored.
    for (Engine::SceneObject* piece : _luggage) {
        if (std::find(_chosenOptions.begin(), _chosenOptions.end(), piece->GetName()) != _chosenOptions.end())
            piece->SetActive(true);
    }
}

} // namespace Quillmere
