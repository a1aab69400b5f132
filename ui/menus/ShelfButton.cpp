/*
 * Builds a shelf tile, fetches its icon over HTTP and opens the store link on a tap. The factory
 * sets the link and icon folder before LoadGameIcon, which composes the address and hands it to
 * LoadEventIcon; the reply callback then sets either a sprite or the placeholder tint. A shared
 * generation counter ties each reply to the request that is still awaited. Enabling subscribes the
 * tap and retries a missing icon, while disabling drops both the tap and the pending reply.
 */
#include "ui/menus/ShelfButton.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "core/content/ContentFileNames.h"
#include "core/content/DLCManager.h"
#include "core/startup/GlobalSettings.h"
#include "engine/base/Log.h"
#include "engine/device/IBrowserLinks.h"
#include "engine/io/IHttpClient.h"
#include "engine/io/PngCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillmere {
namespace {

// Both strings are taken by value, so lowercasing them leaves the caller's text unchanged. An
// empty `part` matches any text.
bool ContainsWithoutCase(std::string text, std::string part) {
    auto lower = [](std::string& s) {
        // The unsigned char parameter matters: std::tolower is undefined for negative values other
        // than EOF, which a signed char can hold for non-ASCII text.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    lower(text);
    lower(part);
    return text.find(part) != std::string::npos;
}

} // namespace

void ShelfButton::Factory::Initialise(GlobalSettings& globalSettings, DLCManager& dlcManager) {
    _globalSettings = &globalSettings;
    _dlcManager = &dlcManager;
}

// With neither a configured folder nor a content end point the result is empty, and the icon
// address then starts at "/Icon_" with no host.
std::string ShelfButton::Factory::IconFolder() const {
    if (!_globalSettings->ShelfIconFolderURL.empty()) return _globalSettings->ShelfIconFolderURL;
    const auto endPoint = _dlcManager->DLCEndPoint();
    return endPoint ? *endPoint + "/Shelf" : std::string();
}

ShelfButton* ShelfButton::Factory::Create(const std::string& gameName, const std::string& storeLink,
                                          Engine::Transform& parent, float /*delay*/) {
    ShelfButton* button = Build();
    button->_storeLink = storeLink;
    // Must be set before LoadGameIcon below, which builds the address from it.
    button->_iconFolder = IconFolder();
    button->GetSceneObject().SetName(gameName + "_Button");
    button->GetSceneObject().SetParent(&parent.GetSceneObject(), false);
    button->GetSceneObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    button->LoadGameIcon(gameName);
    return button;
}

void ShelfButton::Initialise(Engine::IHttpClient& httpClient, Engine::IBrowserLinks& browserLinks) {
    _httpClient = &httpClient;
    _browserLinks = &browserLinks;
}

void ShelfButton::Awake() {
    _image = GetSceneObject().GetComponent<Engine::Image>();
    _button = GetSceneObject().GetComponent<Engine::Button>();
    if (Engine::SceneObject* label = GetSceneObject().FindChild(LabelPath))
        _label = label->GetComponent<Engine::Text>();
    if (_image) {
        _image->SetSprite(nullptr);
        _image->SetColour(Engine::Colour::Clear());
    }
}

// The placeholder only changes the image's colour and sets no sprite, so it still counts as having
// no icon and OnEnable can retry.
bool ShelfButton::HasIcon() const {
    return _image && _image->GetSprite();
}

void ShelfButton::OnEnable() {
    if (!HasIcon() && !_iconAddress.empty() && !_downloading) LoadGameIcon("");
    if (_button) _tap = _button->OnClick.SubscribeScoped([this] { OpenGameLink(); });
}

void ShelfButton::OnDisable() {
    _tap.Reset();
    // The download awaited is given up; the next opening retries.
    ++*_generation;
    // The abandoned reply returns before it clears this flag, so without the reset OnEnable would
    // take the download as still running and not retry.
    _downloading = false;
}

void ShelfButton::LoadGameIcon(const std::string& gameName, float /*delay*/) {
    if (!gameName.empty()) {
        _gameName = gameName;
        // The special case changes only the file name: "Whiskaro" asks for
        // "Icon_Purrloft_Event.png" while the label still reads "Whiskaro".
        const std::string iconName = ContainsWithoutCase(gameName, "whiskaro") ? "Purrloft" : gameName;
        _iconAddress = _iconFolder + "/Icon_" + iconName + "_Event.png";
        if (_label) _label->SetText(gameName);
    }
    LoadEventIcon(_iconAddress);
}

void ShelfButton::ShowPlaceholder(const std::string& why) {
    Engine::Log::Warning("Shelf icon " + _iconAddress + " not shown: " + why);
    // A visible tile under the game's name rather than an invisible tap target.
    if (_image) _image->SetColour(Engine::Colour(0.26f, 0.38f, 0.40f, 1.0f));
}

void ShelfButton::LoadEventIcon(const std::string& address) {
    if (address.empty() || !ContentFileNames::IsAllowedEndPoint(address)) {
        ShowPlaceholder("the address must use https (plain http only to this machine)");
        return;
    }
    if (!_httpClient) return;
    Engine::HttpRequest request;
    request.url = address;
    request.maxBodyBytes = MaxIconBytes;
    _downloading = true;
    // The number this reply must match. If a request takes 1 and the button is disabled, the
    // counter moves to 2 and the reply to 1 is ignored; the retry then takes 3.
    const std::uint64_t expected = ++*_generation;
    _httpClient->Send(std::move(request), [self = Engine::Handle<ShelfButton>(this), generation = _generation,
                                           expected](Engine::HttpResponse response) {
        // The callback shares ownership of the counter, so it can be read even after the button is
        // destroyed; `self` is tested before any member is touched.
        if (*generation != expected || !self) return;
        // Cleared ahead of the checks below, so that every failed reply leaves the button free to
        // retry.
        self->_downloading = false;
        // A status code of zero is logged as no reply, with the client's error text; any other
        // code is logged by its number.
        if (!response.success) {
            self->ShowPlaceholder(response.statusCode ? "the reply was " + std::to_string(response.statusCode)
                                                      : "no reply (" + response.error + ")");
            return;
        }
        // A view into the response body, not a copy, so it is valid only while `response` lives.
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(response.body.data()),
                                                  response.body.size());
        if (!Engine::PngCodec::LooksLikePng(bytes)) {
            self->ShowPlaceholder("the reply is not a PNG picture");
            return;
        }
        auto texture = std::make_shared<Engine::Texture>(180, 180);
        if (!texture->LoadImage(bytes, {MaxIconSide, MaxIconSide})) {
            self->ShowPlaceholder("the picture cannot be read or is larger than 1024 x 1024");
            return;
        }
        Engine::Sprite::Settings settings;
        settings.name = self->_gameName;
        settings.pivot = {0.0f, 0.0f};
        if (self->_image) {
            self->_image->SetSprite(Engine::Sprite::Create(texture, settings));
            // White replaces the clear colour from Awake or the placeholder's tint, either of
            // which would otherwise stay on the icon.
            self->_image->SetColour(Engine::Colour::White());
        }
    });
}

void ShelfButton::OpenGameLink() {
    if (_browserLinks) _browserLinks->OpenURL(_storeLink);
}

} // namespace Quillmere
