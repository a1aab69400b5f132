/*
 * Replaces a graphic's alpha, without clamping it, by writing back the whole colour.
 */
#include "shared/extensions/GraphicExtensions.h"

#include "engine/ui/Graphic.h"

void GraphicExtensions::SetAlpha(Engine::Graphic& graphic, float alpha) {
    Engine::Colour colour = graphic.GetColour();
    colour.a = alpha;
    graphic.SetColour(colour);
}
