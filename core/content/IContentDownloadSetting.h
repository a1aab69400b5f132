#pragma once
// The build setting that switches downloaded content on (the build settings' DownloadDLC flag): read by
// the data-file reader to decide whether a blob listed in the content manifest comes from the stored
// download or from the built-in resources.

namespace Quillmere {

class IContentDownloadSetting {
public:
    virtual ~IContentDownloadSetting() = default;
    virtual bool IsDLCDownloadOn() const = 0;
};

} // namespace Quillmere
