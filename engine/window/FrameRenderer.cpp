#include "engine/window/FrameRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/ImageGeometry.h"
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

// A steady colour per name, so that a placeholder keeps its colour from frame to frame.
Colour ColourForName(std::string_view name) {
    std::size_t hash = std::hash<std::string_view>{}(name);
    float hue = static_cast<float>(hash % 360) / 60.0f;
    float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    Colour rgb = hue < 1   ? Colour{1, x, 0}
                 : hue < 2 ? Colour{x, 1, 0}
                 : hue < 3 ? Colour{0, 1, x}
                 : hue < 4 ? Colour{0, x, 1}
                 : hue < 5 ? Colour{x, 0, 1}
                           : Colour{1, 0, x};
    return {0.25f + 0.6f * rgb.r, 0.25f + 0.6f * rgb.g, 0.25f + 0.6f * rgb.b, 0.8f};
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
        if ((sprite && sprite->GetSprite()) || (mesh && mesh->GetMesh()) || (!sprite && !mesh)) return false;
    }
    return true;
}

// The pixel size glyph pictures are made at: exact while small, in steps of four above, so that a
// text being scaled does not make a font face per frame. Pictures are drawn to the exact size.
int GlyphPixelSize(float pixels) {
    int size = std::clamp(static_cast<int>(std::lround(pixels)), 1, 512);
    return size <= 24 ? size : (size + 2) / 4 * 4;
}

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

Vec2 FrameRenderer::Mapping::operator()(Vec2 local) const {
    Vec3 world = rect->TransformPoint({local.x, local.y, 0.0f});
    Vec2 screen = RectTransformUtility::WorldToScreenPoint(camera, world);
    return {screen.x, height - screen.y};
}

float FrameRenderer::Mapping::PixelsPerUnit() const {
    Vec2 a = (*this)({0, 0}), b = (*this)({0, 1});
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, std::shared_ptr<TtfFont> font)
    : _renderer(renderer), _textures(renderer), _glyphs(renderer, std::move(font)) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::DrawFrame() {
    SDL_RenderSetClipRect(_renderer, nullptr);
    DrawWorld();
    DrawCanvases();
    SDL_RenderSetClipRect(_renderer, nullptr);
    DrawParticles();
    DrawDebugLines();
    _textures.Prune();
}

void FrameRenderer::Flush(SDL_Texture* texture) {
    if (_batch.empty()) return;
    SDL_RenderGeometry(_renderer, texture, _batch.data(), static_cast<int>(_batch.size()), nullptr, 0);
    _batch.clear();
}

void FrameRenderer::DrawWorld() {
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    Camera* camera = Camera::GetMain();
    if (!camera) return;
    if (camera->GetClearMode() == CameraClearMode::Skybox ||
        camera->GetClearMode() == CameraClearMode::SolidColour) {
        SDL_Color c = ToSdl(camera->GetBackgroundColour());
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255); // the screen itself is opaque
        SDL_RenderClear(_renderer);
    }
    const float height = static_cast<float>(Screen::GetHeight());
    DrawList list = DrawList::Collect(*camera);
    for (const DrawItem& item : list.items) {
        SDL_Texture* texture = _textures.Get(item.texture);
        if (item.texture && !texture) continue;
        SDL_Color colour = ToSdl(item.colour);
        for (const DrawVertex& v : item.vertices) {
            _batch.push_back({{v.position.x, height - v.position.y}, colour, {v.uv.x, 1.0f - v.uv.y}});
        }
        Flush(texture);
    }
    DrawPlaceholders(*camera);
}

