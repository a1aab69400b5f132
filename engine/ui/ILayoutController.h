#pragma once
// Something that sets rect transform sizes and positions during a layout pass, top-down: first the
// controllers that size their own object (ILayoutSelfController, such as a content-size fitter), then
// those that arrange the children (layout groups).

namespace Engine {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutSelfController : public ILayoutController {};

} // namespace Engine
