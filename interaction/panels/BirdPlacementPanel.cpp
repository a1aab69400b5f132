#include "interaction/panels/BirdPlacementPanel.h"

#include "core/data/WorldObjectInstances.h"
#include "engine/base/Log.h"

namespace Quillmere {

void BirdPlacementPanel::Show(std::shared_ptr<ReservationInstance> reservation, std::function<void()> checkIn,
                              FurnitureEntity* /*nest*/) {
    _checkIn = std::move(checkIn);
    Engine::Log::Info("BirdPlacementPanel " +
                      (reservation ? reservation->birdInstance.GetVIPOrDataID() : ""));
}

} // namespace Quillmere
