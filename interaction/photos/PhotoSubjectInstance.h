#pragma once
// Marks an object as a photo subject of the given species; carried by templates, read by nothing yet.

#include "core/data/BirdSubject.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class PhotoSubjectInstance : public Engine::Component {
public:
    BirdSubject SubjectInfo = BirdSubject::None;
};

} // namespace Quillmere
