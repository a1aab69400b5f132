#include "engine/window/FrameRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <unordered_set>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ShadedPrimitive.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/window/SpanFiller.h"
#include "engine/window/SpriteGlyphSheet.h"
#include "engine/window/TextLayout.h"
#include "engine/window/TtfFont.h"

namespace Engine {
namespace {

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Colour c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The world objects that draw nothing of their own yet: a collider without a renderer, or renderers
// that have no sprite or mesh. A disabled renderer hides its object on purpose.
bool HasNoArt(const SceneObject& object) {
    auto renderers = object.GetComponents<Renderer>();
    if (renderers.empty()) {
        auto* collider = object.GetComponent<Collider>();
        return collider && collider->IsEnabled();
    }
    for (Renderer* renderer : renderers) {
        if (!renderer->IsEnabled()) return false;
        auto* sprite = dynamic_cast<SpriteRenderer*>(renderer);
        auto* mesh = dynamic_cast<MeshRenderer*>(renderer);
        // One renderer with art is enough to say no. A renderer that is neither a sprite nor a
        // mesh counts as art too, since nothing here can tell whether it is empty.
        if ((sprite && sprite->GetSprite()) || (mesh && mesh->GetMesh()) || (!sprite && !mesh)) return false;
    }
    return true;
}

// The pixel size glyph pictures are made at: exact while small, in steps of four above, so that a
// text being scaled does not make a font face per frame. Pictures are drawn to the exact size.
int GlyphPixelSize(float pixels) {
    // The lower bound of 1 keeps DrawText from dividing by zero for tiny text. Above 24, adding 2
    // before the integer division rounds to the nearest multiple of four: 25 gives 24, 26 to 29
    // give 28, and 30 gives 32.
    int size = std::clamp(static_cast<int>(std::lround(pixels)), 1, 512);
    return size <= 24 ? size : (size + 2) / 4 * 4;
}

// Glyphs are marked as not opaque, so that DrawCopy blends their transparent edges even in a fully
// opaque colour.
SdlTextureCache::Picture PictureOf(const SdlGlyphCache::Glyph& glyph) {
    return {glyph.texture, glyph.width, glyph.height, false, glyph.serial};
}

// An upright rectangle of the batch, as whole pixels and whole texels.
struct Copy {
    // Stays all zero for a plain fill, where DrawCopy does not read it.
    SDL_Rect source{};
    SDL_Rect target{};
};

// The edge of a pixel run covering [from, to): pixels whose centres lie inside, as a triangle covers.
int PixelEdge(float at) {
    // A run from 2.6 to 5.4 gives the edges 3 and 5, so pixels 3 and 4, whose centres are 3.5 and
    // 4.5. Two rectangles that share an edge get the same number for it, which leaves neither a
    // gap nor an overlap between them.
    return static_cast<int>(std::ceil(at - 0.5f));
}

// Whether six batched vertices, two triangles over a shared diagonal in one colour, make an upright,
// unmirrored rectangle that shows whole texels of `picture`; if so, `copy` holds it.
bool AsCopy(const SDL_Vertex* v, const SdlTextureCache::Picture& picture, Copy& copy) {
    constexpr float kPixelSlack = 1e-3f, kTexelSlack = 1e-2f;
    auto same = [](const SDL_FPoint& a, const SDL_FPoint& b) { return a.x == b.x && a.y == b.y; };
    auto sameColour = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    // The second triangle must repeat corners 0 and 2 of the first, the order AddQuad and the fan
    // in DrawFace produce. Exact comparison is enough, as those callers push copies of the same
    // vertices.
    if (!same(v[3].position, v[0].position) || !same(v[4].position, v[2].position) ||
        !same(v[3].tex_coord, v[0].tex_coord) || !same(v[4].tex_coord, v[2].tex_coord))
        return false;
    const SDL_Vertex* corners[4] = {&v[0], &v[1], &v[2], &v[5]};
    float x0 = corners[0]->position.x, x1 = x0, y0 = corners[0]->position.y, y1 = y0;
    // One fill or copy carries one colour, so a gradient across the corners has to stay with the
    // geometry path. The same loop finds the bounding box.
    for (const SDL_Vertex* c : corners) {
        if (!sameColour(c->color, v[0].color)) return false;
        x0 = std::min(x0, c->position.x);
        x1 = std::max(x1, c->position.x);
        y0 = std::min(y0, c->position.y);
        y1 = std::max(y1, c->position.y);
    }
    // A sliver thinner than the slack would make left and right, or top and bottom,
    // indistinguishable in the tests below.
    if (x1 - x0 < kPixelSlack || y1 - y0 < kPixelSlack) return false;
    // Each corner on one side in x and one in y, all four different; the texture coordinate of a
    // side the same at both its corners.
    float u[2] = {0, 0}, t[2] = {0, 0};
    bool seenU[2] = {false, false}, seenT[2] = {false, false};
    // The first corner on a side records its texture coordinate and the second must match it; a
    // rotated picture fails here because its u changes along a vertical side.
    auto agree = [](float& side, bool& seen, float value) {
        if (seen) return std::fabs(side - value) < 1e-6f;
        side = value;
        seen = true;
        return true;
    };
    unsigned placed = 0;
    for (const SDL_Vertex* c : corners) {
        bool right = std::fabs(c->position.x - x1) < kPixelSlack;
        bool bottom = std::fabs(c->position.y - y1) < kPixelSlack;
        if (!right && std::fabs(c->position.x - x0) >= kPixelSlack) return false;
        if (!bottom && std::fabs(c->position.y - y0) >= kPixelSlack) return false;
        // Each corner sets the bit right + 2 * bottom: top left is bit 0, top right 1, bottom left
        // 2, bottom right 3. All four present makes 0xF; a corner occurring twice leaves a bit
        // unset.
        placed |= 1u << (static_cast<unsigned>(right) | static_cast<unsigned>(bottom) << 1);
        if (!agree(u[right], seenU[right], c->tex_coord.x) ||
            !agree(t[bottom], seenT[bottom], c->tex_coord.y))
            return false;
    }
    if (placed != 0xF) return false;

    // The copy is written from here on, so its contents count only when the function returns true.
    copy.target.x = PixelEdge(x0);
    copy.target.y = PixelEdge(y0);
    copy.target.w = PixelEdge(x1) - copy.target.x;
    copy.target.h = PixelEdge(y1) - copy.target.y;
    // Without a texture there are no texels to match, and the pixel rectangle is all a fill needs.
    if (!picture.texture) return true;
    if (u[0] > u[1] || t[0] > t[1]) return false; // mirrored
    // A copy can take whole texels only. On a picture 64 wide, 0.25 lands on texel 16 and passes,
    // while 0.26 lands on 16.64 and is refused, which leaves the shape to the geometry path.
    auto texel = [&](float coordinate, int size, int& out) {
        float at = coordinate * static_cast<float>(size);
        out = static_cast<int>(std::lround(at));
        return std::fabs(at - static_cast<float>(out)) < kTexelSlack && out >= 0 && out <= size;
    };
    int sx0 = 0, sx1 = 0, sy0 = 0, sy1 = 0;
    if (!texel(u[0], picture.width, sx0) || !texel(u[1], picture.width, sx1) ||
        !texel(t[0], picture.height, sy0) || !texel(t[1], picture.height, sy1) || sx1 <= sx0 || sy1 <= sy0)
        return false;
    copy.source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    // Within a pixel of the picture's own size: drawn texel for pixel rather than stretched by one.
    if (std::fabs(x1 - x0 - static_cast<float>(copy.source.w)) < 1.0f) copy.target.w = copy.source.w;
    // Width and height are decided separately. A side of 20.4 pixels showing 20 texels is drawn 20
    // long; one of 21.5 stays stretched.
    if (std::fabs(y1 - y0 - static_cast<float>(copy.source.h)) < 1.0f) copy.target.h = copy.source.h;
    return true;
}

// The renderer's clip rectangle on `surface`, which it draws into: all of it while none is set. What
// the renderer has queued is drawn first, so that drawing into the surface lies over it.
SDL_Rect PrepareSurface(SDL_Renderer* renderer, const SDL_Surface& surface) {
    SDL_RenderFlush(renderer);
    SDL_Rect clip{0, 0, surface.w, surface.h};
    // SDL reports an empty rectangle while clipping is off, which would suppress all drawing;
    // hence the test and the full surface as the default.
    if (SDL_RenderIsClipEnabled(renderer)) SDL_RenderGetClipRect(renderer, &clip);
    return clip;
}

// Fills without a picture (translucent ones blended straight into `surface` when there is one); copies
// a picture tinted, from its steady tinted copy where there is one. Every call sets the blending and
// tint it draws with: pictures are shared, and these settings stay on them.
void DrawCopy(SDL_Renderer* renderer, SDL_Surface* surface, SdlTintCache& tints, const Copy& copy,
              SDL_Color colour, const SdlTextureCache::Picture& picture) {
    // A rectangle that covers no pixel centre arrives here with zero width or height. It is
    // dropped, and Flush still counts its vertices as drawn.
    if (copy.target.w <= 0 || copy.target.h <= 0 || colour.a == 0) return;
    // Opaque fills skip this and go to SDL without blending. If BlendRect declines, the fill falls
    // through to SDL as well.
    if (!picture.texture && colour.a < 255 && surface &&
        SpanFiller::BlendRect(*surface, copy.target, colour, PrepareSurface(renderer, *surface)))
        return;
    if (!picture.texture) {
        SDL_SetRenderDrawBlendMode(renderer, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(renderer, &copy.target);
        // Blending is the renderer's resting state, set in the constructor; particles and debug
        // lines draw translucent colours without setting it themselves.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    // White at full alpha changes nothing, so the picture serves as it is and the tint cache is
    // not asked.
    const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    SdlTextureCache::Picture shown = white ? SdlTextureCache::Picture{} : tints.Get(picture, colour);
    SDL_Color tint = colour;
    // A tinted copy already contains the colour. Modulating it again would tint it twice, so the
    // tint becomes white; without such a copy SDL applies the tint to the original.
    if (shown.texture)
        tint = {255, 255, 255, 255};
    else
        shown = picture;
    // Blending is skipped when neither the picture nor the tint lets anything through.
    SDL_SetTextureBlendMode(shown.texture,
                            shown.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(shown.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(shown.texture, tint.a);
    SDL_RenderCopy(renderer, shown.texture, &copy.source, &copy.target);
}

// Objects that survive scene loads live in a scene of their own, so they are added after the roots
// of the loaded scenes.
std::vector<SceneObject*> AllRoots() {
    std::vector<SceneObject*> roots;
    SceneRegistry& registry = SceneRegistry::Instance();
    for (Scene* scene : registry.GetLoadedScenes()) {
        auto more = scene->GetRootObjects();
        roots.insert(roots.end(), more.begin(), more.end());
    }
    auto survivors = registry.GetDontDestroyOnLoadScene().GetRootObjects();
    roots.insert(roots.end(), survivors.begin(), survivors.end());
    return roots;
}

} // namespace

// Maps points of a rect's local plane to SDL pixels. It keeps a pointer to the rect and the
// camera, so it must not outlive either; the drawing code makes one for each graphic or mask and
// drops it straight after.
FrameRenderer::Mapping::Mapping(const RectTransform& rect, const IScreenProjector* camera, float height)
    : _rect(&rect), _camera(camera), _height(height) {
    // Under a camera the projection may be a perspective one, which no fixed pair of axes
    // describes, so points are projected one by one. Without a camera the mapping is affine: an
    // origin and two axes replace the transform for each vertex.
    if (camera) return;
    // Axes measured over a long power-of-two span, so that rounding at the origin hardly shows in them.
    constexpr float kSpan = 1024.0f;
    // The origin has to be known before the axes, which are differences from it.
    _origin = Project({0, 0});
    _right = (Project({kSpan, 0}) - _origin) * (1.0f / kSpan);
    _up = (Project({0, kSpan}) - _origin) * (1.0f / kSpan);
}

// Screen points count y from the bottom and SDL from the top: on a screen 600 high, y 100 becomes
// 500.
Vec2 FrameRenderer::Mapping::Project(Vec2 local) const {
    Vec3 world = _rect->TransformPoint({local.x, local.y, 0.0f});
    Vec2 screen = RectTransformUtility::WorldToScreenPoint(_camera, world);
    return {screen.x, _height - screen.y};
}

Vec2 FrameRenderer::Mapping::operator()(Vec2 local) const {
    if (_camera) return Project(local);
    return _origin + _right * local.x + _up * local.y;
}

// Measures the local y axis at the rect's origin. Taking the length makes it independent of
// rotation; under a perspective camera it holds near the origin only, and DrawText uses it for the
// whole text.
float FrameRenderer::Mapping::PixelsPerUnit() const {
    Vec2 a = (*this)({0, 0}), b = (*this)({0, 1});
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

// The surface is kept only if SpanFiller can write to it; otherwise _surface is null and every
// fill goes through SDL. When given, it must be the surface the renderer draws into, since both
// write to the same picture. Renderer and surface are plain pointers that this class does not
// free.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfFont> font,
                             SDL_Surface* softwareSurface)
    : _renderer(renderer),
      _surface(softwareSurface && SpanFiller::CanFill(*softwareSurface) ? softwareSurface : nullptr),
      _textures(renderer), _glyphs(renderer, std::move(font)), _tints(renderer),
      _spriteGlyphs(SpriteGlyphSheet()) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

FrameRenderer::~FrameRenderer() = default;

// The order is the layering. DrawWorld must come first because it clears the screen, and particles
// and debug lines end up over all canvases. Masks leave a clip rectangle on the renderer, so it is
// removed before drawing starts and again after the canvases. The caches are tidied last, when the
// frame has finished with their textures.
void FrameRenderer::DrawFrame() {
    SDL_RenderSetClipRect(_renderer, nullptr);
    Camera* camera = Camera::GetMain();
    DrawWorld(camera);
    DrawCanvases();
    SDL_RenderSetClipRect(_renderer, nullptr);
    DrawParticles(camera);
    DrawDebugLines(camera);
    _textures.Prune();
    _tints.EndFrame();
}

// Draws the batch in order and empties it; all its vertices must belong to the one picture. With a
// triangle, a rectangle and another triangle, the 12 vertices become geometry 0 to 2, a copy of 3
// to 8, and geometry 9 to 11.
void FrameRenderer::Flush(const SdlTextureCache::Picture& picture) {
    std::size_t pending = 0; // the first vertex not drawn yet
    auto drawGeometry = [&](std::size_t end) {
        if (end <= pending) return;
        if (picture.texture) { // the colour is in the vertices
            // The settings stay on the shared texture, so whatever tint DrawCopy left there has to
            // be undone, or it would multiply the vertex colours.
            SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(picture.texture, 255);
        }
        // Blending opaque colours changes no pixel, and costs SDL's software renderer twice the time.
        const bool opaque =
            !picture.texture && std::all_of(_batch.begin() + static_cast<std::ptrdiff_t>(pending),
                                            _batch.begin() + static_cast<std::ptrdiff_t>(end),
                                            [](const SDL_Vertex& v) { return v.color.a == 255; });
        if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(_renderer, picture.texture, _batch.data() + pending,
                           static_cast<int>(end - pending), nullptr, 0);
        if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    };
    for (std::size_t i = 0; i + 3 <= _batch.size();) {
        Copy copy;
        // Six vertices are tried at each triangle, so a rectangle is also found after an odd
        // number of loose triangles.
        if (i + 6 <= _batch.size() && AsCopy(&_batch[i], picture, copy)) {
            drawGeometry(i); // what came before stays below
            DrawCopy(_renderer, _surface, _tints, copy, _batch[i].color, picture);
            i += 6;
            pending = i;
        } else {
            // Not a rectangle: the triangle stays pending and is drawn together with its
            // neighbours in one call.
            i += 3;
        }
    }
    drawGeometry(_batch.size());
    _batch.clear();
}

void FrameRenderer::DrawWorld(Camera* camera) {
    // Black serves when there is no camera or when its clear mode names no background.
    SDL_Color background{0, 0, 0, 255};
    if (camera && (camera->GetClearMode() == CameraClearMode::Skybox ||
                   camera->GetClearMode() == CameraClearMode::SolidColour)) {
        background = ToSdl(camera->GetBackgroundColour());
        background.a = 255; // the screen itself is opaque
    }
    SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, background.a);
    // Clearing uses the draw colour set just above. It happens even without a camera, so that the
    // last frame does not shine through.
    SDL_RenderClear(_renderer);
    if (!camera) return;
    const float height = static_cast<float>(Screen::GetHeight());
    DrawList list = DrawList::Collect(*camera);
    for (const DrawItem& item : list.items) {
        SdlTextureCache::Picture picture = _textures.Get(item.texture);
        // An item whose texture cannot be had is left out, whereas an item that names no texture
        // is drawn in its plain colour.
        if (item.texture && !picture.texture) continue;
        SDL_Color colour = ToSdl(item.colour);
        for (const DrawVertex& v : item.vertices) {
            // Texture coordinates have v up while SDL reads rows from the top, so v is flipped
            // along with y.
            _batch.push_back({{v.position.x, height - v.position.y}, colour, {v.uv.x, 1.0f - v.uv.y}});
        }
        // Flushed per item: the next one may use another picture, and the list's order must hold.
        Flush(picture);
    }
    DrawPlaceholders(*camera);
}

// Shows objects without art as shaded primitives. First it walks the scene and projects each such
// object, then sorts them by depth, draws faces and outlines from far to near, and finally puts
// the names on top, so that no shape covers a name.
void FrameRenderer::DrawPlaceholders(const Camera& camera) {
    struct Placeholder {
        const SceneObject* object;
        const SceneObject* labelled; // the object whose name stands for it: what a tap on it reaches
        ShadedPrimitive shape;
        SDL_Color colour;
        bool outlined;
    };
    std::vector<Placeholder> placeholders;
    const ShadedPrimitive::View view(camera);
    // A std::function, because a lambda held in auto cannot name itself to recurse. The second
    // argument carries the nearest tappable ancestor down the tree.
    std::function<void(SceneObject&, const SceneObject*)> collect = [&](SceneObject& object,
                                                                        const SceneObject* tappable) {
        // Returning here ends the whole branch: children of an inactive object are hidden too, and
        // what lies under a canvas is left to DrawCanvases.
        if (!object.IsActiveSelf() || object.IsDestroyed() || object.GetComponent<Canvas>()) return;
        if (auto* collider = object.GetComponent<Collider>(); collider && collider->IsEnabled())
            tappable = &object; // the innermost: a guest on a nest in a slot is named as itself
        int layer = object.GetLayer();
        // The range test comes before the shift, which is undefined for a negative count or one of
        // 32 and more.
        bool seen = layer >= 0 && layer <= 31 && (camera.GetCullingMask() & (1 << layer)) != 0;
        if (seen && HasNoArt(object)) {
            auto primitive = MeshRenderer::Primitive::Box;
            std::optional<Colour> colour;
            if (auto* mesh = object.GetComponent<MeshRenderer>()) {
                primitive = mesh->GetPrimitive();
                colour = mesh->GetPrimitiveColour();
            }
            // An object that yields no projected shape gets no entry, and therefore no name
            // either.
            if (auto shape = ShadedPrimitive::Project(view, ShadedPrimitive::VolumeOf(object), primitive)) {
                placeholders.push_back(
                    {&object, tappable ? tappable : &object, std::move(*shape),
                     ToSdl(colour.value_or(ShadedPrimitive::ColourForName(object.GetName()))),
                     primitive == MeshRenderer::Primitive::Box});
            }
        }
        // Reached even if the object itself is on a culled layer or has art, since each child is
        // judged by its own layer and renderers.
        for (std::size_t i = 0; i < object.GetChildCount(); ++i)
            collect(*object.GetChild(i), tappable);
    };
    for (SceneObject* root : AllRoots())
        collect(*root, nullptr);
    // There is no depth buffer, so farther shapes are drawn first and nearer ones cover them. The
    // stable sort keeps scene order at equal depth, which stops such shapes from swapping places
    // between frames.
    std::stable_sort(
        placeholders.begin(), placeholders.end(),
        [](const Placeholder& a, const Placeholder& b) { return a.shape.GetDepth() > b.shape.GetDepth(); });

    const float height = static_cast<float>(Screen::GetHeight());
    // Scales the colour and leaves alpha alone: 200 at shade 0.6 becomes 120. The shade must not
    // exceed 1, or a bright channel would no longer fit its byte.
    auto shaded = [](SDL_Color c, float shade) {
        auto scale = [shade](Uint8 v) {
            return static_cast<Uint8>(std::lround(static_cast<float>(v) * shade));
        };
        return SDL_Color{scale(c.r), scale(c.g), scale(c.b), c.a};
    };
    std::vector<SDL_FPoint> loop;
    auto outline = [&](const ShadedPrimitive::Face& face) {
        loop.clear();
        for (Vec2 p : face.points)
            loop.push_back({p.x, height - p.y});
    };
    for (const Placeholder& placeholder : placeholders) {
        for (const ShadedPrimitive::Face& face : placeholder.shape.GetFaces()) {
            outline(face);
            DrawFace(loop, shaded(placeholder.colour, face.shade));
        }
        Flush({}); // the faces left to SDL: a shape's faces never overlap, so their order is free
        if (!placeholder.outlined) continue;
        for (const ShadedPrimitive::Face& face : placeholder.shape.GetFaces()) {
            // The edge is the face's own shade darkened to 60 percent, so it stays visible on lit
            // and unlit faces alike.
            SDL_Color edge = shaded(placeholder.colour, face.shade * 0.6f);
            outline(face);
            // The line strip needs its first point again to close: a face of four corners is drawn
            // with five points.
            loop.push_back(loop.front());
            SDL_SetRenderDrawColor(_renderer, edge.r, edge.g, edge.b, edge.a);
            SDL_RenderDrawLinesF(_renderer, loop.data(), static_cast<int>(loop.size()));
        }
    }
    // One name for each object a tap reaches (the parts of a tappable object do not each add theirs),
    // over its nearest part, so that a hidden object still says where it stands; nothing scaled to
    // nothing is named.
    std::unordered_set<const SceneObject*> named;
    std::vector<const Placeholder*> labels; // nearest first
    // Walking the far to near list backwards makes the first insertion of an object its nearest
    // part; later parts find it in the set and add no label.
    for (auto it = placeholders.rbegin(); it != placeholders.rend(); ++it) {
        const Vec3 scale = it->labelled->GetTransform().GetLossyScale();
        if (std::abs(scale.x * scale.y * scale.z) >= 1e-6f && named.insert(it->labelled).second)
            labels.push_back(&*it);
    }
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) { // far to near, as the shapes
        Vec2 centre = (*it)->shape.GetScreenCentre();
        DrawLabel((*it)->labelled->GetName(), {centre.x, height - centre.y});
    }
}

// Fills one convex face, directly on the surface if it is opaque and SpanFiller accepts it.
// Otherwise it adds a triangle fan around point 0, where four points give (0, 1, 2) and (0, 2, 3),
// and the caller has to Flush. Fewer than three points add nothing.
void FrameRenderer::DrawFace(const std::vector<SDL_FPoint>& points, SDL_Color colour) {
    if (_surface && colour.a == 255 &&
        SpanFiller::FillConvex(*_surface, points, SDL_MapRGB(_surface->format, colour.r, colour.g, colour.b),
                               PrepareSurface(_renderer, *_surface)))
        return;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        for (const SDL_FPoint& p : {points[0], points[i], points[i + 1]})
            _batch.push_back({p, colour, {0, 0}});
    }
}

// Centres a name on a point. The width is summed from the same glyphs, size and weight that are
// drawn below, so measuring and drawing cannot drift apart.
void FrameRenderer::DrawLabel(std::string_view label, Vec2 centre) {
    std::u32string text = RichText::DecodeUtf8(label);
    float width = 0.0f;
    for (char32_t cp : text)
        width += static_cast<float>(_glyphs.Get(cp, kLabelPixelSize, true).width);
    for (int pass = 0; pass < 2; ++pass) { // a dark shadow, then the white text
        float offset = pass == 0 ? 1.0f : 0.0f;
        SDL_Color colour = pass == 0 ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
        float x = centre.x - width * 0.5f + offset;
        for (char32_t cp : text) {
            // A glyph without a texture draws nothing but still moves x on by its width.
            const SdlGlyphCache::Glyph& glyph = _glyphs.Get(cp, kLabelPixelSize, true);
            if (glyph.texture) {
                Copy copy;
                copy.source = {0, 0, glyph.width, glyph.height};
                // Position is snapped to whole pixels and the size is the picture's own, so label
                // glyphs are copied without stretching.
                copy.target = {PixelEdge(x),
                               PixelEdge(centre.y - static_cast<float>(glyph.height) * 0.5f + offset),
                               glyph.width, glyph.height};
                DrawCopy(_renderer, _surface, _tints, copy, colour, PictureOf(glyph));
            }
            x += static_cast<float>(glyph.width);
        }
    }
}

void FrameRenderer::DrawCanvases() {
    std::vector<Canvas*> sorting;
    // Canvases that sort as part of another are not visited on their own; only those that are
    // their own sorting canvas enter the list.
    for (Canvas* canvas : Canvas::GetActiveCanvases()) {
        if (&canvas->GetSortingCanvas() == canvas) sorting.push_back(canvas);
    }
    // Canvases seen through a camera lie under the overlays; within each, higher orders draw later.
    std::stable_sort(sorting.begin(), sorting.end(), [](Canvas* a, Canvas* b) {
        bool overlayA = a->GetEventCamera() == nullptr, overlayB = b->GetEventCamera() == nullptr;
        // Where exactly one is an overlay, the other goes first whatever the orders say: a camera
        // canvas of order 5 is drawn before an overlay of order 0.
        if (overlayA != overlayB) return overlayB;
        return a->GetSortingOrder() < b->GetSortingOrder();
    });
    const float height = static_cast<float>(Screen::GetHeight());
    for (Canvas* canvas : sorting) {
        const IScreenProjector* camera = canvas->GetEventCamera();
        for (Graphic* graphic : canvas->GetGraphicsInDrawOrder()) {
            const SceneObject& object = graphic->GetSceneObject();
            // Hides the mask's own picture only. ClipToMasks looks the mask up again for the
            // objects below it, so they are still clipped.
            if (auto* mask = object.GetComponent<Mask>();
                mask && mask->IsEnabled() && !mask->GetShowMaskGraphic())
                continue;
            // False means that the masks leave no visible pixel, and the graphic is skipped.
            if (!ClipToMasks(object, camera)) continue;
            Mapping map(graphic->GetRectTransform(), camera, height);
            // A graphic that is neither an image nor a text draws nothing.
            if (auto* image = dynamic_cast<Image*>(graphic))
                DrawImage(*image, map);
            else if (auto* text = dynamic_cast<Text*>(graphic))
                DrawText(*text, map);
        }
        SDL_RenderSetClipRect(_renderer, nullptr);
    }
}

// Sets the clip rectangle to the overlap of all active masks above the object, starting at its
// parent so that a mask does not clip its own graphic. Masks act as upright pixel boxes: a rotated
// one clips to its bounding box.
bool FrameRenderer::ClipToMasks(const SceneObject& object, const IScreenProjector* camera) {
    const float height = static_cast<float>(Screen::GetHeight());
    bool clipped = false;
    float x0 = -1e30f, y0 = -1e30f, x1 = 1e30f, y1 = 1e30f;
    for (const SceneObject* above = object.GetParent(); above; above = above->GetParent()) {
        auto* mask = above->GetComponent<Mask>();
        if (mask && mask->IsActiveAndEnabled()) {
            RectTransform& rect = RectTransform::Ensure(const_cast<SceneObject&>(*above));
            Mapping map(rect, camera, height);
            Rect r = rect.GetRect();
            float mx0 = 1e30f, my0 = 1e30f, mx1 = -1e30f, my1 = -1e30f;
            // All four corners are mapped, because after a rotation or a mirroring any of them can
            // be the outermost.
            for (Vec2 corner : {r.Min(), r.Max(), Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMin()}}) {
                Vec2 p = map(corner);
                mx0 = std::min(mx0, p.x);
                mx1 = std::max(mx1, p.x);
                my0 = std::min(my0, p.y);
                my1 = std::max(my1, p.y);
            }
            // Intersecting keeps the larger lower bound and the smaller upper one: 10 to 100 with
            // 50 to 200 leaves 50 to 100.
            x0 = std::max(x0, mx0);
            y0 = std::max(y0, my0);
            x1 = std::min(x1, mx1);
            y1 = std::min(y1, my1);
            clipped = true;
        }
        // Tested after the mask, so a mask on the root canvas itself still counts, while objects
        // above it do not.
        if (auto* canvas = above->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) break;
    }
    if (!clipped) {
        // The previous graphic's clip may still be set and must not reach this one.
        SDL_RenderSetClipRect(_renderer, nullptr);
        return true;
    }
    // The edges are rounded, not the size: 10.4 to 20.6 becomes 10 to 21, a width of 11. Masks
    // that share an edge therefore meet at the same pixel.
    SDL_Rect clip{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    clip.w = static_cast<int>(std::lround(x1)) - clip.x;
    clip.h = static_cast<int>(std::lround(y1)) - clip.y;
    // Masks that do not overlap give a zero or negative size. The old clip stays in place here, so
    // the caller must not draw.
    if (clip.w <= 0 || clip.h <= 0) return false;
    SDL_RenderSetClipRect(_renderer, &clip);
    return true;
}

void FrameRenderer::AddQuad(Rect local, Rect uv, Colour colour, const Mapping& map) {
    SDL_Color c = ToSdl(colour);
    auto vertex = [&](Vec2 p, Vec2 t) {
        Vec2 s = map(p);
        return SDL_Vertex{{s.x, s.y}, c, {t.x, 1.0f - t.y}};
    };
    SDL_Vertex a = vertex(local.Min(), uv.Min());
    SDL_Vertex b = vertex({local.xMax(), local.yMin()}, {uv.xMax(), uv.yMin()});
    SDL_Vertex d = vertex(local.Max(), uv.Max());
    SDL_Vertex e = vertex({local.xMin(), local.yMax()}, {uv.xMin(), uv.yMax()});
    // Two triangles over the diagonal from a to d, in the order AsCopy recognises. Another order
    // would still draw, but no longer as a fast copy.
    _batch.insert(_batch.end(), {a, b, d, a, d, e});
}

void FrameRenderer::DrawImage(const Image& image, const Mapping& map) {
    Colour colour = image.GetDrawColour();
    if (colour.a <= 0.0f) return;
    const auto& sprite = image.GetActiveSprite();
    SdlTextureCache::Picture picture =
        sprite ? _textures.Get(sprite->GetTexture()) : SdlTextureCache::Picture{};
    // A sprite whose texture is not available hides the image; an image with no sprite at all is a
    // plain coloured shape.
    if (sprite && !picture.texture) return;
    SDL_Color c = ToSdl(colour);
    // The vertices have to come as a triangle list, because Flush reads them three at a time.
    for (const ImageGeometry::Vertex& v : ImageGeometry::Build(image)) {
        Vec2 s = map(v.position);
        _batch.push_back({{s.x, s.y}, c, {v.uv.x, 1.0f - v.uv.y}});
    }
    Flush(picture);
}

void FrameRenderer::DrawText(const Text& text, const Mapping& map) {
    const Colour own = text.GetDrawColour();
    if (own.a <= 0.0f) return;
    // Run colours replace the text's own colour; the alpha of tint, fades and groups still applies.
    const float fade = text.GetColour().a > 0.0f ? own.a / text.GetColour().a : 0.0f;
    // Glyphs are rasterised near their size on screen, so that scaled text stays sharp.
    const int pixelSize = GlyphPixelSize(text.GetFontSize() * map.PixelsPerUnit());
    // Turns picture pixels back into local units. Font size 20 at 1.5 pixels per unit asks for 30
    // pixels and gets a 32 pixel picture; at 0.625 units each, those 32 pixels span 20 units,
    // which is 30 on screen again.
    const float unitsPerPicturePixel = text.GetFontSize() / static_cast<float>(pixelSize);
    TextLayout layout = TextLayout::Build(text);

    // Draws the laid out text once, shifted by an offset in local units. With `only` set, every
    // glyph takes that one colour, as the outline passes need; otherwise a run's colour comes
    // before the text's own.
    auto drawGlyphs = [&](Vec2 offset, const Colour* only) {
        for (const TextLayout::Glyph& glyph : layout.GetGlyphs()) {
            if (!glyph.visible) continue;
            Colour colour = own;
            if (only) {
                colour = *only;
            } else if (glyph.run->colour) {
                colour = *glyph.run->colour;
                // A text whose colour has alpha 0.8 but is drawn at 0.4 has a fade of 0.5, so an
                // opaque run colour is drawn at 0.5. The text's own colour needs no such step, as
                // it already includes the fade.
                colour.a *= fade;
            }
            Rect box{glyph.box.x + offset.x, glyph.box.y + offset.y, glyph.box.width, glyph.box.height};
            if (glyph.codePoint == 0) { // an inline sprite, square and centred on the line
                // Inline sprites get no outline; drawing them in each outline pass would stack
                // nine copies.
                if (only) continue;
                float edge = std::min(box.width, box.height);
                Rect square{box.x + (box.width - edge) * 0.5f, box.y + (box.height - edge) * 0.5f, edge,
                            edge};
                std::shared_ptr<const Sprite> sprite = _spriteGlyphs ? _spriteGlyphs(*glyph.run) : nullptr;
                SdlTextureCache::Picture picture =
                    sprite ? _textures.Get(sprite->GetTexture()) : SdlTextureCache::Picture{};
                // Without a picture a grey square marks the place. A sprite keeps its own colours
                // and takes only the alpha.
                Colour tint =
                    picture.texture ? Colour{1, 1, 1, colour.a} : Colour{0.5f, 0.5f, 0.5f, colour.a};
                AddQuad(square, picture.texture ? sprite->GetUvRect() : Rect{0, 0, 1, 1}, tint, map);
                Flush(picture);
                continue;
            }
            bool bold = glyph.run->bold || text.IsBold();
            const SdlGlyphCache::Glyph& picture = _glyphs.Get(glyph.codePoint, pixelSize, bold);
            if (!picture.texture) continue;
            float w = static_cast<float>(picture.width) * unitsPerPicturePixel;
            float h = static_cast<float>(picture.height) * unitsPerPicturePixel;
            // Centres the picture's height in the line box: 20 in a box of 24 leaves 2 above and
            // below. A taller picture sticks out equally at both ends.
            float top = box.yMax() - (box.height - h) * 0.5f;
            AddQuad({box.x, top - h, w, h}, {0, 0, 1, 1}, colour, map);
            // Flushed glyph by glyph, as each glyph is a texture of its own and a batch can have
            // only one.
            Flush(PictureOf(picture));
        }
    };
    // The outline is the text drawn at the eight neighbouring offsets, under the final pass. An
    // outlined text thus costs nine passes over its glyphs.
    if (float outline = text.GetOutlineWidth(); outline > 0.0f) {
        Colour outlineColour = text.GetOutlineColour();
        outlineColour.a *= fade;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx != 0 || dy != 0)
                    drawGlyphs({static_cast<float>(dx) * outline, static_cast<float>(dy) * outline},
                               &outlineColour);
            }
        }
    }
    drawGlyphs({0, 0}, nullptr);
}

