// Drawing one frame off-screen at the phone's 1080 x 1920, through the engine's UI (canvas, images,
// texts) and the frame renderer, beside the bare SDL calls that draw the same pixels:
//   BusyFrame: 500 tinted sprites and 50 labels of 14 letters (700 glyphs); goal under 6 ms and
//     within 1.5 times BusyFrameCopiesAnchor (SDL_RenderCopy of the same rectangles).
//   LoadingScreen: one full-screen opaque picture; goal under 2 ms, beside LoadingScreenFillAnchor
//     (an unblended full-screen fill).
//   LoadingScreenFade: the game's loading overlay, from its template, half way through its fade-out;
//     goal under 4 ms.
// Run on one core (taskset -c 0) with --benchmark_repetitions and read the medians.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/composition/CoreBindings.h"
#include "core/startup/SplashScreenLoader.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "engine/window/FrameRenderer.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/SdlGlyphCache.h"
#include "engine/window/SdlSession.h"
#include "engine/window/TextLayout.h"
#include "engine/window/TtfFont.h"
#include "engine/window/TtfFontMetrics.h"

using namespace Engine;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kSprites = 500;
constexpr int kLabels = 50;
// Side of both the texture and the rectangle it is placed in, so a sprite is asked for at its own
// size.
constexpr int kSpritePixels = 64;
// Keep it whole: the copies anchor casts it to int for the glyph cache, where 28.5 would become
// 28.
constexpr float kLabelFontSize = 28.0f;

// SDL, the font and an off-screen surface of the phone's size, with empty scenes around each run.
class Stage {
public:
    // The session is the first member, so SDL is up before the font and target are made and goes
    // down after them.
    Stage() : _session(SdlSession::Mode::Offscreen) {
        Screen::SetSize(kWidth, kHeight);
        _font = std::make_shared<TtfFont>();
        // Labels are measured with the same font object that the renderer is given to draw with.
        TtfFontMetrics::InstallDefault(_font);
        _target = std::make_unique<OffscreenTarget>(kWidth, kHeight);
        _renderer = std::make_unique<FrameRenderer>(_target->GetRenderer(), _font, _target->GetSurface());
    }
    // The renderer was built on the target's SDL renderer and surface, so it goes first. The
    // global font, scene, loop and screen size are then cleared, because every benchmark makes its
    // own Stage in the same process.
    ~Stage() {
        _renderer.reset();
        _target.reset();
        FontAsset::SetDefault(nullptr);
        SceneRegistry::Instance().Reset();
        FrameLoop::Reset();
        Screen::Reset();
    }
    // The constructor reports no failure itself, so each benchmark asks this straight after making
    // its Stage and skips when it is false.
    bool IsReady() const { return _session.IsReady() && _font->IsValid() && _target->IsValid(); }
    SDL_Renderer* GetSdl() const { return _target->GetRenderer(); }
    const std::shared_ptr<TtfFont>& GetFont() const { return _font; }
    FrameRenderer& GetRenderer() { return *_renderer; }

private:
    SdlSession _session;
    std::shared_ptr<TtfFont> _font;
    std::unique_ptr<OffscreenTarget> _target;
    std::unique_ptr<FrameRenderer> _renderer;
};

// A round bird-like blob with soft edges, one of a few hues.
std::shared_ptr<Texture> BlobTexture(int variant) {
    auto texture = std::make_shared<Texture>(kSpritePixels, kSpritePixels);
    const float centre = kSpritePixels / 2.0f;
    for (int y = 0; y < kSpritePixels; ++y) {
        for (int x = 0; x < kSpritePixels; ++x) {
            // Distance from the middle to the pixel's centre (hence the 0.5), in units of half the
            // side: 0 in the middle, 1 where the circle touches the edge.
            float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre) / centre;
            // Opaque up to d = 0.75 (24 pixels out), half clear at 0.875, and fully clear from 1,
            // which takes in the corners.
            float alpha = std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f);
            texture->SetPixel(x, y, {0.3f + 0.1f * variant, 0.8f - 0.08f * variant, 0.5f, alpha});
        }
    }
    return texture;
}

