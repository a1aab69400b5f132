// Least form: opens and closes; its contents come later, completing it in place.
#pragma once
// The delivery shop's chests.

#include "ui/framework/MenuRefactorBase.h"

namespace Quillmere {

class DeliveryMenuRefactor : public MenuRefactorBase {};

} // namespace Quillmere
