#pragma once
// An observable list of texts.

#include <string>

#include "shared/lists/ObservableList.h"

namespace Tarnwick::Lists {

class ObservableListString : public ObservableList<std::string> {};

} // namespace Tarnwick::Lists