// A gradient in red and green with alpha 1 at every pixel, so the full-screen picture has nothing
// to show through it.
std::shared_ptr<Texture> PictureTexture() {
    auto texture = std::make_shared<Texture>(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            texture->SetPixel(x, y, {x / float(kWidth), y / float(kHeight), 0.6f, 1.0f});
    return texture;
}

// With anchors and pivot all at (0, 0), x and y are the offset of the rectangle's lower left
// corner from the parent's, with y going up.
RectTransform& PlaceRect(SceneObject& parent, const char* name, float x, float y, float w, float h) {
    auto& rect = RectTransform::Ensure(*SceneObject::Create(name, &parent));
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({w, h});
    rect.SetAnchoredPosition({x, y});
    return rect;
}

// Twenty to a row, 52 apart while 64 wide, so neighbours overlap by 12 pixels and blend. The last,
// i = 499, lands at (996, 1720) and ends at (1060, 1784), still inside the screen.
Vec2 SpritePosition(int i) {
    return {static_cast<float>((i % 20) * 52 + 8), static_cast<float>((i / 20) * 70 + 40)};
}

// Two columns of 25 rows. Label 49 sits at (540, 1758), and its 500 by 40 box ends at (1040,
// 1798).
Vec2 LabelPosition(int i) {
    return {static_cast<float>((i % 2) * 520 + 20), static_cast<float>((i / 2) * 72 + 30)};
}

// What the copies anchor needs to repeat the scene with bare SDL calls. The labels are plain
// pointers to components in the scene, valid only until the Stage resets it.
struct BusyScene {
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<Text*> labels;
};

// Used by BusyFrame and its anchor alike, so both start from the same positions, textures and
// texts.
BusyScene MakeBusyScene() {
    BusyScene scene;
    SceneObject& canvas = *SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (int v = 0; v < 5; ++v) {
        scene.textures.push_back(BlobTexture(v));
        sprites.push_back(Sprite::Create(scene.textures.back(), {}));
    }
    for (int i = 0; i < kSprites; ++i) {
        Vec2 at = SpritePosition(i);
        auto* image = PlaceRect(canvas, "Bird", at.x, at.y, kSpritePixels, kSpritePixels)
                          .GetSceneObject()
                          .AddComponent<Image>();
        // Textures change from one sprite to the next (sprite 7 takes number 2), so no two in a
        // row share one. The anchor picks its textures by the same remainder.
        image->SetSprite(sprites[static_cast<std::size_t>(i) % sprites.size()]);
        // Green falls from 1.0 to 0.7 over each four sprites, and every third sprite is drawn at
        // three quarters alpha, so tints and see-through sprites are mixed throughout.
        image->SetColour({1.0f, 1.0f - 0.1f * (i % 4), 1.0f, i % 3 == 0 ? 0.75f : 1.0f});
    }
    for (int i = 0; i < kLabels; ++i) {
        Vec2 at = LabelPosition(i);
        auto* text = PlaceRect(canvas, "Label", at.x, at.y, 500, 40).GetSceneObject().AddComponent<Text>();
        char content[32];
        // Eleven characters and a number padded to three digits make every label 14 long, which
        // gives 50 x 14 = 700 glyphs.
        std::snprintf(content, sizeof content, "Kingfisher-%03d", i);
        text->SetText(content);
        text->SetFontSize(kLabelFontSize);
        text->SetColour(i % 2 ? Colour{1, 1, 1, 1} : Colour{0.1f, 0.1f, 0.3f, 0.9f});
        scene.labels.push_back(text);
    }
    // The canvas is brought up to date once here; the benchmarks' timed loops only draw.
    Canvas::UpdateAll();
    return scene;
}

// No frame of the loop is run between draws, so the scene stands still and the figure is
// DrawFrame's alone.
void BusyFrame(benchmark::State& state) {
    Stage stage;
    if (!stage.IsReady()) return state.SkipWithError("no off-screen SDL");
    BusyScene scene = MakeBusyScene();
    stage.GetRenderer().DrawFrame(); // uploads and glyph pictures, as any frame after the first
    for (auto _ : state)
        stage.GetRenderer().DrawFrame();
    state.counters["sprites"] = kSprites;
    state.counters["labels"] = kLabels;
}

// Works out every texture and rectangle beforehand and keeps them in one flat list, so the timed
// part holds nothing but SDL's clear, copies and flush.
void BusyFrameCopiesAnchor(benchmark::State& state) {
    Stage stage;
    if (!stage.IsReady()) return state.SkipWithError("no off-screen SDL");
    BusyScene scene = MakeBusyScene();
    SDL_Renderer* sdl = stage.GetSdl();
    std::vector<SDL_Texture*> textures;
    for (const auto& texture : scene.textures) {
        const RgbaImage& image = texture->GetImage();
        // In the layout the engine uploads in (rows left bottom-up: the cost is the same).
        std::vector<std::uint8_t> argb(image.pixels.size());
        // The pitch is in bytes, four to a pixel: 64 x 4 = 256 for a blob.
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                          image.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
        SDL_Texture* copy = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                              image.width, image.height);
        SDL_UpdateTexture(copy, nullptr, argb.data(), image.width * 4);
        // Without blending the blobs' soft edges and clear corners would overwrite what lies
        // beneath.
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        textures.push_back(copy);
    }
    // Owns nothing: sprite textures are destroyed after the loop, and glyph textures come from the
    // cache, which must therefore live until the loop ends.
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect to;
    };
    std::vector<Copy> copies;
    for (int i = 0; i < kSprites; ++i) {
        Vec2 at = SpritePosition(i);
        // SDL's y runs down from the top while the scene's runs up, so the top edge is the height
        // less y less the side: sprite 0 at y = 40 goes to 1920 - 40 - 64 = 1816.
        copies.push_back({textures[static_cast<std::size_t>(i) % textures.size()],
                          {static_cast<int>(at.x), kHeight - static_cast<int>(at.y) - kSpritePixels,
                           kSpritePixels, kSpritePixels}});
    }
    SdlGlyphCache glyphs(sdl, stage.GetFont());
    for (int i = 0; i < kLabels; ++i) {
        Vec2 at = LabelPosition(i);
        // Glyph boxes are added to the label's corner. The box's upper edge is flipped as for
        // sprites: 35 above a label at y = 30 gives 1920 - 65 = 1855.
        TextLayout layout = TextLayout::Build(*scene.labels[static_cast<std::size_t>(i)]);
        for (const TextLayout::Glyph& glyph : layout.GetGlyphs()) {
            const SdlGlyphCache::Glyph& picture =
                glyphs.Get(glyph.codePoint, static_cast<int>(kLabelFontSize), false);
            // A glyph without a picture has nothing to copy and is left out of the count.
            if (!picture.texture) continue;
            copies.push_back(
                {picture.texture,
                 {static_cast<int>(at.x + glyph.box.x), kHeight - static_cast<int>(at.y + glyph.box.yMax()),
                  picture.width, picture.height}});
        }
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Copy& copy : copies)
            SDL_RenderCopy(sdl, copy.texture, nullptr, &copy.to);
        // SDL may queue draw calls; flushing makes it carry them out inside the iteration that
        // issued them.
        SDL_RenderFlush(sdl);
    }
    // Done while the Stage, and with it the SDL renderer that made them, is still alive.
    for (SDL_Texture* texture : textures)
        SDL_DestroyTexture(texture);
    // The 500 sprites plus each glyph that had a picture.
    state.counters["copies"] = static_cast<double>(copies.size());
}

