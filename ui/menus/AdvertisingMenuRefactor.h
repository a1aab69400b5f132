// Least form: opens and closes; its contents come later, completing it in place.
#pragma once
// The advertising campaigns on offer.

#include "ui/framework/MenuRefactorBase.h"

namespace Quillmere {

class AdvertisingMenuRefactor : public MenuRefactorBase {};

} // namespace Quillmere
