/*
 * Keeps one entry per subject id, found by linear search, and names each picture from its count:
 * "_B001" gives "_B0011", then "_B0012". An empty id is counted like any other.
 */
#include "interaction/modelcapture/ModelCaptureManager.h"

#include <algorithm>

namespace Quillmere::ModelCapture {

std::string ModelCaptureManager::AddModelCapture(const std::string& subjectID) {
    auto found = std::find_if(_modelCaptures.begin(), _modelCaptures.end(),
                              [&](const ModelCaptureData& data) { return data.SubjectID == subjectID; });
    if (found == _modelCaptures.end()) {
        _modelCaptures.push_back({subjectID, 1});
        return _modelCaptures.back().ToString();
    }
    ++found->NumPhotos;
    return found->ToString();
}

} // namespace Quillmere::ModelCapture