void LoadingScreen(benchmark::State& state) {
    Stage stage;
    if (!stage.IsReady()) return state.SkipWithError("no off-screen SDL");
    SceneObject& canvas = *SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    auto* image = PlaceRect(canvas, "Splash", 0, 0, kWidth, kHeight).GetSceneObject().AddComponent<Image>();
    image->SetSprite(Sprite::Create(PictureTexture(), {}));
    Canvas::UpdateAll();
    // The first draw is left untimed because it carries the picture's upload.
    stage.GetRenderer().DrawFrame();
    for (auto _ : state)
        stage.GetRenderer().DrawFrame();
}

// Only the still picture is timed: the fade is advanced to its middle beforehand, and the loop
// then draws without running frames, so the overlay's alpha stays put.
void LoadingScreenFade(benchmark::State& state) {
    Stage stage;
    if (!stage.IsReady()) return state.SkipWithError("no off-screen SDL");
    ComponentRegistry registry;
    // Types must be registered before the template is instantiated, since the loader builds its
    // components through this registry.
    Quillmere::CoreBindings::RegisterComponents(registry);
    registry.RegisterTransform<RectTransform>("RectTransform");
    UIRegistration::RegisterTypes(registry);
    TemplateLoader templates(registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                             ROOSTEL_SOURCE_DIR "/assets/scenes");
    SceneObject* root = templates.Instantiate("BackgroundCanvas");
    // A template that fails to load and one without the overlay component both end in the skip
    // below.
    auto* overlay = root ? root->GetComponent<Quillmere::SplashScreenLoader>() : nullptr;
    if (!overlay) return state.SkipWithError("the loading overlay's template did not load");
    overlay->StartAnimation();
    overlay->HandleOnGameLoaded();
    // 30 frames of 1/60 s make 0.5 s.
    for (int frame = 0; frame < 30; ++frame) // half a second of the fade's one
        FrameLoop::RunFrame(1.0f / 60.0f);
    Canvas::UpdateAll();
    stage.GetRenderer().DrawFrame();
    for (auto _ : state)
        stage.GetRenderer().DrawFrame();
}

// The least that covering the screen costs: one rectangle, with no texture and no scene.
void LoadingScreenFillAnchor(benchmark::State& state) {
    Stage stage;
    if (!stage.IsReady()) return state.SkipWithError("no off-screen SDL");
    SDL_Renderer* sdl = stage.GetSdl();
    // Pixels are overwritten outright, without mixing in what was there.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_Rect all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 120, 80, 200, 255);
        SDL_RenderFillRect(sdl, &all);
        SDL_RenderFlush(sdl);
    }
}

} // namespace

BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BusyFrameCopiesAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadingScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadingScreenFade)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadingScreenFillAnchor)->Unit(benchmark::kMillisecond);
