#pragma once
// Draws one frame of the loaded scenes into an SDL renderer, the same way in the window and on an
// off-screen software surface:
// - the world through the main camera: sprite and mesh renderers, then the objects with no art yet (a
//   collider without a renderer, or a renderer without a sprite or mesh) as shaded shapes
//   (ShadedPrimitive: a box, or the primitive and colour of their mesh renderer; without a colour, one
//   taken from the name) painted far to near, and over them all their names;
// - every canvas in sorting order: images, texts with the built-in font, rich-text colours and sprite
//   glyphs (from the sprite-glyph source, by default a placeholder SpriteGlyphSheet), masks as clip
//   rectangles, canvas-group alpha;
// - particles: each live particle as a small square dot on a disc around its system (particles carry
//   no positions of their own);
// - last the developer overlay lines of DebugDraw while it is switched on.
// The output must have the Screen's size. Upright rectangles are drawn as rectangle copies and fills
// (unblended where opaque), one clear starts the frame, and only turned, mirrored or cut shapes go
// through geometry, unblended where it has no picture and is opaque. On SDL's software renderer, given
// the surface it draws into, the opaque faces of the shaded shapes are filled and translucent fills
// blended straight into it (SpanFiller), at a fraction of SDL's cost.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/ui/RichText.h"
#include "engine/window/SdlGlyphCache.h"
#include "engine/window/SdlTextureCache.h"
#include "engine/window/SdlTintCache.h"

struct SDL_Color;
struct SDL_FPoint;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace Engine {

class Camera;
class Canvas;
class IScreenProjector;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Text;
class TtfFont;

class FrameRenderer {
public:
    // Finds the sprite of an inline <sprite> glyph; null leaves a grey square in its place. A
    // SpriteGlyphSheet is one.
    using SpriteGlyphSource = std::function<std::shared_ptr<const Sprite>(const TextRun& glyph)>;

    static constexpr int kLabelPixelSize = 14;
    static constexpr float kParticlePixels = 6.0f;       // a dot's edge
    static constexpr float kParticleSpreadPixels = 4.0f; // distance between neighbouring dots

    // The renderer, font and surface must outlive this object. `softwareSurface` is the surface that
    // `renderer`, SDL's software renderer, draws into (an OffscreenTarget's); null draws through SDL only.
    FrameRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfFont> font,
                  SDL_Surface* softwareSurface = nullptr);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void SetSpriteGlyphSource(SpriteGlyphSource source) { _spriteGlyphs = std::move(source); }

    // Clears and draws the whole frame (not presented).
    void DrawFrame();

private:
    // Local points of one rect transform to SDL pixels (origin top-left).
    struct Mapping {
        Mapping(const RectTransform& rect, const IScreenProjector* camera, float height);
        Vec2 operator()(Vec2 local) const;
        float PixelsPerUnit() const;

    private:
        Vec2 Project(Vec2 local) const;

        const RectTransform* _rect;
        const IScreenProjector* _camera;
        float _height;
        // Without a camera the mapping is affine: an origin and the images of the local axes.
        Vec2 _origin, _right, _up;
    };

    void DrawWorld(Camera* camera);
    void DrawPlaceholders(const Camera& camera);
    // One flat face in one colour: filled into the software surface when it is opaque and convex, else
    // added to the batch.
    void DrawFace(const std::vector<SDL_FPoint>& points, SDL_Color colour);
    void DrawCanvases();
    void DrawParticles(Camera* camera);
    void DrawDebugLines(Camera* camera);
    void DrawImage(const Image& image, const Mapping& map);
    void DrawText(const Text& text, const Mapping& map);
    void DrawLabel(std::string_view label, Vec2 centre);
    // Sets the clip rectangle of the masks above `object` within its canvas; false when they leave
    // nothing of it to show.
    bool ClipToMasks(const SceneObject& object, const IScreenProjector* camera);
    void AddQuad(Rect local, Rect uv, Colour colour, const Mapping& map);
    // Draws and empties the batch of one picture (or none): each upright rectangle in it as a
    // rectangle copy (a fill without a picture, unblended where opaque), the rest as geometry.
    void Flush(const SdlTextureCache::Picture& picture);

    SDL_Renderer* _renderer;
    SDL_Surface* _surface; // null, or the software renderer's own
    SdlTextureCache _textures;
    SdlGlyphCache _glyphs;
    SdlTintCache _tints;
    SpriteGlyphSource _spriteGlyphs;
    std::vector<SDL_Vertex> _batch;
};

} // namespace Engine
