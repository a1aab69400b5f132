/*
 * Turns the text of an input script into steps, or reports the first line that is not one. Load
 * reads the file and gives its text to Parse, which cuts it into lines, drops comments and blanks
 * and passes the rest to ParseLine. An error travels back the same way and grows at the front:
 * ParseLine gives the reason, Parse adds the line number and Load the path. Whether a named object
 * or file exists is not checked here; that shows when the step runs.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/io/Files.h"

namespace Quillmere {
namespace {

// Counts the carriage return as a blank, so scripts with Windows line ends read the same. The
// result is a view into the caller's text.
std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// The whole text has to be the number: "1.5" passes, while "1.5s", "+2" and an empty text do not.
// from_chars also reads "inf" and "nan", which the last test refuses.
std::optional<float> Number(std::string_view text) {
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Splits off the last word of `text`; empty when there is none.
std::string_view PopLastWord(std::string_view& text) {
    // Trimmed first, since a blank at the end would otherwise yield an empty last word.
    text = Trim(text);
    const std::size_t space = text.find_last_of(" \t");
    std::string_view word = space == std::string_view::npos ? text : text.substr(space + 1);
    text = space == std::string_view::npos ? std::string_view{} : Trim(text.substr(0, space));
    return word;
}

// One line's step; an error text when it is not one.
std::optional<InputScript::Step> ParseLine(std::string_view line, std::string& error) {
    using Command = InputScript::Command;
    // Expects a trimmed line; a leading blank would make the word empty. "tap Big Button" gives
    // the word "tap" and the rest "Big Button", so names may contain spaces.
    const std::size_t space = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
    InputScript::Step step;
    step.argument = rest;
    if (word == "back") {
        step.command = Command::Back;
        if (!rest.empty()) error = "back takes nothing after it";
    } else if (word == "tap" || word == "screenshot" || word == "wait-log") {
        step.command = word == "tap"          ? Command::Tap
                       : word == "screenshot" ? Command::Screenshot
                                              : Command::WaitLog;
        if (rest.empty())
            error = std::string(word) + " needs " +
                    (word == "tap"          ? "an object's name"
                     : word == "screenshot" ? "a file"
                                            : "a text");
    } else if (word == "wait") {
        step.command = Command::Wait;
        // A missing or malformed number and a negative one share a message. 86400 is still
        // accepted, 86401 is not.
        const std::optional<float> seconds = Number(rest);
        if (!seconds || *seconds < 0.0f)
            error = "wait needs a number of seconds of at least 0";
        else if (*seconds > InputScript::kMaxWaitSeconds)
            error = "wait takes at most " + std::to_string(static_cast<int>(InputScript::kMaxWaitSeconds)) +
                    " seconds (one game day)";
        step.seconds = seconds.value_or(0.0f);
    } else if (word == "drag") {
        step.command = Command::Drag;
        std::string_view name = rest;
        // The numbers are taken from the end because the name may contain spaces: "drag Big Map 10
        // -20" gives dy -20, then dx 10, and leaves "Big Map".
        const std::optional<float> dy = Number(PopLastWord(name));
        const std::optional<float> dx = Number(PopLastWord(name));
        if (!dx || !dy || name.empty()) error = "drag needs an object's name and two numbers of pixels";
        step.argument = name;
        step.delta = {dx.value_or(0.0f), dy.value_or(0.0f)};
    } else {
        error = "unknown step '" + std::string(word) + "'";
    }
    // Any text in `error` counts as a failure, so the caller has to pass it in empty.
    if (!error.empty()) return std::nullopt;
    return step;
}

} // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    // Editors may put a byte-order mark first; it would make line 1 an unknown step that looks right.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    // The test for 0 sends an empty text through once. It yields a script without steps, which is
    // valid.
    while (!text.empty() || number == 0) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Cuts at the first '#' wherever it stands, so a name, file or log text cannot contain
        // one.
        line = Trim(line.substr(0, line.find('#')));
        // Skipped lines have already been counted, so the numbers in messages match those of an
        // editor.
        if (line.empty()) continue;
        std::string reason;
        std::optional<Step> step = ParseLine(line, reason);
        if (!step) {
            error = "line " + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
        step->line = number;
        script._steps.push_back(std::move(*step));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path, std::string& error) {
    std::optional<std::string> text = Engine::Files::ReadText(path);
    if (!text) {
        error = "cannot read the input script " + path.string();
        return std::nullopt;
    }
    std::optional<InputScript> script = Parse(*text, error);
    if (!script) error = path.string() + " " + error;
    return script;
}

bool InputScript::Takes(Command command) const {
    return std::any_of(_steps.begin(), _steps.end(),
                       [command](const Step& step) { return step.command == command; });
}

} // namespace Quillmere
