#pragma once
// How many pictures of one subject this run of the model-capture scene has taken; its text form
// ("_B0013": the id, then the count) names the subject's latest picture.

#include <cstdint>
#include <string>

namespace Quillmere::ModelCapture {

struct ModelCaptureData {
    std::string SubjectID;
    std::int32_t NumPhotos = 0;

    std::string ToString() const { return SubjectID + std::to_string(NumPhotos); }
};

} // namespace Quillmere::ModelCapture
