#pragma once
// The project-wide save loop of the world persistence: a world save queued every interval.

namespace Quillmere {

class ISaveLoop {
public:
    virtual ~ISaveLoop() = default;
    virtual void StartSaveLoop(float seconds) = 0; // the first save after one interval
    virtual void StopSaveLoop() = 0;
};

} // namespace Quillmere
