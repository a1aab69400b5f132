// Least form: opens and closes; its contents come later, completing it in place.
#pragma once
// The cash shop's packs.

#include "ui/framework/MenuRefactorBase.h"

namespace Quillmere {

class CashShopMenu : public MenuRefactorBase {};

} // namespace Quillmere
