// Least form: opens and closes; its contents come later, completing it in place.
#pragma once
// Crafting and the inventory.

#include "ui/framework/MenuRefactorBase.h"

namespace Quillmere {

class CraftingMenuRefactor : public MenuRefactorBase {};

} // namespace Quillmere
