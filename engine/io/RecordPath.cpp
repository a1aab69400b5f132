/*
 * Builds the message for a failed read by following the parent links, and throws it as a
 * RecordError.
 */
#include "engine/io/RecordPath.h"

#include <vector>

#include "engine/io/RecordError.h"

namespace Engine::Json {

void RecordPath::TooDeep() {
    throw RecordError("nested deeper than " + std::to_string(kMaxDepth) + " levels");
}

std::string RecordPath::Text() const {
    // The links lead from the failing step up to the root, so steps are gathered first and printed
    // backwards. The root has no parent, ends the loop and shows only as the leading $.
    std::vector<const RecordPath*> steps;
    for (const RecordPath* step = this; step->_parent; step = step->_parent)
        steps.push_back(step);
    std::string text = "$";
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const RecordPath& step = **it;
        if (step._isIndex)
            text += "[" + std::to_string(step._index) + "]";
        else
            text += "." + std::string(step._key);
    }
    return text;
}

void RecordPath::WrongType(std::string_view wanted) const {
    throw RecordError("\"" + Text() + "\" is not " + std::string(wanted));
}

void RecordPath::Missing(bool null) const {
    throw RecordError("\"" + Text() + "\" is " + (null ? "null" : "missing"));
}

} // namespace Engine::Json