void FrameRenderer::DrawPlaceholders(const Camera& camera) {
    const float height = static_cast<float>(Screen::GetHeight());
    std::vector<SceneObject*> objects;
    std::function<void(SceneObject&)> collect = [&](SceneObject& object) {
        if (!object.IsActiveSelf() || object.IsDestroyed() || object.GetComponent<Canvas>()) return;
        objects.push_back(&object);
        for (std::size_t i = 0; i < object.GetChildCount(); ++i)
            collect(*object.GetChild(i));
    };
    for (SceneObject* root : AllRoots())
        collect(*root);
    for (SceneObject* object : objects) {
        if (!HasNoArt(*object)) continue;
        int layer = object->GetLayer();
        if (layer < 0 || layer > 31 || (camera.GetCullingMask() & (1 << layer)) == 0) continue;
        Bounds bounds(object->GetTransform().GetPosition(), object->GetTransform().GetLossyScale());
        if (auto* collider = object->GetComponent<Collider>(); collider && collider->IsEnabled())
            bounds = collider->GetBounds();
        Vec3 lo = bounds.Min(), hi = bounds.Max();
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        bool inFront = true;
        for (int corner = 0; corner < 8 && inFront; ++corner) {
            Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            Vec3 s = camera.WorldToScreenPoint(p);
            inFront = s.z >= camera.GetNearClipPlane();
            x0 = std::min(x0, s.x);
            x1 = std::max(x1, s.x);
            y0 = std::min(y0, height - s.y);
            y1 = std::max(y1, height - s.y);
        }
        if (!inFront) continue;
        SDL_FRect box{x0, y0, std::max(x1 - x0, 2.0f), std::max(y1 - y0, 2.0f)};
        SDL_Color fill = ToSdl(ColourForName(object->GetName()));
        SDL_SetRenderDrawColor(_renderer, fill.r, fill.g, fill.b, fill.a);
        SDL_RenderFillRectF(_renderer, &box);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderDrawRectF(_renderer, &box);
        DrawLabel(object->GetName(), {box.x + box.w * 0.5f, box.y + box.h * 0.5f});
    }
}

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
            const SdlGlyphCache::Glyph& glyph = _glyphs.Get(cp, kLabelPixelSize, true);
            if (glyph.texture) {
                SDL_FRect dst{x, centre.y - static_cast<float>(glyph.height) * 0.5f + offset,
                              static_cast<float>(glyph.width), static_cast<float>(glyph.height)};
                SDL_SetTextureColorMod(glyph.texture, colour.r, colour.g, colour.b);
                SDL_RenderCopyF(_renderer, glyph.texture, nullptr, &dst);
                SDL_SetTextureColorMod(glyph.texture, 255, 255, 255);
            }
            x += static_cast<float>(glyph.width);
        }
    }
}

void FrameRenderer::DrawCanvases() {
    std::vector<Canvas*> sorting;
    for (Canvas* canvas : Canvas::GetActiveCanvases()) {
        if (&canvas->GetSortingCanvas() == canvas) sorting.push_back(canvas);
    }
    // Canvases seen through a camera lie under the overlays; within each, higher orders draw later.
    std::stable_sort(sorting.begin(), sorting.end(), [](Canvas* a, Canvas* b) {
        bool overlayA = a->GetEventCamera() == nullptr, overlayB = b->GetEventCamera() == nullptr;
        if (overlayA != overlayB) return overlayB;
        return a->GetSortingOrder() < b->GetSortingOrder();
    });
    const float height = static_cast<float>(Screen::GetHeight());
    for (Canvas* canvas : sorting) {
        const IScreenProjector* camera = canvas->GetEventCamera();
        for (Graphic* graphic : canvas->GetGraphicsInDrawOrder()) {
            const SceneObject& object = graphic->GetSceneObject();
            if (auto* mask = object.GetComponent<Mask>();
                mask && mask->IsEnabled() && !mask->GetShowMaskGraphic())
                continue;
            if (!ClipToMasks(object, camera)) continue;
            Mapping map{&graphic->GetRectTransform(), camera, height};
            if (auto* image = dynamic_cast<Image*>(graphic))
                DrawImage(*image, map);
            else if (auto* text = dynamic_cast<Text*>(graphic))
                DrawText(*text, map);
        }
        SDL_RenderSetClipRect(_renderer, nullptr);
    }
}

bool FrameRenderer::ClipToMasks(const SceneObject& object, const IScreenProjector* camera) {
    const float height = static_cast<float>(Screen::GetHeight());
    bool clipped = false;
    float x0 = -1e30f, y0 = -1e30f, x1 = 1e30f, y1 = 1e30f;
    for (const SceneObject* above = object.GetParent(); above; above = above->GetParent()) {
        auto* mask = above->GetComponent<Mask>();
        if (mask && mask->IsActiveAndEnabled()) {
            Mapping map{&RectTransform::Ensure(const_cast<SceneObject&>(*above)), camera, height};
            Rect r = map.rect->GetRect();
            float mx0 = 1e30f, my0 = 1e30f, mx1 = -1e30f, my1 = -1e30f;
            for (Vec2 corner : {r.Min(), r.Max(), Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMin()}}) {
                Vec2 p = map(corner);
                mx0 = std::min(mx0, p.x);
                mx1 = std::max(mx1, p.x);
                my0 = std::min(my0, p.y);
                my1 = std::max(my1, p.y);
            }
            x0 = std::max(x0, mx0);
            y0 = std::max(y0, my0);
            x1 = std::min(x1, mx1);
            y1 = std::min(y1, my1);
            clipped = true;
        }
        if (auto* canvas = above->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) break;
    }
    if (!clipped) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return true;
    }
    SDL_Rect clip{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    clip.w = static_cast<int>(std::lround(x1)) - clip.x;
    clip.h = static_cast<int>(std::lround(y1)) - clip.y;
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
    _batch.insert(_batch.end(), {a, b, d, a, d, e});
}

