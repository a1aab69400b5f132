#include "ui/hud/ChatWindow.h"

#include "engine/base/Log.h"

namespace Quillmere {

const ChatWindow::Message& ChatWindow::AddMessage(const std::string& narratorID, const std::string& imageID,
                                                  const std::string& text, PersonalityType personality) {
    Engine::Log::Info("Chat " + narratorID + ": " + text);
    return _messages.emplace_back(Message{narratorID, imageID, text, personality});
}

} // namespace Quillmere
