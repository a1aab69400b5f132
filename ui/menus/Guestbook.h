// Least form: opens and closes and raises its showing event; the species pages come later, completing
// it in place.
#pragma once
// The guestbook: every species the hotel has welcomed.

#include "ui/framework/MenuBase.h"

namespace Quillmere {

class Guestbook : public MenuBase {};

} // namespace Quillmere
