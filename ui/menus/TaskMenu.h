// Least form: opens and closes; its contents come later, completing it in place.
#pragma once
// The three rotating tasks.

#include "ui/framework/MenuRefactorBase.h"

namespace Quillmere {

class TaskMenu : public MenuRefactorBase {};

} // namespace Quillmere
