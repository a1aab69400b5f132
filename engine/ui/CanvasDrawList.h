#pragma once
// Turns canvases into draw items for the rasteriser: each image's triangles (with its shadow and
// outline copies first) in screen pixels, tinted with its draw colour, cut to the masks above it, in
// the canvases' drawing order. Texts are measured by the UI but drawn by the window backend's glyph
// renderer, so they add no items here.

#include "engine/render/DrawList.h"

namespace Engine {

class Canvas;
class IScreenProjector;

class CanvasDrawList {
public:
    // The screen-space overlay canvases (and camera canvases without a camera), lowest sorting order
    // first; drawn after every camera, over the picture.
    static void AppendOverlays(DrawList& list);
    // The canvases drawn through this camera (screen-space-camera and world-space canvases with it as
    // their camera), with depth as seen from it.
    static void AppendForCamera(const IScreenProjector& camera, DrawList& list);
    // One canvas's own graphics (not those of nested canvases that sort themselves).
    static void AppendCanvas(Canvas& canvas, DrawList& list);
};

} // namespace Engine
