/*
 * Shows one device account as a card that can be tapped. Create builds the card, fills its texts
 * from the account and stores the callback, which a tap then calls with the card itself, so the
 * receiver can read the account from it.
 */
#include "core/login/AccountPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shared/extensions/DateTimeExtensions.h"
#include "shared/extensions/SceneObjectExtension.h"

namespace Quillmere {
namespace {

using Tarnwick::Extensions::DateTimeExtensions;

// A label that was not found is skipped, so a layout without it still works.
void SetText(Engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

} // namespace

AccountPanel* AccountPanel::Factory::Create(Engine::SceneObject& parent, const DeviceAccount& userData,
                                            std::function<void(AccountPanel&)> onTapped) {
    AccountPanel* card = BuildUnder(parent);
    // Writes through the pointers that OnCreated looks up, so that lookup has to come first for
    // the texts to appear.
    card->PopulateFields(userData);
    card->_onTapped = std::move(onTapped);
    return card;
}

void AccountPanel::OnCreated() {
    using Tarnwick::Extensions::SceneObjectExtension;
    Engine::Transform& root = GetTransform();
    _nameText = SceneObjectExtension::SearchForNamedChild<Engine::Text>(root, "NameText", true);
    _levelText = SceneObjectExtension::SearchForNamedChild<Engine::Text>(root, "LevelText", true);
    _startedText = SceneObjectExtension::SearchForNamedChild<Engine::Text>(root, "StartedText", true);
    _updatedText = SceneObjectExtension::SearchForNamedChild<Engine::Text>(root, "UpdatedText", true);
    // Without a Button the card still displays but does not react to taps. The handler captures
    // this, so its subscription is kept in the card's own _click.
    if (auto* button = GetComponent<Engine::Button>())
        _click = button->OnClick.SubscribeScoped([this] { OnTap(); });
}

void AccountPanel::PopulateFields(const DeviceAccount& userData) {
    // The card keeps its own copy of the game data, which the texts below are built from.
    GameUserData = userData.userGame;
    AccountID = userData.userAccount.account_id;
    // An id of 42 shows as "GUEST - 42".
    SetText(_nameText, "GUEST - " + std::to_string(GameUserData.id));
    SetText(_levelText, std::to_string(GameUserData.public_.level));
    SetText(_startedText, DateTimeExtensions::ConvertDateTimeToDDMMYY(
                              DateTimeExtensions::FromUnixEpochToLocal(GameUserData.created_on)));
    SetText(_updatedText, DateTimeExtensions::ConvertDateTimeToDDMMYY(
                              DateTimeExtensions::FromUnixEpochToLocal(GameUserData.updated_on)));
}

void AccountPanel::OnTap() {
    // Calling an empty std::function would throw, so a card created without a callback ignores the
    // tap.
    if (_onTapped) _onTapped(*this);
}

} // namespace Quillmere
