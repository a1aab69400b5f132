#pragma once
// The base of the saved world objects: a fresh GUID as the identity and the id of the definition. Read
// from a text, a record takes the text's "InstanceID" and makes a GUID only when the text has none.

#include <string>

#include "engine/base/Guid.h"
#include "engine/io/JsonRecord.h"

namespace Quillmere {

struct BaseInstance {
    BaseInstance() = default;
    explicit BaseInstance(Engine::Json::BlankForReading) : InstanceID() {} // the identity comes later

    std::string InstanceID = Engine::Guid::NewGuidText();
    std::string DataID;

    template <class WasRead> void FillBlanks(const WasRead& wasRead) {
        if (!wasRead("InstanceID")) InstanceID = Engine::Guid::NewGuidText();
    }

    ROOSTEL_RECORD(BaseInstance, InstanceID, DataID)
};

} // namespace Quillmere
