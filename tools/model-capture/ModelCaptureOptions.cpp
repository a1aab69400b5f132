/*
 * Turns the argument list into filled-in options or an exit code. Flags are read in one pass and
 * in any order, and the rules that concern the whole command line are checked after that pass.
 * Each refusal goes through one helper that prints the reason with the usage and yields the exit
 * code, so the caller has only to return it. Options read before a refusal stay set in the
 * caller's struct.
 */
#include "tools/model-capture/ModelCaptureOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/base/Log.h"

namespace Quillmere::ModelCapture {
namespace {

int UsageError(const std::string& message) {
    std::fprintf(stderr, "model-capture: %s\n", message.c_str());
    ModelCaptureOptions::PrintUsage();
    return ModelCaptureOptions::kUsageError;
}

} // namespace

void ModelCaptureOptions::PrintUsage() {
    std::fputs("usage: model-capture --subject ID [--data-dir DIR] [--headless --frames N] [--capture]\n",
               stderr);
}

bool ModelCaptureOptions::IsSafeSubjectID(std::string_view id) {
    // all_of is true for an empty range, so emptiness is tested apart. The ranges are spelled out
    // so that the locale has no say; '.', '/' and every byte of a non-ASCII letter fail, so "../x"
    // is refused.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

int ModelCaptureOptions::Parse(int argc, char** argv, ModelCaptureOptions& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "--headless") {
            options.headless = true;
            continue;
        }
        if (flag == "--capture") {
            options.capture = true;
            continue;
        }
        if (flag == "--help" || flag == "-h") {
            // Ends the reading at once: a wrong option after --help goes unnoticed, while one
            // before it has already been refused.
            PrintUsage();
            return -1;
        }
        // Past this test the flag is one of the three that take a value, which is why the last
        // else below can only mean --subject.
        if (flag != "--subject" && flag != "--data-dir" && flag != "--frames")
            return UsageError("unknown option '" + std::string(flag) + "'");
        if (i + 1 >= argc) return UsageError("option '" + std::string(flag) + "' needs a value");
        std::string_view value = argv[++i];
        if (flag == "--frames") {
            std::int64_t frames = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
            // from_chars stops at the first character it cannot use, so "12x" gives 12 with `end`
            // at the 'x' and is refused. "-5" parses but fails the sign test, and a number too big
            // for 64 bits sets `error`.
            if (error != std::errc() || end != value.data() + value.size() || frames < 0)
                return UsageError("--frames needs a whole number of frames, not '" + std::string(value) +
                                  "'");
            options.frames = frames;
        } else if (flag == "--data-dir") {
            if (value.empty()) return UsageError("--data-dir needs a folder");
            options.dataDir = value;
        } else {
            options.subject = value;
        }
    }
    // Catches both a missing --subject and one given an empty value.
    if (options.subject.empty()) return UsageError("--subject names the item to show, such as _B001");
    // The id names the files written: it must not lead out of the captures folder.
    if (!IsSafeSubjectID(options.subject)) {
        Engine::Log::Error("Refusing the subject id \"" + options.subject +
                           "\": only letters, digits, '_' and '-' are allowed");
        return UsageError("--subject takes letters, digits, '_' and '-' only, not '" + options.subject + "'");
    }
    // Tests whether --frames was given, not its number, so "--frames 0" without --headless is
    // refused too.
    if (options.frames && !options.headless) return UsageError("--frames is for --headless runs");
    return 0;
}

} // namespace Quillmere::ModelCapture
