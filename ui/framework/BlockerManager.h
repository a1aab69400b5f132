#pragma once
// The project-wide modal blocker: one dimming full-screen image behind the modal popups and menus, a
// stack of requests (one or more per front canvas), the top request's canvas raised just above the
// blocker's own. The image fades in for the first request and out after the last; a tap on it closes
// the top request when that request has a close action. A scene change empties the stack silently.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "ui/framework/BlockerData.h"

namespace Engine {
class Canvas;
class Image;
} // namespace Engine

namespace Quillmere {

class BlockerManager : public Engine::Component {
public:
    static constexpr const char* BlockerPath = "Blocker"; // the image with its button

    float ShowHideDuration = 0.25f; // seconds of each fade
    float ActiveAlpha = 0.25f;      // the image's alpha while a request is open

    // Returns the request's id. `onClose` (may be absent) runs whenever the request closes, and makes
    // taps on the image close it.
    std::string ShowBlocker(Engine::Canvas& canvas, bool instantShow, bool instantHide,
                            std::function<void()> onClose);
    // Nothing when no open request has the id.
    void CloseBlockerForID(const std::string& id);
    void CloseCurrentBlocker();
    void OnTapped();
    void CloseAllBlockers();
    // Empties the stack without running any close action; the canvases get their orders back.
    void CloseAllBlockersSilent();
    // true: the image shows at the active alpha at once; false: it turns invisible but still catches taps.
    void EnableBlockerImage(bool enable);

    std::size_t OpenRequestCount() const { return _blockerStack.size(); }
    Engine::Image* BlockerImage();

protected:
    void Awake() override;

private:
    struct PendingOrder {
        Engine::Handle<Engine::Canvas> canvas;
        int order = 0;
    };

    void FindParts();
    void Close(std::size_t index);
    void RaiseTop();
    void StartFade(float to, float duration, std::function<void()> onDone);
    // Stops the running fade; a closed requester's canvas waiting for the fade-out's end gets its
    // order back at once.
    void StopFades();
    void RestorePendingOrder();
    float Alpha() const;
    void SetAlpha(float alpha);
    Engine::Routine Fade(float from, float to, float duration, std::function<void()> onDone);

    Engine::Canvas* _canvas = nullptr;
    Engine::Image* _blockerImage = nullptr;
    bool _partsFound = false;
    std::vector<BlockerData> _blockerStack; // oldest first
    Engine::RoutineId _fade;
    std::optional<PendingOrder> _pendingOrder;
    Engine::Subscription _tapped;
    Engine::Subscription _sceneChanged;
};

} // namespace Quillmere
