#pragma once
// The build's settings: the content-download switch, the build number for the version gates, the
// language override, the rewarded-video ids and the privacy page's address. Authored with the build (its
// settings file); never logged, since the video tokens are secrets.

#include <cstdint>
#include <string>

#include "core/content/IContentDownloadSetting.h"
#include "engine/device/SystemLanguage.h"
#include "engine/io/JsonRecord.h"
#include "platform/IGlobalSettings.h"

namespace Quillmere {

enum class SupportedPlatform : std::int32_t { Desktop = 0, Android = 1, iOS = 2 };

class GlobalSettings : public Tarnwick::IGlobalSettings, public IContentDownloadSetting {
public:
    bool DownloadDLC = false;
    bool ForceDebugBuild = false;
    SupportedPlatform CurrentRuntimePlatform = SupportedPlatform::Desktop;
    std::string PrivacyPolicyURL = "https://www.roostel.example/privacy"; // the privacy dialog's page
    // The settings menu's pages, the other games' store links and their icons.
    std::string SupportPageURL = "https://www.roostel.example/support";
    std::string FacebookPageURL = "https://www.roostel.example/community/facebook";
    std::string TwitterPageURL = "https://www.roostel.example/community/twitter";
    std::string TermsOfServiceURL = "https://www.roostel.example/terms";
    std::string StoreLinkServiceURL = "https://www.roostel.example/store";
    std::string ShelfIconFolderURL; // empty: the content bundles' address + "/Shelf"

    // What the data files read: whether downloaded content replaces the built-in files.
    bool IsDLCDownloadOn() const override { return DownloadDLC; }

    // What the platform client reads.
    bool SimulateIOSBuild() const override { return _simulateIOSBuild; }
    bool OverrideLanguage() const override { return _overrideLanguage; }
    void SetOverrideLanguage(bool value) override { _overrideLanguage = value; }
    Engine::SystemLanguage Language() const override { return _language; }
    void SetLanguage(Engine::SystemLanguage value) override { _language = value; }
    std::string FyberAndroidAppID() const override { return _fyberAndroidAppID; }
    std::string FyberAndroidSecurityToken() const override { return _fyberAndroidSecurityToken; }
    std::string FyberIOSAppID() const override { return _fyberIOSAppID; }
    std::string FyberIOSSecurityToken() const override { return _fyberIOSSecurityToken; }
    std::string FyberAmazonAppID() const override { return _fyberAmazonAppID; }
    std::string FyberAmazonSecurityToken() const override { return _fyberAmazonSecurityToken; }
    // The build number the version gates compare with (a method: the platform client's interface).
    int BuildNumber() const override { return _buildNumber; }
    void SetBuildNumber(std::int32_t value) { _buildNumber = value; }

    ROOSTEL_RECORD(GlobalSettings, DownloadDLC, _buildNumber, ForceDebugBuild, CurrentRuntimePlatform,
                   _simulateIOSBuild, _overrideLanguage, _language, _fyberAndroidAppID,
                   _fyberAndroidSecurityToken, _fyberIOSAppID, _fyberIOSSecurityToken, _fyberAmazonAppID,
                   _fyberAmazonSecurityToken, PrivacyPolicyURL, SupportPageURL, FacebookPageURL,
                   TwitterPageURL, TermsOfServiceURL, StoreLinkServiceURL, ShelfIconFolderURL)

private:
    std::int32_t _buildNumber = 1;
    bool _simulateIOSBuild = false;
    bool _overrideLanguage = false;
    Engine::SystemLanguage _language = Engine::SystemLanguage::English;
    std::string _fyberAndroidAppID;
    std::string _fyberAndroidSecurityToken;
    std::string _fyberIOSAppID;
    std::string _fyberIOSSecurityToken;
    std::string _fyberAmazonAppID;
    std::string _fyberAmazonSecurityToken;
};

} // namespace Quillmere
