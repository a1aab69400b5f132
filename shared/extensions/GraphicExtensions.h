#pragma once
// Opacity of a UI graphic.

namespace Engine {
class Graphic;
}

class GraphicExtensions {
public:
    // The graphic's colour keeps its red, green and blue and takes `alpha`.
    static void SetAlpha(Engine::Graphic& graphic, float alpha);
};
