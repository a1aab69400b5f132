#pragma once
// A station: animates nothing; its set-up keeps not even the record.

#include "core/data/LegacyDataRecords.h"
#include "world/entities/AnimatorBase.h"

namespace Quillmere {

class StationAnimator : public AnimatorBase<DecorData> {
public:
    void SetupAnimator(const DecorData&) override {}
    Engine::Routine PlayRandomAnimation(float) override { return WaitOneFrame(); }
    Engine::Routine PlayAnimation(int, float) override { return WaitOneFrame(); }
};

} // namespace Quillmere