// Shows each enabled system as a disc of small squares around its position, sized by the particle
// count alone; single particle positions are not used.
void FrameRenderer::DrawParticles(Camera* camera) {
    const float height = static_cast<float>(Screen::GetHeight());
    for (SceneObject* root : AllRoots()) {
        for (ParticleSystem* system : root->GetComponentsInChildren<ParticleSystem>()) {
            int count = system->GetParticleCount();
            if (!system->IsEnabled() || count <= 0) continue;
            Vec3 world = system->GetTransform().GetPosition();
            Vec2 centre;
            // A system under a canvas is placed with that canvas's camera, so that it lines up
            // with the UI around it. Others use the main camera and are skipped if there is none
            // or if they lie before its near plane.
            if (Canvas* canvas = system->GetSceneObject().GetComponentInParent<Canvas>()) {
                centre = RectTransformUtility::WorldToScreenPoint(canvas->GetEventCamera(), world);
            } else if (camera) {
                Vec3 screen = camera->WorldToScreenPoint(world);
                if (screen.z < camera->GetNearClipPlane()) continue;
                centre = {screen.x, screen.y};
            } else {
                continue;
            }
            // A sunflower disc: evenly spread, the same from frame to frame.
            const float golden = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
            for (int i = 0; i < count; ++i) {
                // The radius grows with the square root of the index, which gives each dot about
                // the same area: four times as many particles make a disc twice as wide.
                float r = kParticleSpreadPixels * std::sqrt(static_cast<float>(i) + 0.5f);
                float angle = golden * static_cast<float>(i);
                float x = centre.x + r * std::cos(angle), y = height - (centre.y + r * std::sin(angle));
                SDL_FRect dot{x - kParticlePixels * 0.5f, y - kParticlePixels * 0.5f, kParticlePixels,
                              kParticlePixels};
                SDL_SetRenderDrawColor(_renderer, 255, 240, 170, 200);
                SDL_RenderFillRectF(_renderer, &dot);
            }
        }
    }
}

void FrameRenderer::DrawDebugLines(Camera* camera) {
    // Runs before the camera test, so lines are collected in every frame, even in one that cannot
    // show them.
    DebugDraw::Collect();
    if (!camera) return;
    const float height = static_cast<float>(Screen::GetHeight());
    for (const DebugDraw::Line& line : DebugDraw::GetLines()) {
        Vec3 a = camera->WorldToScreenPoint(line.from), b = camera->WorldToScreenPoint(line.to);
        // A line with either end before the near plane is dropped whole, not cut, because a point
        // behind the camera has no meaningful place on the screen.
        if (a.z < camera->GetNearClipPlane() || b.z < camera->GetNearClipPlane()) continue;
        SDL_Color c = ToSdl(line.colour);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(_renderer, a.x, height - a.y, b.x, height - b.y);
    }
}

} // namespace Engine
