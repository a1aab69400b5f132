#pragma once
// Starts the parts of SDL the backend uses and shuts them down again: always the font library, and the
// video and event subsystems only for a real window. Off-screen drawing on a software surface needs no
// video driver, so a screenshot works with no display. One session at a time.

#include <string>

namespace Engine {

class SdlSession {
public:
    enum class Mode { Offscreen, Window };

    explicit SdlSession(Mode mode);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // False when SDL could not start; GetError says why.
    bool IsReady() const { return _ready; }
    const std::string& GetError() const { return _error; }

private:
    bool _ready = false;
    bool _video = false;
    bool _fonts = false;
    std::string _error;
};

} // namespace Engine
