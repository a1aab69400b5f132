#pragma once
// A flying effect that carries a segmented star bar instead of an item: the flight steps of an item
// effect over a bar filled to a share of its stars. It is given no item, so its steps leave icon and
// count alone.

#include "engine/base/Handle.h"
#include "ui/effects/QuantityTupleEffect.h"

namespace Quillmere {

class ComplexProgressBar;

class StarRatingEffect : public QuantityTupleEffect {
public:
    // From the template "StarRatingEffect", under the parent keeping the template's local placement.
    class Factory : public Engine::PlaceholderFactory<StarRatingEffect> {
    public:
        StarRatingEffect* Create(Engine::Transform& parent, Engine::Transform& spawn);
    };

    // The bar's fill, 0 to 1.
    StarRatingEffect* SetFill(float fill);
    ComplexProgressBar* ProgressBar() const { return _progressBar.Get(); }

protected:
    void OnCreated() override;

private:
    Engine::Handle<ComplexProgressBar> _progressBar;
};

} // namespace Quillmere