void FrameRenderer::DrawImage(const Image& image, const Mapping& map) {
    Colour colour = image.GetDrawColour();
    if (colour.a <= 0.0f) return;
    const auto& sprite = image.GetActiveSprite();
    SDL_Texture* texture = sprite ? _textures.Get(sprite->GetTexture()) : nullptr;
    if (sprite && !texture) return;
    SDL_Color c = ToSdl(colour);
    for (const ImageGeometry::Vertex& v : ImageGeometry::Build(image)) {
        Vec2 s = map(v.position);
        _batch.push_back({{s.x, s.y}, c, {v.uv.x, 1.0f - v.uv.y}});
    }
    Flush(texture);
}

void FrameRenderer::DrawText(const Text& text, const Mapping& map) {
    const Colour own = text.GetDrawColour();
    if (own.a <= 0.0f) return;
    // Run colours replace the text's own colour; the alpha of tint, fades and groups still applies.
    const float fade = text.GetColour().a > 0.0f ? own.a / text.GetColour().a : 0.0f;
    const int pixelSize = GlyphPixelSize(text.GetFontSize() * map.PixelsPerUnit());
    const float unitsPerPicturePixel = text.GetFontSize() / static_cast<float>(pixelSize);
    TextLayout layout = TextLayout::Build(text);

    auto drawGlyphs = [&](Vec2 offset, const Colour* only) {
        for (const TextLayout::Glyph& glyph : layout.GetGlyphs()) {
            if (!glyph.visible) continue;
            Colour colour = own;
            if (only) {
                colour = *only;
            } else if (glyph.run->colour) {
                colour = *glyph.run->colour;
                colour.a *= fade;
            }
            Rect box{glyph.box.x + offset.x, glyph.box.y + offset.y, glyph.box.width, glyph.box.height};
            if (glyph.codePoint == 0) { // an inline sprite, square and centred on the line
                if (only) continue;
                float edge = std::min(box.width, box.height);
                Rect square{box.x + (box.width - edge) * 0.5f, box.y + (box.height - edge) * 0.5f, edge,
                            edge};
                std::shared_ptr<const Sprite> sprite = _spriteGlyphs ? _spriteGlyphs(*glyph.run) : nullptr;
                SDL_Texture* texture = sprite ? _textures.Get(sprite->GetTexture()) : nullptr;
                Colour tint = texture ? Colour{1, 1, 1, colour.a} : Colour{0.5f, 0.5f, 0.5f, colour.a};
                AddQuad(square, texture ? sprite->GetUvRect() : Rect{0, 0, 1, 1}, tint, map);
                Flush(texture);
                continue;
            }
            bool bold = glyph.run->bold || text.IsBold();
            const SdlGlyphCache::Glyph& picture = _glyphs.Get(glyph.codePoint, pixelSize, bold);
            if (!picture.texture) continue;
            float w = static_cast<float>(picture.width) * unitsPerPicturePixel;
            float h = static_cast<float>(picture.height) * unitsPerPicturePixel;
            float top = box.yMax() - (box.height - h) * 0.5f;
            AddQuad({box.x, top - h, w, h}, {0, 0, 1, 1}, colour, map);
            Flush(picture.texture);
        }
    };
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

void FrameRenderer::DrawParticles() {
    const float height = static_cast<float>(Screen::GetHeight());
    Camera* camera = Camera::GetMain();
    for (SceneObject* root : AllRoots()) {
        for (ParticleSystem* system : root->GetComponentsInChildren<ParticleSystem>()) {
            int count = system->GetParticleCount();
            if (!system->IsEnabled() || count <= 0) continue;
            Vec3 world = system->GetTransform().GetPosition();
            Vec2 centre;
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

void FrameRenderer::DrawDebugLines() {
    DebugDraw::Collect();
    Camera* camera = Camera::GetMain();
    if (!camera) return;
    const float height = static_cast<float>(Screen::GetHeight());
    for (const DebugDraw::Line& line : DebugDraw::GetLines()) {
        Vec3 a = camera->WorldToScreenPoint(line.from), b = camera->WorldToScreenPoint(line.to);
        if (a.z < camera->GetNearClipPlane() || b.z < camera->GetNearClipPlane()) continue;
        SDL_Color c = ToSdl(line.colour);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(_renderer, a.x, height - a.y, b.x, height - b.y);
    }
}

} // namespace Engine
