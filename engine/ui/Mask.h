#pragma once
// Clips the children of its object to its rectangle: they are drawn, and hit, only inside it. The
// mask's own graphic is drawn unless told otherwise.

#include "engine/scene/Component.h"

namespace Engine {

class Mask : public Component {
public:
    bool GetShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { _showMaskGraphic = value; }

private:
    bool _showMaskGraphic = true;
};

} // namespace Engine
