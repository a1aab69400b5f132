#pragma once
// The model-capture tool's command line:
//   model-capture --subject ID [--data-dir DIR] [--headless --frames N] [--capture]
// The subject id becomes the pictures' file name, so only letters, digits, '_' and '-' are taken.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quillmere::ModelCapture {

struct ModelCaptureOptions {
    static constexpr int kUsageError = 2;

    std::string subject;
    std::string dataDir;
    bool headless = false;
    std::optional<std::int64_t> frames; // headless: run at least these; absent: until the capture, or 1
    bool capture = false;               // one picture once the subject shows, then end

    // Reads the command line into `options`: 0 when it is good, -1 after --help (usage printed),
    // otherwise the exit code, with the reason and the usage on stderr.
    static int Parse(int argc, char** argv, ModelCaptureOptions& options);
    static void PrintUsage();
    // Letters, digits, '_' and '-' only, and at least one.
    static bool IsSafeSubjectID(std::string_view id);
};

} // namespace Quillmere::ModelCapture
