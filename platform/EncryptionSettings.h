#pragma once
// The data-file key: 16 ASCII characters whose bytes are the AES-128 key the content pipeline
// encrypts data files with. A setting of the build (its settings file overrides the default); never
// logged.

#include <string>

namespace Tarnwick {

struct EncryptionSettings {
    std::string DataFileKey = "Roostel-Data-K16"; // the development pipeline's key
};

} // namespace Tarnwick
