// Least form: its rectangle, which the chat column moves under, and the help event declared but never
// raised; the instructions and the help part come later, completing it in place.
#pragma once
// The tutorial's instruction banner at the top of the chat column.

#include "core/data/DataEnums.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
}

namespace Quillmere {

class TutorialBanner : public Engine::Component {
public:
    // Raised with the current tutorial's help topic when the banner's help part is tapped.
    Engine::Event<TutorialBanner&, FAQType> OnTapped;

    Engine::RectTransform& RectTransform() const;
};

} // namespace Quillmere
