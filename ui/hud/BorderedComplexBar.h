#pragma once
// A segmented bar that also outlines the slots in use: border image i is grey while slot i is in use
// (below fill + max) and transparent beyond.

#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Handle.h"
#include "ui/hud/ComplexProgressBar.h"

namespace Quillmere {

class BorderedComplexBar : public ComplexProgressBar {
public:
    // Editor-set: the object holding the border images (a child path below the bar), and their colour.
    std::string BordersTransform;
    Engine::Colour grey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f};

    void SetDiscreteFill(int fill, int max, float currentProgress) override;

protected:
    // The parts first, then the border images of the active objects under BordersTransform.
    void OnCreated() override;

private:
    std::vector<Engine::Handle<Engine::Image>> _boarderImages;
};

} // namespace Quillmere
