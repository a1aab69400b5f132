#pragma once
// A control that flips between on and off when tapped, showing its check graphic while on.

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/ui/PointerEventHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);              // raises OnValueChanged when the value changes
    void SetIsOnWithoutNotify(bool on); // for showing a stored value
    // The graphic shown while on (its renderer alpha is 1 when on and 0 when off).
    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    void SetGraphicPath(std::string path) { _graphicPath = std::move(path); } // templates

    void OnPointerClick(PointerEventData& data) override;

    Event<bool> OnValueChanged;

protected:
    void Awake() override;

private:
    void ShowState();

    bool _isOn = true;
    Handle<Graphic> _graphic;
    std::string _graphicPath;
};

} // namespace Engine
