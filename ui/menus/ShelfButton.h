#pragma once
// One game of the settings' shelf: its icon, downloaded from the icon folder, and a tap that opens the
// game's store link. The icon must come over https (plain http only from this machine), in a 2xx reply,
// as a PNG of at most 512 KiB and 1024 x 1024 pixels; anything else leaves a labelled placeholder, one
// warning, and a retry at the next opening.

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class IBrowserLinks;
class IHttpClient;
class Image;
class Text;
class Texture;
class Transform;
} // namespace Engine

namespace Quillmere {

class DLCManager;
class GlobalSettings;

class ShelfButton : public Engine::Component {
public:
    static constexpr std::size_t MaxIconBytes = 512 * 1024;
    static constexpr int MaxIconSide = 1024;
    static constexpr const char* LabelPath = "Caption/Label"; // the game's name under the icon

    // From the template "ShelfButton"; each button is named "{game}_Button".
    class Factory : public Engine::PlaceholderFactory<ShelfButton> {
    public:
        // The icon folder: the build's ShelfIconFolderURL, or, when empty, the content bundles' address
        // followed by "/Shelf".
        void Initialise(GlobalSettings& globalSettings, DLCManager& dlcManager);
        // `delay` is accepted and has no effect.
        ShelfButton* Create(const std::string& gameName, const std::string& storeLink,
                            Engine::Transform& parent, float delay);
        std::string IconFolder() const;

    private:
        GlobalSettings* _globalSettings = nullptr;
        DLCManager* _dlcManager = nullptr;
    };

    void Initialise(Engine::IHttpClient& httpClient, Engine::IBrowserLinks& browserLinks);
    void SetIconFolder(std::string iconFolder) { _iconFolder = std::move(iconFolder); }

    // An empty name retries the kept address.
    void LoadGameIcon(const std::string& gameName, float delay = 0.0f);
    void OpenGameLink();
    void SetLink(std::string link) { _storeLink = std::move(link); }

    const std::string& StoreLink() const { return _storeLink; }
    const std::string& IconAddress() const { return _iconAddress; }
    bool HasIcon() const;
    bool IsDownloading() const { return _downloading; }

protected:
    void Awake() override;
    // Retries an icon that never arrived, and listens for taps.
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadEventIcon(const std::string& address);
    void ShowPlaceholder(const std::string& why);

    Engine::IHttpClient* _httpClient = nullptr;
    Engine::IBrowserLinks* _browserLinks = nullptr;
    Engine::Image* _image = nullptr;
    Engine::Button* _button = nullptr;
    Engine::Text* _label = nullptr;
    std::string _gameName;
    std::string _storeLink;
    std::string _iconAddress;
    std::string _iconFolder;
    std::shared_ptr<std::uint64_t> _generation =
        std::make_shared<std::uint64_t>(0); // of the download awaited
    Engine::Subscription _tap;
    bool _downloading = false;
};

} // namespace Quillmere
