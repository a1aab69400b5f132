#pragma once
// The base of the saved world objects: a fresh GUID as the identity and the id of the definition.

#include <string>

#include "engine/base/Guid.h"
#include "engine/io/JsonRecord.h"

namespace Quillmere {

struct BaseInstance {
    std::string InstanceID = Engine::Guid::NewGuidText();
    std::string DataID;

    ROOSTEL_RECORD(BaseInstance, InstanceID, DataID)
};

} // namespace Quillmere
