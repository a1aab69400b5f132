// Least form: each message is kept and logged ("Chat Mango: Welcome!"); the narrated bubbles, their
// portraits, colours and queue come later, completing it in place.
#pragma once
// The HUD's chat column: the lines the birds say.

#include <string>
#include <vector>

#include "core/data/DataEnums.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class ChatWindow : public Engine::Component {
public:
    struct Message {
        std::string narratorID;
        std::string imageID; // sprite id of the speaker's portrait
        std::string text;
        PersonalityType personality = PersonalityType::Normal;
    };

    const Message& AddMessage(const std::string& narratorID, const std::string& imageID,
                              const std::string& text, PersonalityType personality);
    // In the order they were said.
    const std::vector<Message>& Messages() const { return _messages; }

private:
    std::vector<Message> _messages;
};

} // namespace Quillmere
