#pragma once
// Whether AR mode is on, as the device settings ("SettingsInstance.json") store it. Each call reads
// the file afresh, as the two AR installers' own settings objects do on first use.

namespace Quillmere {

class ARModeSetting {
public:
    static bool IsEnabled();
};

} // namespace Quillmere
