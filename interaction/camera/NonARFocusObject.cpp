/*
 * Supplies default focus predicates, since calling an empty std::function throws; they read the
 * flags anew at each call.
 */
#include "interaction/camera/NonARFocusObject.h"

namespace Quillmere {

void NonARFocusObject::OnCreated() {
    if (!CanAbsorbFocusFunc) CanAbsorbFocusFunc = [this] { return canFocus; };
    if (!ShouldFocusFunc) ShouldFocusFunc = [this] { return shouldFocus; };
}

} // namespace Quillmere
