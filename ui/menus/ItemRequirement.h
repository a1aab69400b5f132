#pragma once
// A requirement cell of another layout: a coloured backing, the ingredient's picture and a cost text.

#include <memory>
#include <string>

#include "engine/base/Colour.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Quillmere {

class ItemRequirement : public Engine::Component {
public:
    static constexpr const char* ImagePath = "Image";
    static constexpr const char* IngredientPath = "Image/Ingredient";
    static constexpr const char* TextPath = "Text";

    // Colours the backing, sets the picture and the text, and shows the cell.
    void SetItemRequirement(Engine::Colour colour, std::shared_ptr<const Engine::Sprite> sprite,
                            const std::string& cost);

protected:
    void Awake() override { FindParts(); }

private:
    void FindParts();

    Engine::Image* _image = nullptr;
    Engine::Image* _ingredient = nullptr;
    Engine::Text* _text = nullptr;
    bool _partsFound = false;
};

} // namespace Quillmere
