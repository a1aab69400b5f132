/*
 * Gives a reward cell one of three looks by applying a row of a colour table indexed by the mode.
 * Awake fills the table and finds the parts, and SwitchMode relies on both, so it has to run after
 * Awake. The localisation manager must be set before switching to Claim, the one mode that looks
 * up a text.
 */
#include "ui/menus/EventItemStub.h"

#include "core/content/LocalisationManager.h"
#include "core/data/GameConstants.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

void EventItemStub::Awake() {
    const Engine::Colour cream = Colour32{233, 223, 188, 255}.ToColour();
    const Engine::Colour white = Colour32{255, 255, 255, 255}.ToColour();
    const Engine::Colour mainText = GameConstants::MainTextColor.ToColour();
    const Engine::Colour darkGreen = Colour32{67, 104, 62, 255}.ToColour();
    const Engine::Colour grey = Colour32{196, 196, 196, 255}.ToColour();
    const Engine::Colour darkGrey = Colour32{80, 80, 80, 255}.ToColour();
    // The values follow the field order of Colours, so reordering the struct would silently mix up
    // the looks.
    _colours[Unclaimed] = {cream, mainText, white, white, white, mainText};
    _colours[Claim] = {Colour32{255, 236, 170, 255}.ToColour(), mainText, darkGreen, white, white, white};
    // The claimed icon is white at alpha 160 of 255, about 63% opaque, so it looks faded.
    _colours[Claimed] = {grey, darkGrey, white, Colour32{255, 255, 255, 160}.ToColour(), white, darkGrey};

    Engine::SceneObject& self = GetSceneObject();
    _background = self.GetComponent<Engine::Image>();
    _tick = PanelObject(self, TickPath);
    _upper = PanelPart<Engine::Image>(self, UpperPath);
    _lowerBacking = PanelPart<Engine::Image>(self, LowerBackingPath);
    _icon = PanelPart<Engine::Image>(self, IconPath);
    _upperText = PanelPart<Engine::Text>(self, UpperTextPath);
    _lowerText = PanelPart<Engine::Text>(self, LowerTextPath);
}

void EventItemStub::SwitchMode(int mode) {
    // Guards the table index below; a rejected mode also leaves the current one unchanged.
    if (mode < Unclaimed || mode > Claimed) {
        Engine::Log::Warning("No event item mode " + std::to_string(mode));
        return;
    }
    _mode = mode;
    // Placeholder content until event rewards have data of their own.
    const int amount = 100 * Engine::Random::Range(1, 10);
    // Drawn anew on every call, even for the same mode. Outside Claim, 100 shows as "x100" and 1
    // leaves the lower text empty.
    const int multiplier = Engine::Random::Range(0, 2) == 0 ? 1 : 100;
    if (_upperText) _upperText->SetText(std::to_string(amount));
    if (_lowerText)
        _lowerText->SetText(mode == Claim       ? _localisationManager->GetStringByID("CLAIM")
                            : multiplier == 100 ? "x" + std::to_string(multiplier)
                                                : std::string());
    if (_tick) _tick->SetActive(mode == Claimed);

    const Colours& colours = _colours[static_cast<std::size_t>(mode)];
    if (_background) _background->SetColour(colours.background);
    if (_upper) _upper->SetColour(colours.upper);
    if (_lowerBacking) _lowerBacking->SetColour(colours.lowerBacking);
    if (_icon) _icon->SetColour(colours.icon);
    if (_upperText) _upperText->SetColour(colours.upperText);
    if (_lowerText) _lowerText->SetColour(colours.lowerText);
}

} // namespace Quillmere
