/*
 * Keeps the list of live pieces in step with the world's furniture records. Rebuilt and newly
 * placed pieces both enter through AddFurniture, which stores the record, subscribes to the piece
 * and announces it. They leave through the piece's own OnDestroying event, where
 * HandleOnDestroying undoes those steps, so the removal methods only call Destroy. The queries
 * scan the list in registration order.
 */
#include "world/managers/FurnitureEntityManager.h"

#include <algorithm>

#include "core/data/DataManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "world/entities/AmenityEntity.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void FurnitureEntityManager::Initialize(DataManager& dataManager, WorldManager& worldManager,
                                        ObjectCreationManager& objectCreationManager,
                                        PrioritizedStartManager& startManager) {
    _dataManager = &dataManager;
    _worldManager = &worldManager;
    _objectCreationManager = &objectCreationManager;
    startManager.RegisterForInitWithPriority(*this, StartOrder::FurnitureEntityManager);
}

Engine::Routine FurnitureEntityManager::DoPrioritizedStart() {
    const auto records = _worldManager->GetFurnitureInstances(); // registering re-adds to the live list
    for (const auto& record : records) {
        if (FurnitureEntity* piece = _objectCreationManager->DeserialiseFurniture(record))
            AddFurniture(*piece);
    }
    return {};
}

FurnitureEntity* FurnitureEntityManager::CreateFurnitureInWorldFromDataID(const std::string& dataID,
                                                                          TreeSlotEntity& slot) {
    FurnitureEntity* piece = _objectCreationManager->CreateFurnitureEntity(dataID, slot);
    // An unknown id gives no piece: nothing is registered and the caller gets null.
    if (piece) AddFurniture(*piece);
    return piece;
}

void FurnitureEntityManager::AddFurniture(FurnitureEntity& piece) {
    _worldManager->AddFurnitureInstance(piece.Instance);
    _furniture.push_back(&piece);
    Registered entry{&piece, {}};
    // The order of the tokens matters: HandleOnDestroying takes 0 as destroying, 1 as charges
    // regained and 2 as cleaned, which only amenities have.
    entry.tokens.push_back(piece.OnDestroying.Subscribe([this](IDestroyable& d) { HandleOnDestroying(d); }));
    entry.tokens.push_back(
        piece.OnChargesRegained.Subscribe([this](FurnitureEntity& f) { OnNestRegainedCharges.Raise(f); }));
    if (auto* amenity = dynamic_cast<AmenityEntity*>(&piece)) {
        entry.tokens.push_back(
            amenity->OnCleaned.Subscribe([this](AmenityEntity& a) { OnAmenityCleaned.Raise(a); }));
    }
    _subscriptions.push_back(std::move(entry));
    // Raised last, so listeners already find the piece in GetFurniture() and its record in the
    // world.
    OnFurnitureCreated.Raise(piece);
}

void FurnitureEntityManager::HandleOnDestroying(IDestroyable& destroyed) {
    // The casts here need the event raised while the object is still whole. From a base class
    // destructor the derived type would no longer be found, and an amenity's third token would be
    // left behind.
    auto* piece = dynamic_cast<FurnitureEntity*>(&destroyed);
    if (!piece) return;
    auto entry = std::find_if(_subscriptions.begin(), _subscriptions.end(),
                              [&](const Registered& r) { return r.piece == piece; });
    if (entry != _subscriptions.end()) {
        piece->OnDestroying.Unsubscribe(entry->tokens[0]);
        piece->OnChargesRegained.Unsubscribe(entry->tokens[1]);
        if (auto* amenity = dynamic_cast<AmenityEntity*>(piece); amenity && entry->tokens.size() > 2)
            amenity->OnCleaned.Unsubscribe(entry->tokens[2]);
        _subscriptions.erase(entry);
    }
    // Raised while the piece is still listed and its record still stored. EventSpawnManager reads
    // NeedsCleaning from the piece at this point.
    OnFurnitureRemoving.Raise(*piece);
    _worldManager->RemoveFurnitureInstance(piece->Instance);
    std::erase(_furniture, piece);
}

void FurnitureEntityManager::RemoveFurnitureFromWorld(std::string_view instanceID) {
    if (FurnitureEntity* piece = GetFurniture(instanceID)) piece->Destroy(false);
}

void FurnitureEntityManager::RemoveUnoccupiedFurnitureFromWorld(std::string_view dataID, int count) {
    // Chosen first and destroyed afterwards, because HandleOnDestroying erases from _furniture and
    // would break a loop running over it. The earliest registered go first; with a count of 3 and
    // two empty matches, two are destroyed, and a count of 0 or less destroys none.
    std::vector<FurnitureEntity*> chosen;
    for (FurnitureEntity* piece : _furniture) {
        if (static_cast<int>(chosen.size()) >= count) break;
        if (piece->DataID() == dataID && piece->IsEmpty()) chosen.push_back(piece);
    }
    for (FurnitureEntity* piece : chosen)
        piece->Destroy(false);
}

FurnitureEntity* FurnitureEntityManager::GetFurniture(std::string_view instanceID) const {
    for (FurnitureEntity* piece : _furniture) {
        if (piece->InstanceID() == instanceID) return piece;
    }
    return nullptr;
}

int FurnitureEntityManager::GetUnoccupiedFurnitureCount(std::string_view dataID) const {
    return static_cast<int>(
        std::count_if(_furniture.begin(), _furniture.end(), [&](const FurnitureEntity* piece) {
            // The same test as in RemoveUnoccupiedFurnitureFromWorld, so this count is how many
            // that method could remove.
            return piece->DataID() == dataID && piece->IsEmpty();
        }));
}

bool FurnitureEntityManager::IsNestAvailable() const {
    return std::any_of(_furniture.begin(), _furniture.end(), [](const FurnitureEntity* piece) {
        // One free attach point is enough; the nest need not be empty, unlike in the unoccupied
        // count.
        return piece->IsNest() && piece->AnyAvailableAttachPoint();
    });
}

bool FurnitureEntityManager::AnyAttachPoints(std::string_view dataID) const {
    return std::any_of(_furniture.begin(), _furniture.end(), [&](const FurnitureEntity* piece) {
        return piece->DataID() == dataID && piece->AnyAvailableAttachPoint();
    });
}

bool FurnitureEntityManager::AnyFurniture(std::string_view dataID) const {
    return std::any_of(_furniture.begin(), _furniture.end(),
                       [&](const FurnitureEntity* piece) { return piece->DataID() == dataID; });
}

bool FurnitureEntityManager::AnyAmenity(std::string_view dataID) const {
    // The definition decides the kind, then the list is searched, so for an id with a live piece
    // exactly one of AnyAmenity and AnyNest is true.
    return !_dataManager->IsItemNest(dataID) && AnyFurniture(dataID);
}

bool FurnitureEntityManager::AnyNest(std::string_view dataID) const {
    return _dataManager->IsItemNest(dataID) && AnyFurniture(dataID);
}

} // namespace Quillmere
