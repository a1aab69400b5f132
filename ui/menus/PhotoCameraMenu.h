// Least form: opens and closes; the viewfinder, the zoom and the photo come later, completing it in place.
#pragma once
// The photo camera: the HUD makes way for the viewfinder. It opens with no blocker and no opening events.

#include "ui/framework/MenuBase.h"

namespace Quillmere {

class PhotoCameraMenu : public MenuBase {
public:
    void OpenMenu() override;
};

} // namespace Quillmere
