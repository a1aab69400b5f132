/*
 * Draws small scenes into an off-screen target and reads pixels back to see what the renderer did.
 * A test builds objects, calls Draw for a frame, then samples points with At or searches an area
 * with Find. Pixel coordinates have their origin at the lower left, like the canvas, so a layout
 * position can be used directly as a pixel position. The scene is global and the renderer lives
 * across Draw calls, so tests that loop over cases reset the scene first. The last two tests draw
 * one scene through two differently built renderers and compare the frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>

#include "WindowFixture.h"
#include "engine/io/Files.h"
#include "engine/io/PngCodec.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/window/TextLayout.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Engine;
using WindowTests::Rgba;

namespace {

const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
const Rgba kBlack{0, 0, 0, 255};

// The settings other than the border keep their defaults. A single pixel is enough for a solid
// colour, since stretching it changes nothing.
std::shared_ptr<const Sprite> SolidSprite(Colour colour, int size = 1, SpriteBorder border = {}) {
    auto texture = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixel(x, y, colour);
    Sprite::Settings settings;
    settings.border = border;
    return Sprite::Create(texture, settings);
}

// The box around every pixel for which `match` holds; empty (width < 0) when none does.
struct Box {
    // The starting values are chosen so that the first match replaces all four through min and
    // max. Without a match Width is -1 - INT_MAX + 1, a large negative number that does not
    // overflow, so the tests use "Width() < 0" to mean that nothing was found.
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};
// The area is cut to the image and its limits are truncated to whole pixels, with the upper ones
// left out: 10.7 to 30.7 searches columns 10 to 29. The result spans the outermost matches and
// says nothing about gaps, so two lone pixels at x 10 and 30 give a width of 21.
template <class Match> Box Find(const RgbaImage& image, Match match, Rect within) {
    Box box;
    for (int y = std::max(0, static_cast<int>(within.yMin()));
         y < std::min(image.height, static_cast<int>(within.yMax())); ++y) {
        for (int x = std::max(0, static_cast<int>(within.xMin()));
             x < std::min(image.width, static_cast<int>(within.xMax())); ++x) {
            const std::uint8_t* p = image.pixels.data() + image.Offset(x, y);
            if (!match(Rgba{p[0], p[1], p[2], p[3]})) continue;
            box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
        }
    }
    return box;
}

// Picks out dark text on a light background. Pure red, green or blue fails because one channel is
// at 255, and so do the faint edge pixels of smoothed letters.
bool Dark(Rgba c) {
    return c.r < 100 && c.g < 100 && c.b < 100;
}

// The pixels where two frames differ by more than `tolerance` in any channel.
int Differing(const RgbaImage& a, const RgbaImage& b, int tolerance) {
    int count = 0;
    // Four bytes make a pixel, and the inner loop stops at the first channel that is off, so a
    // pixel counts once. Both frames must have the same size, because the first one's length also
    // bounds the reads from the second.
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > tolerance) {
                ++count;
                break;
            }
        }
    }
    return count;
}

SceneObject& MakeOrthographicCamera(Colour background) {
    // 20 units high: 20 pixels per unit, origin at the screen centre.
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    // Draw is given no camera; the tag is what marks this one as the main camera for the world.
    cameraObject->SetTag(Camera::MainCameraTag);
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the visible height, so 10 shows 20 units.
    camera->SetOrthographicSize(10.0f);
    camera->SetClearMode(CameraClearMode::SolidColour);
    camera->SetBackgroundColour(background);
    return *cameraObject;
}

class FrameRendererTest : public WindowTests::WindowFixture {};

// The expected places follow from the numbers given to the layout: the red image covers x 20 to 99
// and y 300 to 359, so x 100 is already background. The background comes first among the siblings
// and is therefore painted beneath the others.
TEST_F(FrameRendererTest, SmallSceneShowsItsImageTextAndButtonWhereLayoutPutThem) {
    SceneObject& root = MakeCanvas("Canvas").GetSceneObject();
    MakeImage("Background", root, {0, 0}, {kWidth, kHeight}, Colour::White());
    MakeImage("Red", root, {20, 300}, {80, 60}, Colour::Red());
    auto* text = MakeRect("Title", root, {20, 200}, {200, 50}).GetSceneObject().AddComponent<Text>();
    text->SetText("Roostel");
    text->SetFontSize(32);
    Image& buttonImage = MakeImage("Button", root, {60, 80}, {120, 50}, Colour::Blue());
    buttonImage.GetSceneObject().AddComponent<Button>();

    RgbaImage frame = Draw();

    EXPECT_EQ(At(frame, 60, 330), kRed);
    EXPECT_EQ(At(frame, 20, 300), kRed);   // the image's first pixel
    EXPECT_EQ(At(frame, 19, 300), kWhite); // and just outside it
    EXPECT_EQ(At(frame, 100, 330), kWhite);
    EXPECT_EQ(At(frame, 120, 105), kBlue);
    EXPECT_EQ(At(frame, 200, 380), kWhite);

    // The ink of the text lies inside its laid-out line and fills most of its width.
    Rect line = TextLayout::Build(*text).GetBounds();
    ASSERT_GT(line.width, 60.0f);
    EXPECT_FLOAT_EQ(line.xMin(), 0.0f); // relative to the pivot at the rectangle's lower-left
    EXPECT_FLOAT_EQ(line.yMax(), 50.0f);
    // The layout's bounds are relative to the rectangle's lower-left corner, so its position on
    // the canvas is added to get pixels.
    Rect onScreen{20 + line.x, 200 + line.y, line.width, line.height};
    // The band of rows 150 to 299 lies between the button, which ends at 130, and the red image,
    // which starts at 300, so dark pixels found there come from the text.
    Box ink = Find(frame, Dark, {0, 150, kWidth, 150});
    ASSERT_GT(ink.Width(), 0) << "no text drawn";
    // One pixel of slack on each side allows for letters that start between pixels and for the
    // truncation to whole numbers.
    EXPECT_GE(ink.x0, static_cast<int>(onScreen.xMin()) - 1);
    EXPECT_LE(ink.x1, static_cast<int>(onScreen.xMax()) + 1);
    EXPECT_GE(ink.y0, static_cast<int>(onScreen.yMin()) - 1);
    EXPECT_LE(ink.y1, static_cast<int>(onScreen.yMax()) + 1);
    EXPECT_GT(ink.Width(), line.width * 0.85f);
    EXPECT_GT(ink.Height(), 32 * 0.5f);
}

TEST_F(FrameRendererTest, HigherSortingOrdersDrawOnTopMasksClipAndGroupsFade) {
    SceneObject& top = MakeCanvas("Top", 5).GetSceneObject();
    SceneObject& below = MakeCanvas("Below", 1).GetSceneObject(); // enabled later, drawn first
    MakeImage("Green", top, {0, 0}, {100, 100}, Colour::Green());
    MakeImage("Red", below, {0, 0}, {100, 100}, Colour::Red());

    // The mask covers x 120 to 179 and y 0 to 59, while its blue child covers x 100 to 219 and y 0
    // to 119. The points sampled at (110, 30) and (150, 90) lie inside the child but outside the
    // mask, so they must stay black.
    Image& maskImage = MakeImage("Mask", below, {120, 0}, {60, 60}, Colour::Red());
    maskImage.GetSceneObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto& inside = MakeRect("Inside", maskImage.GetSceneObject(), {-20, 0}, {120, 120});
    inside.GetSceneObject().AddComponent<Image>()->SetColour(Colour::Blue());

    Image& faded = MakeImage("Faded", below, {0, 200}, {100, 100}, Colour::White());
    faded.GetSceneObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    RgbaImage frame = Draw();
    EXPECT_EQ(At(frame, 50, 50), kGreen);
    EXPECT_EQ(At(frame, 150, 30), kBlue);  // inside the mask
    EXPECT_EQ(At(frame, 110, 30), kBlack); // the child reaches here, the mask does not
    EXPECT_EQ(At(frame, 150, 90), kBlack);
    EXPECT_EQ(At(frame, 121, 1), kBlue); // the mask's own graphic is hidden
    // White at half alpha over the black clear colour gives 255 * 0.5, about 128, equal in the
    // three channels.
    Rgba half = At(frame, 50, 250);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.r, half.g);
}

TEST_F(FrameRendererTest, SlicedImagesKeepTheirBordersTiledOnesRepeatAndFilledOnesShowTheirAmount) {
    // A 30 x 30 sprite with a 10-pixel border: red frame, green middle.
    auto texture = std::make_shared<Texture>(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            texture->SetPixel(x, y,
                              (x >= 10 && x < 20 && y >= 10 && y < 20) ? Colour::Green() : Colour::Red());
    Sprite::Settings settings;
    settings.border = {10, 10, 10, 10};
    auto framed = Sprite::Create(texture, settings);

    SceneObject& root = MakeCanvas("Canvas").GetSceneObject();
    // The white tint multiplies to nothing, so the sprite's own colours arrive unchanged and can
    // be compared exactly.
    Image& sliced = MakeImage("Sliced", root, {0, 0}, {90, 90}, Colour::White());
    sliced.SetSprite(framed);
    sliced.SetType(Image::Type::Sliced);
    Image& hollow = MakeImage("Hollow", root, {100, 0}, {90, 90}, Colour::White());
    hollow.SetSprite(framed);
    hollow.SetType(Image::Type::Sliced);
    // Without the centre the sliced image draws its frame only, and the clear colour shows through
    // the middle.
    hollow.SetFillCenter(false);
    // Tiles of a 20 x 10 sprite, red then green, repeat across 50 units, the last one cut.
    auto halves = std::make_shared<Texture>(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            halves->SetPixel(x, y, x < 10 ? Colour::Red() : Colour::Green());
    Image& tiled = MakeImage("Tiled", root, {0, 300}, {50, 10}, Colour::White());
    tiled.SetSprite(Sprite::Create(halves, {}));
    tiled.SetType(Image::Type::Tiled);
    Image& bar = MakeImage("Bar", root, {0, 200}, {100, 20}, Colour::Blue());
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    // A quarter of 100 pixels fills x 0 to 24, which is why the samples sit at 24 and 26. The bar
    // has no sprite, so filling has to work on a plain coloured rectangle as well.
    bar.SetFillAmount(0.25f);

    RgbaImage frame = Draw();
    EXPECT_EQ(At(frame, 5, 45), kRed);    // the border stays 10 wide...
    // Stretching 30 pixels to 90 would widen the border from 10 to 30 and leave x 15 red. Slicing
    // stretches the middle alone, so green begins at x 10.
    EXPECT_EQ(At(frame, 15, 45), kGreen); // ...where a stretched sprite would still be red
    EXPECT_EQ(At(frame, 45, 45), kGreen);
    EXPECT_EQ(At(frame, 85, 85), kRed);
    EXPECT_EQ(At(frame, 105, 45), kRed);
    EXPECT_EQ(At(frame, 145, 45), kBlack); // no middle
    EXPECT_EQ(At(frame, 10, 210), kBlue);
    EXPECT_EQ(At(frame, 24, 210), kBlue);
    EXPECT_EQ(At(frame, 26, 210), kBlack);
    // Each tile is 10 red then 10 green, so red falls on 0 to 9, 20 to 29 and 40 to 49. The third
    // tile is cut after its red half, and x 55 lies outside the image.
    for (int x : {5, 25, 45})
        EXPECT_EQ(At(frame, x, 305), kRed) << x;
    for (int x : {15, 35})
        EXPECT_EQ(At(frame, x, 305), kGreen) << x;
    EXPECT_EQ(At(frame, 55, 305), kBlack);
}

TEST_F(FrameRendererTest, RichTextColoursSpriteGlyphsAndTheVisibleLimit) {
    // The renderer asks this callback for the picture of a sprite glyph. It supplies one for
    // "coin" and returns null for other names.
    renderer->SetSpriteGlyphSource([](const TextRun& glyph) {
        return glyph.spriteName == "coin" ? SolidSprite(Colour::Blue()) : nullptr;
    });
    SceneObject& root = MakeCanvas("Canvas").GetSceneObject();
    MakeImage("Background", root, {0, 0}, {kWidth, kHeight}, Colour::White());
    auto makeText = [&](const char* name, float y, const char* content) {
        auto* text = MakeRect(name, root, {10, y}, {220, 50}).GetSceneObject().AddComponent<Text>();
        text->SetFontSize(30);
        text->SetText(content);
        return text;
    };
    Text* coloured = makeText("Coloured", 300, "<color=#00FF00>MM</color>MM");
    Text* withSprite = makeText("Sprite", 200, "M<sprite name=coin>M");
    Text* limited = makeText("Limited", 100, "MMMM");
    // The limit hides glyphs when drawing but leaves them in the layout, so the boxes of the
    // hidden ones can still be looked up below.
    limited->SetMaxVisibleCharacters(2);

    RgbaImage frame = Draw();
    // Lays the text out again to find one glyph and shifts its box by the rectangle's lower-left
    // corner, so the origin passed in must match the position given to makeText. An index past the
    // last glyph throws instead of reading beyond the list.
    auto glyphBox = [](const Text& text, std::size_t index, Vec2 origin) {
        Rect box = TextLayout::Build(text).GetGlyphs().at(index).box;
        return Rect{origin.x + box.x, origin.y + box.y, box.width, box.height};
    };
    auto green = [](Rgba c) { return c.g > 200 && c.r < 60 && c.b < 60; };
    auto blue = [](Rgba c) { return c.b > 200 && c.r < 60 && c.g < 60; };
    EXPECT_GT(Find(frame, green, glyphBox(*coloured, 0, {10, 300})).Width(), 0);
    // Glyph 3 comes after the closing tag, so it must hold no green and, by the next check, some
    // of the default dark colour.
    EXPECT_LT(Find(frame, green, glyphBox(*coloured, 3, {10, 300})).Width(), 0);
    EXPECT_GT(Find(frame, Dark, glyphBox(*coloured, 3, {10, 300})).Width(), 0);
    Rect sprite = glyphBox(*withSprite, 1, {10, 200});
    EXPECT_GT(Find(frame, blue, sprite).Width(), static_cast<int>(sprite.width * 0.8f));
    EXPECT_GT(Find(frame, Dark, glyphBox(*limited, 1, {10, 100})).Width(), 0);
    EXPECT_LT(Find(frame, Dark, glyphBox(*limited, 2, {10, 100})).Width(), 0);
}

// No glyph source is installed here, so the pictures are the ones the renderer supplies itself.
// Each case names a colour test for the first glyph, and the background is black because none of
// those tests accepts black.
TEST_F(FrameRendererTest, SpriteGlyphsShowThePlaceholderPicturesOfTheGamesTexts) {
    auto gold = [](Rgba c) { return c.r > 200 && c.g > 150 && c.b < 100; };
    auto featherBlue = [](Rgba c) { return c.b > 200 && c.r < 120; };
    auto white = [](Rgba c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    // The channels must be equal as well as close to 128, which keeps smoothed edges of coloured
    // pictures from passing as grey.
    auto grey = [](Rgba c) { return std::abs(c.r - 128) <= 2 && c.r == c.g && c.g == c.b; };
    struct Case {
        const char* text;
        std::function<bool(Rgba)> ink; // what most of the glyph's width shows
        const char* what;
    };
    const Case cases[] = {
        {"<sprite index=3> 40", gold, "a gold coin"},
        {"<sprite name=coin>", gold, "a gold coin"},
        {"<sprite index=1>", featherBlue, "a blue feather"},
        {"<sprite index=0>", gold, "a padlock's gold body"},
        {"<sprite index=5>", white, "a white question mark"},
        {"<sprite index=2>", grey, "the grey square of an unused index"},
        {"<sprite index=9>", grey, "the grey square of an index past the list"},
    };
    for (const Case& c : cases) {
        // Clears the previous case's canvas, which would otherwise be drawn along with the new
        // one.
        SceneRegistry::Instance().Reset();
        SceneObject& root = MakeCanvas("Canvas").GetSceneObject();
        MakeImage("Background", root, {0, 0}, {kWidth, kHeight}, Colour::Black());
        auto* text = MakeRect("Price", root, {10, 200}, {220, 50}).GetSceneObject().AddComponent<Text>();
        text->SetFontSize(40);
        text->SetText(c.text);

        RgbaImage frame = Draw();
        Rect box = TextLayout::Build(*text).GetGlyphs().at(0).box;
        Rect glyph{10 + box.x, 200 + box.y, box.width, box.height};
        // The threshold is a low 30% of the glyph's width because some pictures, such as the
        // question mark, are much narrower than their box.
        EXPECT_GT(Find(frame, c.ink, glyph).Width(), static_cast<int>(glyph.width * 0.3f))
            << c.text << ": " << c.what;
    }
}

// At 20 pixels per unit the offsets from the screen centre can be read off the scene. The red
// sprite is one unit wide and ends 10 pixels from the centre, so 15 is background. The hidden
// object has a collider, but its sprite renderer is switched off, and that must suppress the
// placeholder box too.
TEST_F(FrameRendererTest, TheWorldDrawsThroughTheMainCameraAndObjectsWithoutArtAsLabelledBoxes) {
    MakeOrthographicCamera(Colour::Green());

    SceneObject* art = SceneObject::Create("Art");
    art->GetTransform().SetLocalScale({100, 100, 1}); // a 1 x 1 texel at 100 per unit: one unit
    art->AddComponent<SpriteRenderer>()->SetSprite(SolidSprite(Colour::Red()));
    SceneObject* bare = SceneObject::Create("Nest");
    bare->GetTransform().SetPosition({0, 6, 0});
    bare->AddComponent<BoxCollider>()->SetSize({4, 2, 1});
    SceneObject* noSprite = SceneObject::Create("Plant"); // a renderer waiting for its sprite
    noSprite->GetTransform().SetPosition({0, -6, 0});
    noSprite->GetTransform().SetLocalScale({2, 2, 1});
    noSprite->AddComponent<SpriteRenderer>();
    SceneObject* hidden = SceneObject::Create("Hidden"); // hidden on purpose
    hidden->GetTransform().SetPosition({6, 0, 0});
    hidden->AddComponent<BoxCollider>();
    hidden->AddComponent<SpriteRenderer>()->SetEnabled(false);

    RgbaImage frame = Draw();
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_EQ(At(frame, cx, cy), kRed);
    EXPECT_EQ(At(frame, cx + 15, cy), kGreen);
    // The bare object covers its collider's 80 x 40 pixels around (0, 6): a colour of its own and a label.
    Rect placeholder{cx - 40.0f, cy + 100.0f, 80.0f, 40.0f};
    // Sampled 5 pixels in from the box's lower-left corner, away from the label in its middle. Its
    // exact colour is left open; it just has to differ from the background.
    Rgba fill = At(frame, cx - 35, cy + 105);
    EXPECT_NE(fill, kGreen);
    EXPECT_EQ(At(frame, cx - 45, cy + 105), kGreen);
    auto white = [](Rgba c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    Box label = Find(frame, white, placeholder);
    EXPECT_GT(label.Width(), 10) << "no label";
    EXPECT_NE(At(frame, cx - 15, cy - 135), kGreen); // the plant's 40 x 40 pixels around (0, -6)
    EXPECT_EQ(At(frame, cx - 25, cy - 135), kGreen);
    EXPECT_EQ(At(frame, cx + 120, cy), kGreen);

    // Developer lines go over everything, only while switched on.
    Subscription overlay = DebugDraw::OnDrawOverlay.SubscribeScoped([] {
        DebugDraw::SetColour(Colour::Blue());
        DebugDraw::DrawLine({-5, -8, 0}, {5, -8, 0});
    });
    auto blue = [](Rgba c) { return c == kBlue; };
    // The line runs from x -5 to 5 at y -8, which is 200 pixels at 160 below the centre. The strip
    // leaves 10 pixels at either end and 2 above and below.
    Rect alongTheLine{cx - 110.0f, cy - 162.0f, 220.0f, 4.0f};
    // The callback is already subscribed at this point, so finding no blue shows that the switch,
    // and not a missing subscriber, keeps the lines away.
    EXPECT_LT(Find(Draw(), blue, alongTheLine).Width(), 0);
    DebugDraw::SetEnabled(true);
    EXPECT_GT(Find(Draw(), blue, alongTheLine).Width(), 190);
    // The debug switch and colour are global, so they are reset before another test draws.
    DebugDraw::Reset();
}

// The scene comes from a template, so the test also covers how primitives and colours are read
// from JSON. Scale is the full edge length: the near box spans x -1 to 3 and y and z -2 to 2, and
// the far one x -4 to 2, y -2 to 4 and z 5 to 11. The far box names no primitive and is still
// expected as a box. The sample points below lie on these faces.
TEST_F(FrameRendererTest, PlaceholderShapesPaintFarToNearLitFromAboveUnderTheirNames) {
    // A scene fixture: the near box comes first in the tree, so only depth order puts it on top.
    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    ComponentRegistry registry;
    // Both sets of component types have to be known before a template using them is instantiated.
    RenderComponentTypes::Register(registry);
    PhysicsComponentTypes::Register(registry);
    TemplateLoader templates(registry, folder.Path() / "templates", folder.Path() / "scenes");
    auto write = [&](const char* name, const char* json) {
        // A failed assertion leaves this lambda but not the test around it.
        ASSERT_TRUE(
            Files::WriteTextAtomic(folder.Path() / "templates" / (std::string(name) + ".json"), json));
    };
    write("Perch", R"({"name": "Perch", "children": [
        {"name": "Near", "transform": {"position": [1, 0, 0], "scale": [4, 4, 4]},
         "components": [{"type": "MeshRenderer", "properties": {"primitive": "box", "colour": "#FF2010"}}]},
        {"name": "Far", "transform": {"position": [-1, 1, 8], "scale": [6, 6, 6]},
         "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer", "properties": {"colour": "#1030FF"}}]},
        {"name": "Ball", "transform": {"position": [0, -6, 0], "scale": [3, 3, 3]},
         "components": [{"type": "MeshRenderer", "properties": {"primitive": "sphere", "colour": "#20D040"}}]}
    ]})");
    write(
        "Cone",
        R"({"name": "Cone", "components": [{"type": "MeshRenderer", "properties": {"primitive": "cone"}}]})");
    // A primitive other than the two known ones refuses the whole template: the result is null and
    // the message lists what is accepted.
    EXPECT_EQ(templates.Instantiate("Cone"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, R"(MeshRenderer.primitive: expected "box" or "sphere")"));
    ASSERT_NE(templates.Instantiate("Perch"), nullptr);

    // Looking down at the perch from above and in front.
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MainCameraTag);
    cameraObject->GetTransform().SetPosition({0, 9, -16});
    // Tilted 30 degrees down from a height of 9 and a distance of 16, the view passes z 0 at 9 -
    // 16 * tan 30, about -0.2, close to the near box's centre.
    cameraObject->GetTransform().SetEulerAngles({30, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetClearMode(CameraClearMode::SolidColour);
    camera->SetBackgroundColour(Colour::Black());

    RgbaImage frame = Draw();
    // Projects a world point through the same camera that drew the frame and reads the pixel under
    // it, so the checks can be written in scene coordinates.
    auto pixel = [&](Vec3 world) {
        Vec3 p = camera->WorldToScreenPoint(world);
        return At(frame, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The tests compare channels with each other because the light changes a face's brightness.
    // For the near box, 255 red against 32 green and 16 blue keeps its ratio when darkened, while
    // the floor of 60 rejects black.
    auto red = [](Rgba c) { return c.r > 60 && c.g < c.r / 3 && c.b < c.r / 3; };
    auto blue = [](Rgba c) { return c.b > 60 && c.r < c.b / 3 && c.g < c.b / 3; };
    auto green = [](Rgba c) { return c.g > 60 && c.r < c.g / 3 && c.b < c.g / 3; };
    // Where the near box's top lies over the far box, the near one shows.
    EXPECT_TRUE(red(pixel({-0.5f, 2, 0.5f}))) << pixel({-0.5f, 2, 0.5f});
    EXPECT_TRUE(blue(pixel({-3.5f, 3.5f, 5}))) << pixel({-3.5f, 3.5f, 5});
    // The top face, turned to the light, is lighter than the front face.
    Rgba top = pixel({2.5f, 2, 1}), front = pixel({2.5f, -1, -2});
    ASSERT_TRUE(red(top)) << top;
    ASSERT_TRUE(red(front)) << front;
    EXPECT_GT(top.r, front.r + 20);
    // The sphere is a round disc: its side is drawn, the corner of its box is not.
    EXPECT_TRUE(green(pixel({1.2f, -6.4f, -0.7f}))) << pixel({1.2f, -6.4f, -0.7f});
    // The ball has radius 1.5 around (0, -6, 0). This point is 2.4 from the centre, near a corner
    // of the surrounding cube, whereas the one before is about 1.45 away, just inside the surface.
    EXPECT_EQ(pixel({1.35f, -7.35f, -1.5f}), kBlack);
    // Every name is written over the shapes, the far one's too.
    auto white = [](Rgba c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    for (const auto& [name, centre] : {std::pair{"Near", Vec3{1, 0, 0}}, std::pair{"Far", Vec3{-1, 1, 8}},
                                       std::pair{"Ball", Vec3{0, -6, 0}}}) {
        Vec3 at = camera->WorldToScreenPoint(centre);
        // The search covers 60 x 20 pixels around each projected centre. The far box's centre is
        // hidden behind its own front face, so its name can show there only if names are written
        // after the shapes.
        Box label = Find(frame, white, {at.x - 30, at.y - 10, 60, 20});
        EXPECT_GT(label.Width(), 12) << name;
    }
}

// The clickable root is drawn in black on black, so white pixels can come from names alone. The
// parts have no collider of their own and lie 120 pixels left and right of the centre. The guest's
// single name is expected over the right one, and the left one stays without.
TEST_F(FrameRendererTest, OnlyWhatATapReachesIsNamedOnceAndNothingScaledToNothing) {
    Camera* camera = MakeOrthographicCamera(Colour::Black()).GetComponent<Camera>();
    // A guest: the tappable root, and two parts of it without art far apart.
    SceneObject* guest = SceneObject::Create("Guest");
    guest->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    guest->AddComponent<SpriteRenderer>()->SetSprite(SolidSprite(Colour::Black()));
    for (float x : {-6.0f, 6.0f}) {
        SceneObject* part = SceneObject::Create(x < 0 ? "Animator" : "Hat", guest);
        part->GetTransform().SetLocalPosition({x, 0, 0});
        part->AddComponent<MeshRenderer>();
    }
    // An empty slot's debris, shrunk away.
    SceneObject* debris = SceneObject::Create("Debris");
    debris->GetTransform().SetPosition({0, 6, 0});
    // With a scale of zero the 4 x 2 collider covers no area on the screen, so neither a box nor a
    // name belongs there.
    debris->GetTransform().SetLocalScale({0, 0, 0});
    debris->AddComponent<BoxCollider>()->SetSize({4, 2, 1});

    RgbaImage frame = Draw();
    auto white = [](Rgba c) { return c.r > 230 && c.g > 230 && c.b > 230; };
    // The 100 x 24 window reaches 50 pixels to each side, too little for a name at one of the
    // three places to be counted at another.
    auto around = [&](Vec3 world) {
        Vec3 at = camera->WorldToScreenPoint(world);
        return Find(frame, white, {at.x - 50, at.y - 12, 100, 24}).Width();
    };
    EXPECT_LT(around({-6, 0, 0}), 0) << "one name for the guest, not one per part";
    EXPECT_GT(around({6, 0, 0}), 12) << "the guest's name over its nearest part";
    EXPECT_LT(around({0, 6, 0}), 0) << "no name floats where nothing is drawn";
}

// Four differently coloured quarters make each flip or turn tell itself apart from the others. A
// quarter turn anticlockwise, for example, carries the upper-left blue to the lower left and the
// lower-left red to the lower right.
TEST_F(FrameRendererTest, TurnedAndMirroredImagesKeepTheirOrientation) {
    // A 2 x 2 sprite: red and green along the bottom, blue and white along the top.
    auto texture = std::make_shared<Texture>(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            texture->SetPixel(x, y,
                              y < 10 ? (x < 10 ? Colour::Red() : Colour::Green())
                                     : (x < 10 ? Colour::Blue() : Colour::White()));
    auto quarters = Sprite::Create(texture, {});
    struct Case {
        const char* name;
        Vec3 degrees;
        Vec3 scale;
        Rgba lowerLeft, lowerRight, upperLeft, upperRight;
    };
    const Case cases[] = {
        {"upright", {0, 0, 0}, {1, 1, 1}, kRed, kGreen, kBlue, kWhite},
        {"mirrored left to right", {0, 0, 0}, {-1, 1, 1}, kGreen, kRed, kWhite, kBlue},
        {"mirrored top to bottom", {0, 0, 0}, {1, -1, 1}, kBlue, kWhite, kRed, kGreen},
        {"a quarter turn anticlockwise", {0, 0, 90}, {1, 1, 1}, kBlue, kRed, kWhite, kGreen},
    };
    for (const Case& c : cases) {
        SceneRegistry::Instance().Reset();
        SceneObject& root = MakeCanvas("Canvas").GetSceneObject();
        Image& image = MakeImage("Quarters", root, {120, 200}, {80, 80}, Colour::White());
        image.SetSprite(quarters);
        // With the pivot in the middle, the position (120, 200) becomes the image's centre and
        // turning or mirroring keeps it in place. The image covers x 80 to 159 and y 160 to 239,
        // and the samples 20 pixels from the centre hit the middles of the quarters.
        image.GetRectTransform().SetPivot({0.5f, 0.5f});
        image.GetRectTransform().SetLocalEulerAngles(c.degrees);
        image.GetRectTransform().SetLocalScale(c.scale);

        RgbaImage frame = Draw();
        EXPECT_EQ(At(frame, 100, 180), c.lowerLeft) << c.name;
        EXPECT_EQ(At(frame, 140, 180), c.lowerRight) << c.name;
        EXPECT_EQ(At(frame, 100, 220), c.upperLeft) << c.name;
        EXPECT_EQ(At(frame, 140, 220), c.upperRight) << c.name;
        // A point 5 pixels above the top edge, to catch an image that moved or grew.
        EXPECT_EQ(At(frame, 120, 245), kBlack) << c.name;
    }
}

// One renderer draws the same scene several times, so anything it keeps from one frame to the next
// gets used. The later frames must look like the first until the texture's pixels change, and from
// then on show the new ones.
TEST_F(FrameRendererTest, SteadyTintsLookAsInTheFirstFrameAndFollowNewPixels) {
    MakeOrthographicCamera(Colour::Green());
    SceneObject* bare = SceneObject::Create("Nest"); // a labelled box, drawn with the bold 14-pixel glyphs
    bare->GetTransform().SetPosition({0, 6, 0});
    bare->AddComponent<BoxCollider>()->SetSize({4, 2, 1});
    SceneObject& root = MakeCanvas("Canvas").GetSceneObject();
    auto texture = std::make_shared<Texture>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(x, y, Colour::White());
    Image& tinted = MakeImage("Tinted", root, {20, 20}, {100, 100}, {1.0f, 0.5f, 0.0f, 0.6f});
    tinted.SetSprite(Sprite::Create(texture, {}));
    auto* text = MakeRect("Caption", root, {20, 150}, {200, 30}).GetSceneObject().AddComponent<Text>();
    text->SetText("Nest Nest"); // the label's glyph pictures, in a dark tint
    text->SetFontSize(14);
    text->SetBold(true);
    text->SetColour({0.1f, 0.1f, 0.3f, 0.9f});

    RgbaImage first = Draw();
    // Orange at 60% over green gives red 255 * 0.6 = 153 and green 127.5 * 0.6 + 255 * 0.4 =
    // 178.5.
    Rgba over = At(first, 70, 70); // 60% of orange over green
    EXPECT_NEAR(over.r, 153, 2);
    EXPECT_NEAR(over.g, 179, 2);
    EXPECT_NEAR(over.b, 0, 2);
    // Up to 3 steps per channel are allowed between frames, which leaves room for rounding but not
    // for a wrong tint.
    for (int frame = 2; frame <= 3; ++frame)
        EXPECT_EQ(Differing(first, Draw(), 3), 0) << "frame " << frame;

    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(x, y, Colour::Blue());
    // The pixels are rewritten in the same texture object, so the sprite and the image stay as
    // they were and the change has to reach the renderer through the texture.
    texture->Apply();
    for (int frame = 4; frame <= 5; ++frame) {
        // The tint multiplies blue by 0, so the image adds nothing and 255 * 0.4 = 102 of the
        // green remains. A second frame is checked to make sure that the old picture does not come
        // back.
        Rgba now = At(Draw(), 70, 70); // blue tinted orange is black, at 60% over green
        EXPECT_NEAR(now.r, 0, 2) << "frame " << frame;
        EXPECT_NEAR(now.g, 102, 2) << "frame " << frame;
        EXPECT_NEAR(now.b, 0, 2) << "frame " << frame;
    }
}

TEST_F(FrameRendererTest, ParticlesDrawOverTheCanvasesAroundTheirSystem) {
    SceneObject& root = MakeCanvas("Canvas").GetSceneObject();
    MakeImage("Blue", root, {0, 0}, {kWidth, kHeight}, Colour::Blue());
    // The rectangle has no size; it only gives the particle system its place on the canvas.
    auto& spot = MakeRect("Sparkles", root, {100, 100}, {0, 0});
    auto* sparkles = spot.GetSceneObject().AddComponent<ParticleSystem>();
    ParticleSystem::Settings settings;
    // With no steady rate, the 20 particles come from the burst alone, so the count below is
    // exact.
    settings.burstCount = 20;
    settings.rateOverTime = 0;
    sparkles->SetSettings(settings);
    sparkles->Play();
    // A hundredth of a second is enough to emit the burst while leaving the particles close to
    // their origin. The sample 40 pixels away in both directions can then be expected to stay
    // blue.
    sparkles->Simulate(0.01f);
    ASSERT_EQ(sparkles->GetParticleCount(), 20);

    RgbaImage frame = Draw();
    EXPECT_NE(At(frame, 100, 100), kBlue);
    EXPECT_EQ(At(frame, 140, 140), kBlue);
    // Clearing removes the particles already in flight as well, so the next frame shows the plain
    // image again.
    sparkles->Stop(true, ParticleStopBehaviour::StopEmittingAndClear);
    EXPECT_EQ(At(Draw(), 100, 100), kBlue);
}

TEST_F(FrameRendererTest, ScreenshotFileHoldsTheDrawnFrame) {
    TestSupport::TempDir folder;
    SceneObject& root = MakeCanvas("Canvas").GetSceneObject();
    // Filling the lower half alone makes the picture differ from its upside-down copy, so a file
    // with its rows in the wrong order would be noticed.
    MakeImage("Red", root, {0, 0}, {kWidth, kHeight / 2}, Colour::Red());
    RgbaImage frame = Draw();

    auto path = folder.Path() / "shot.png";
    // The file is written from the target's renderer, which still holds the frame just drawn. It
    // is decoded again below and compared byte for byte with the pixels read directly.
    ASSERT_TRUE(Screenshot::SavePng(target->GetRenderer(), path));
    auto text = Files::ReadText(path);
    ASSERT_TRUE(text);
    auto decoded =
        PngCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, kWidth);
    EXPECT_EQ(decoded->height, kHeight);
    EXPECT_EQ(decoded->pixels, frame.pixels);
    EXPECT_EQ(At(*decoded, 5, 5), kRed); // bottom rows stay at the bottom
    EXPECT_EQ(At(*decoded, 5, kHeight - 5), kBlack);

    TestSupport::LogCapture log;
    // The folder "missing" does not exist and is not created on the way: the call returns false
    // and logs the reason.
    EXPECT_FALSE(Screenshot::SavePng(target->GetRenderer(), folder.Path() / "missing" / "shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The screenshot could not be written"));
}

} // namespace

// The scene is drawn once by the fixture's renderer and once by a renderer that also receives the
// target's surface, and the two frames are compared pixel by pixel. Exact equality is not
// required, because two ways of filling a polygon may disagree about its border pixels. A
// disagreement in the middle of an even colour is not allowed.
TEST_F(FrameRendererTest, ShapesFilledIntoTheSoftwareSurfaceLookAsSdlDrawsThemBarEdgePixels) {
    // Boxes turned every way, one cut by the screen's edge, a sphere, and a translucent box left to SDL.
    struct Shape {
        MeshRenderer::Primitive primitive;
        Vec3 position, angles, scale;
        Colour colour;
    };
    const Shape shapes[] = {
        {MeshRenderer::Primitive::Box, {-3, 4, 2}, {20, 35, 10}, {4, 3, 2}, {0.9f, 0.3f, 0.1f, 1}},
        {MeshRenderer::Primitive::Box, {3, 1, 0}, {-15, 60, 45}, {3, 3, 3}, {0.2f, 0.5f, 0.9f, 1}},
        {MeshRenderer::Primitive::Box, {-6.5f, -2, 1}, {0, 20, 0}, {5, 4, 2}, {0.8f, 0.8f, 0.2f, 1}},
        {MeshRenderer::Primitive::Sphere, {1, -5, -1}, {0, 0, 0}, {4, 4, 4}, {0.2f, 0.8f, 0.3f, 1}},
        {MeshRenderer::Primitive::Box, {2, -3, -3}, {10, 10, 0}, {3, 2, 1}, {1, 1, 1, 0.5f}},
    };
    for (const Shape& shape : shapes) {
        SceneObject* object = SceneObject::Create("");
        object->GetTransform().SetPosition(shape.position);
        object->GetTransform().SetEulerAngles(shape.angles);
        object->GetTransform().SetLocalScale(shape.scale);
        auto* mesh = object->AddComponent<MeshRenderer>();
        mesh->SetPrimitive(shape.primitive);
        mesh->SetPrimitiveColour(shape.colour);
    }
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MainCameraTag);
    cameraObject->GetTransform().SetPosition({0, 2, -16});
    // Tilted 8 degrees down from a height of 2, the view passes z 0 at 2 - 16 * tan 8, about
    // -0.25, so the shapes surround the middle of the picture.
    cameraObject->GetTransform().SetEulerAngles({8, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetClearMode(CameraClearMode::SolidColour);
    camera->SetBackgroundColour(Colour::Black());

    const RgbaImage bySdl = Draw();
    // The new renderer is complete before the assignment destroys the old one. The scene, the font
    // and the target are the same, so the surface argument is what sets the second frame apart.
    renderer = std::make_unique<FrameRenderer>(target->GetRenderer(), font, target->GetSurface());
    const RgbaImage filled = Draw();

    // Where they differ, SDL's frame changes colour beside the pixel: the two place an edge up to a
    // pixel apart, and inside a face they agree.
    auto differs = [&](int x, int y) { return At(bySdl, x, y) != At(filled, x, y); };
    int covered = 0, differing = 0, inside = 0;
    for (int y = 0; y < bySdl.height; ++y) {
        for (int x = 0; x < bySdl.width; ++x) {
            if (At(bySdl, x, y) != kBlack) ++covered;
            if (!differs(x, y)) continue;
            ++differing;
            bool edge = false;
            // Looks at the pixel and its eight neighbours in the first frame, leaving out those
            // beyond the screen. One neighbour of another colour is enough to call the place an
            // edge, so a background pixel touching a shape counts too.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    edge = edge || (x + dx >= 0 && x + dx < bySdl.width && y + dy >= 0 &&
                                    y + dy < bySdl.height && At(bySdl, x + dx, y + dy) != At(bySdl, x, y));
            if (!edge) ++inside;
        }
    }
    // Guards against an empty result: two black frames would agree perfectly, so at least a fifth
    // of the screen has to be covered.
    EXPECT_GT(covered, kWidth * kHeight / 5);
    EXPECT_EQ(inside, 0);
    // Even along edges the differences must stay below 5% of the covered pixels, fewer than 1000
    // for a covered area of 20000.
    EXPECT_LT(differing, covered / 20);
}

// Here the two renderers must agree exactly in each channel, with no tolerance. The edges lie on
// whole pixels, so what is compared is the blending arithmetic and the clipping.
TEST_F(FrameRendererTest, TranslucentFillsBlendedIntoTheSoftwareSurfaceMatchSdlsBlending) {
    // Overlapping translucent sheets over the world's clear colour and an opaque one, one running off
    // the screen, one clipped by a mask and one an odd number of pixels wide (blended two at a time).
    MakeOrthographicCamera({0.2f, 0.4f, 0.7f, 1});
    Canvas& canvas = MakeCanvas("Overlay");
    MakeImage("Opaque", canvas.GetSceneObject(), {20, 40}, {120, 100}, {0.9f, 0.8f, 0.1f, 1});
    MakeImage("Sheet", canvas.GetSceneObject(), {-500, -500}, {2000, 2000}, {0.24f, 0.56f, 0.49f, 0.7f});
    MakeImage("Half", canvas.GetSceneObject(), {60, 100}, {150, 200}, {1, 1, 1, 0.5f});
    // Seven pixels make three pairs and one left over, which has to be blended on its own.
    MakeImage("Narrow", canvas.GetSceneObject(), {215, 90}, {7, 50}, {0.8f, 0.2f, 0.3f, 0.6f});
    auto& masked = MakeRect("Masked", canvas.GetSceneObject(), {100, 200}, {60, 60});
    masked.GetSceneObject().AddComponent<Mask>();
    // The sheet covers x 60 to 259 and y 160 to 359, but the mask lets through x 100 to 159 and y
    // 200 to 259.
    MakeImage("Clipped", masked.GetSceneObject(), {-40, -40}, {200, 200}, {0.1f, 0.1f, 0.1f, 0.2f});

    const RgbaImage bySdl = Draw();
    renderer = std::make_unique<FrameRenderer>(target->GetRenderer(), font, target->GetSurface());
    const RgbaImage blended = Draw();
    EXPECT_EQ(Differing(bySdl, blended, 0), 0);
    // Both points lie on the opaque image under the large sheet, but only (70, 110) is under the
    // half-transparent one as well. Equal colours would mean that it was not drawn, and then
    // matching frames would prove little.
    EXPECT_NE(At(blended, 70, 110), At(blended, 30, 50)) << "the sheets were drawn";
}
