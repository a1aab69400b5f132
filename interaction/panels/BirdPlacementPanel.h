// Least form: logs the guest it would offer to check in and keeps the confirm action; the popup comes
// later, completing it in place.
#pragma once
// The check-in popup: the guest, the nest it would go to, and a confirm that runs the check-in.

#include <functional>
#include <memory>

namespace Quillmere {

class FurnitureEntity;
struct ReservationInstance;

class BirdPlacementPanel {
public:
    // "BirdPlacementPanel _B002"; `nest` may be none.
    void Show(std::shared_ptr<ReservationInstance> reservation, std::function<void()> checkIn,
              FurnitureEntity* nest);

    // The confirm action of the last Show; empty before any.
    const std::function<void()>& CheckInAction() const { return _checkIn; }

private:
    std::function<void()> _checkIn;
};

} // namespace Quillmere
