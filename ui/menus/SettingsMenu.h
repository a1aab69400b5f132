// Least form: opens and closes; its contents come later, completing it in place.
#pragma once
// The player's settings.

#include "ui/framework/MenuBase.h"

namespace Quillmere {

class SettingsMenu : public MenuBase {};

} // namespace Quillmere
