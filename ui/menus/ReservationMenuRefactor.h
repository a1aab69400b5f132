// Least form: opens and closes; its contents come later, completing it in place.
#pragma once
// The waiting reservations with their check-in.

#include "ui/framework/MenuRefactorBase.h"

namespace Quillmere {

class ReservationMenuRefactor : public MenuRefactorBase {};

} // namespace Quillmere
