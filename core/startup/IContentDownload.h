#pragma once
// What the start-up needs of the content download: whether the build downloads content before login,
// and the download of the manifest and every required file.

#include <functional>

namespace Quillmere {

class IContentDownload {
public:
    using Action = std::function<void()>;
    virtual ~IContentDownload() = default;

    virtual bool DownloadDLC() const = 0; // GlobalSettings::DownloadDLC
    // `onComplete` runs once every required file is present; failures go to the remote-error policy.
    virtual void RetrieveManifestAndRequiredDLC(bool forceAll, Action onComplete) = 0;
};

} // namespace Quillmere
