#pragma once
// Four shadow copies around the graphic (at plus and minus the effect distance on both axes), drawn
// as an outline.

#include "engine/ui/Shadow.h"

namespace Engine {

class Outline : public Shadow {};

} // namespace Engine
