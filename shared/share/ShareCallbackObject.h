#pragma once
// Receives the native share plugin's result messages ("Action-Result-Reason:..-Data:..") on a scene
// component, addressed by the method name "OnResultCallback", and raises them as a typed event on
// behalf of the object it was initialised with.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "shared/share/ShareTypes.h"

namespace Tarnwick {

template <class T> class ShareCallbackObject : public Engine::Component {
public:
    ShareCallbackObject() {
        RegisterMessage("OnResultCallback",
                        [this](std::string_view message) { OnResultCallback(std::string(message)); });
    }

    void Initialise(T originalObject) { _originalObject = std::move(originalObject); }

    // Parses one result message and raises OnResultReceived. Up to four "-"-separated parts: the
    // action, the result word ("success", "cancelled", anything else a post error, any case), a
    // "Reason:" block and a "Data:" block; more parts than four give a bare ServerPostError.
    void OnResultCallback(const std::string& message) {
        Result = ShareResult::ServerPostError;
        ActionName = Reason = Data = "";
        Engine::Log::Info("ShareCallbackObject received message \"" + message + "\"");
        if (!message.empty()) {
            const std::vector<std::string> parts = Split(message, '-');
            if (parts.size() == 1) {
                ActionName = parts[0];
            } else if (parts.size() <= 4) {
                const std::string word = Lower(parts[1]);
                Result = word == "success"     ? ShareResult::Success
                         : word == "cancelled" ? ShareResult::Cancelled
                                               : ShareResult::ServerPostError;
                ActionName = parts[0];
                if (parts.size() > 2) Reason = BlockValue(parts[2], "Reason");
                if (parts.size() > 3) Data = BlockValue(parts[3], "Data");
            }
        }
        Engine::Log::Info("ShareCallbackObject:\nActionName:" + ActionName +
                          "\nResult:" + ShareResultName(Result) + "\nReason:" + Reason + "\nData:" + Data);
        OnResultReceived.Raise(_originalObject, ActionName, Result, Reason, Data);
    }

    std::string ActionName;
    ShareResult Result = ShareResult::ServerPostError;
    std::string Reason;
    std::string Data;

    // Events.
    Engine::Event<const T&, const std::string&, ShareResult, const std::string&, const std::string&>
        OnResultReceived;

private:
    static std::vector<std::string> Split(const std::string& text, char separator) {
        std::vector<std::string> parts(1);
        for (char c : text) {
            if (c == separator)
                parts.emplace_back();
            else
                parts.back() += c;
        }
        return parts;
    }
    static std::string Lower(std::string text) {
        for (char& c : text) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return text;
    }
    // "Name:value" with exactly one colon and the expected name (any case); else "Invalid format".
    static std::string BlockValue(const std::string& block, const std::string& expectedName) {
        const std::vector<std::string> pieces = Split(block, ':');
        if (pieces.size() == 2 && Lower(pieces[0]) == Lower(expectedName)) return pieces[1];
        return "Invalid format";
    }

    T _originalObject{};
};

} // namespace Tarnwick
