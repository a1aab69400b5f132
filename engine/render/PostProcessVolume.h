#pragma once
// A post-processing volume component. Its profile may carry depth-of-field settings; a volume without
// them leaves the picture sharp.

#include <optional>

#include "engine/render/DepthOfField.h"
#include "engine/scene/Component.h"

namespace Engine {

class PostProcessVolume : public Component {
public:
    // Null when the profile has no depth-of-field settings.
    DepthOfField* GetDepthOfField() { return _depthOfField ? &*_depthOfField : nullptr; }
    const DepthOfField* GetDepthOfField() const { return _depthOfField ? &*_depthOfField : nullptr; }
    void SetDepthOfField(std::optional<DepthOfField> settings) { _depthOfField = settings; }

private:
    std::optional<DepthOfField> _depthOfField;
};

} // namespace Engine
