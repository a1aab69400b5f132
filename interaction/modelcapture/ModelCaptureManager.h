#pragma once
// Counts the pictures taken of each subject in this run, so that every capture gets a name of its own;
// a later run counts from 1 again and overwrites.

#include <string>
#include <vector>

#include "interaction/modelcapture/ModelCaptureData.h"

namespace Quillmere::ModelCapture {

class ModelCaptureManager {
public:
    // Injected: starts with no captures.
    void Initialise() { _modelCaptures.clear(); }

    // One more picture of the subject; answers its name without the extension ("_B0013").
    std::string AddModelCapture(const std::string& subjectID);
    const std::vector<ModelCaptureData>& ModelCaptures() const { return _modelCaptures; }

private:
    std::vector<ModelCaptureData> _modelCaptures;
};

} // namespace Quillmere::ModelCapture
