#pragma once
// A prototype cell of event rewards in three looks: unclaimed, ready to claim ("CLAIM") and claimed (a
// tick), each with its own six colours. Its content is a placeholder: a random amount and multiplier.

#include <array>

#include "engine/base/Colour.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Quillmere {

class LocalisationManager;

class EventItemStub : public Engine::Component {
public:
    enum Mode { Unclaimed = 0, Claim = 1, Claimed = 2 };

    static constexpr const char* TickPath = "Tick";
    static constexpr const char* UpperPath = "Upper";
    static constexpr const char* LowerBackingPath = "Lower/Backing";
    static constexpr const char* IconPath = "Icon";
    static constexpr const char* UpperTextPath = "Upper/Text";
    static constexpr const char* LowerTextPath = "Lower/Text";

    // The colours of one look, in the order of its parts.
    struct Colours {
        Engine::Colour background; // the cell's own image
        Engine::Colour upper;
        Engine::Colour lowerBacking;
        Engine::Colour icon;
        Engine::Colour upperText;
        Engine::Colour lowerText;
    };

    void Initialise(LocalisationManager& localisationManager) { _localisationManager = &localisationManager; }

    // A mode outside 0 to 2 is logged and changes nothing.
    void SwitchMode(int mode);

    int CurrentMode() const { return _mode; }
    const Colours& ColoursOf(Mode mode) const { return _colours[static_cast<std::size_t>(mode)]; }

protected:
    // Fills the colour table and finds the parts.
    void Awake() override;

private:
    LocalisationManager* _localisationManager = nullptr;
    std::array<Colours, 3> _colours{};
    Engine::Image* _background = nullptr;
    Engine::SceneObject* _tick = nullptr;
    Engine::Image* _upper = nullptr;
    Engine::Image* _lowerBacking = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Text* _upperText = nullptr;
    Engine::Text* _lowerText = nullptr;
    int _mode = Unclaimed;
};

} // namespace Quillmere
