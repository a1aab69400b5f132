/*
 * Turns a species' list of needs into the happiness share of one item.
 */
#include "core/data/BirdData.h"

namespace Quillmere {

float BirdData::HappinessPerItem() const {
    int needs = 0;
    for (const auto& item : happinessItems) {
        if (!item.IsEmpty()) ++needs;
    }
    // The extra one keeps the divisor above zero: three needs give 1 / 4 = 0.25, none gives 1.
    return 1.0f / static_cast<float>(needs + 1);
}

} // namespace Quillmere
