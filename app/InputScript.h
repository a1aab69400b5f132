#pragma once
// An input script: the steps that drive the game from outside, one a line, run in order. `#` starts a
// comment; blank lines and a leading UTF-8 byte-order mark are skipped.
//   tap NAME           tap the active object named NAME (or whose path ends with NAME) once it is the
//                      topmost target at its centre: a UI control or a world object with a collider
//   drag NAME DX DY    press at NAME's centre and move by DX, DY screen pixels (x right, y up), then lift
//   back               the back key
//   wait SECONDS       game seconds, at most kMaxWaitSeconds
//   screenshot FILE    the last drawn frame as a PNG
//   wait-log TEXT      until a line logged since the previous wait-log's line contains TEXT

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vec2.h"

namespace Quillmere {

class InputScript {
public:
    enum class Command { Tap, Drag, Back, Wait, Screenshot, WaitLog };

    // One game day: a longer wait is a mistake that would never let the run end.
    static constexpr float kMaxWaitSeconds = 86400.0f;

    struct Step {
        Command command = Command::Wait;
        int line = 0;         // in the script, from 1
        std::string argument; // the object's name or path, the file or the text
        Engine::Vec2 delta{}; // drag
        float seconds = 0.0f; // wait
    };

    // Reads a script; nullopt, with "line N: reason" in `error`, when a line is not a step.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    // Reads a script file; nullopt, with the reason in `error`, when it cannot be read or parsed.
    static std::optional<InputScript> Load(const std::filesystem::path& path, std::string& error);

    const std::vector<Step>& GetSteps() const { return _steps; }
    bool Takes(Command command) const; // whether any step is of this command

private:
    std::vector<Step> _steps;
};

} // namespace Quillmere
