#pragma once
// An observable list of key and count pairs.

#include "shared/lists/ObservableList.h"
#include "shared/lists/SerializableKeyValuePair.h"

namespace Tarnwick::Lists {

class ObservableListKeyInt : public ObservableList<SerializableKeyIntPair> {};

} // namespace Tarnwick::Lists
