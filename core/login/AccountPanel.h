#pragma once
// One card of the device's account list: the account's game-user id, level and dates; a tap hands
// the card to whoever listed it.

#include <functional>
#include <string>

#include "core/startup/ILoginFlow.h"
#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Text;
}

namespace Quillmere {

class AccountPanel : public Engine::Component {
public:
    class Factory : public Engine::PlaceholderFactory<AccountPanel> {
    public:
        AccountPanel* Create(Engine::SceneObject& parent, const DeviceAccount& userData,
                             std::function<void(AccountPanel&)> onTapped);
    };

    Tarnwick::UserGame<QuillmerePublicData> GameUserData;
    std::string AccountID;

    // "GUEST - " and the game-user id; the level; the start and last-save dates.
    void PopulateFields(const DeviceAccount& userData);
    // The card's button handler.
    void OnTap();

protected:
    void Awake() override { OnCreated(); }

private:
    void OnCreated();

    std::function<void(AccountPanel&)> _onTapped;
    Engine::Text* _nameText = nullptr;
    Engine::Text* _levelText = nullptr;
    Engine::Text* _startedText = nullptr;
    Engine::Text* _updatedText = nullptr;
    Engine::Subscription _click;
};

} // namespace Quillmere
