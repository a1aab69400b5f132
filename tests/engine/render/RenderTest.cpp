/*
 * Renders small scenes into a texture and reads single pixels back, then checks how materials,
 * sprites and atlases keep their data. MakeCamera sets up the view and keeps its target in
 * _target. A test calls Render, makes that target active and uses ReadBack, which reads from
 * whichever target is active. The active target outlives a test's own objects, so the rendering
 * tests set it back to null at the end. With this camera a world point lands on pixel 50 + 10 x
 * its coordinate, on both axes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace {

class RenderTest : public TestSupport::FrameFixture {
protected:
    // An orthographic camera 10 units high over a 100 x 100 target: 10 pixels per unit, origin centred.
    Camera* MakeCamera() {
        SceneObject* object = SceneObject::Create("Camera");
        // The camera looks along +z from z = -10, so of two objects the one with the smaller z is
        // nearer and covers the other.
        object->GetTransform().SetPosition({0, 0, -10});
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographic(true);
        // Half the view's height, so 10 units fill the target's 100 pixels.
        camera->SetOrthographicSize(5.0f);
        camera->SetClearMode(CameraClearMode::SolidColour);
        camera->SetBackgroundColour(Colour::Black());
        _target = std::make_shared<RenderTexture>(100, 100, 16);
        camera->SetTargetTexture(_target);
        return camera;
    }

    // A 2 x 1 texture, left half red and right half green, as a sprite 2 units by 1 unit.
    static std::shared_ptr<const Sprite> MakeSprite(const char* name) {
        auto texture = std::make_shared<Texture>(2, 1);
        texture->SetPixel(0, 0, Colour::Red());
        texture->SetPixel(1, 0, Colour::Green());
        Sprite::Settings settings;
        settings.name = name;
        // At one pixel per unit the two texels become two units, which gives each colour an area
        // 10 pixels square in the target.
        settings.pixelsPerUnit = 1.0f;
        return Sprite::Create(texture, settings);
    }

    // Copies one pixel of the active target into a 1 x 1 texture. RenderTexture::SetActive has to
    // be called first, or the read does not come from the rendered picture.
    static Colour ReadBack(int x, int y) {
        Texture read(1, 1);
        read.ReadPixels(Rect(static_cast<float>(x), static_cast<float>(y), 1, 1), 0, 0);
        return read.GetPixel(0, 0);
    }

    std::shared_ptr<RenderTexture> _target;
};

TEST_F(RenderTest, RenderOnceDrawsSpritesAndMeshesIntoTheTargetForReadBack) {
    Camera* camera = MakeCamera();
    SceneObject* spriteObject = SceneObject::Create("Sprite");
    // The sprite covers x from 0 to 2 and y from 1.5 to 2.5, which is pixels 50 to 70 across and
    // 65 to 75 up.
    spriteObject->GetTransform().SetPosition({1, 2, 0});
    spriteObject->AddComponent<SpriteRenderer>()->SetSprite(MakeSprite("pair"));

    // A blue box nearer the camera covers the lower-left corner area; one behind the sprite stays hidden.
    auto material = std::make_shared<Material>();
    material->SetMainColour(Colour::Blue());
    SceneObject* near = SceneObject::Create("NearBox");
    near->GetTransform().SetPosition({-3, -3, -1});
    auto* nearRenderer = near->AddComponent<MeshRenderer>();
    nearRenderer->SetMesh(Mesh::CreateBox({2, 2, 0.1f}));
    nearRenderer->SetSharedMaterial(material);
    SceneObject* hidden = SceneObject::Create("HiddenBox");
    // Behind the sprite and larger, this box covers pixels 40 to 80 across and 50 to 90 up. Pixel
    // (70, 80) is above the sprite's top at 75, so the box shows there.
    hidden->GetTransform().SetPosition({1, 2, 5});
    auto* hiddenRenderer = hidden->AddComponent<MeshRenderer>();
    hiddenRenderer->SetMesh(Mesh::CreateBox({4, 4, 0.1f}));
    hiddenRenderer->SetSharedMaterial(material);

    camera->Render();
    RenderTexture::SetActive(_target);
    struct Case {
        int x, y;
        Colour expected;
    };
    const Case cases[] = {
        {55, 70, Colour::Red()},   // left half of the sprite, world (0.5, 2)
        {65, 70, Colour::Green()}, // right half, world (1.5, 2)
        {20, 20, Colour::Blue()},  // the near box, world (-3, -3)
        {70, 80, Colour::Blue()},  // the hidden box's rim shows around the sprite
        {95, 5, Colour::Black()},  // background
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadBack(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    RenderTexture::SetActive(nullptr);
}

TEST_F(RenderTest, LayersOutsideTheCullingMaskAndDisabledRenderersAreNotDrawn) {
    Camera* camera = MakeCamera();
    SceneObject* onLayer = SceneObject::Create("OtherLayer");
    onLayer->SetLayer(5);
    onLayer->AddComponent<SpriteRenderer>()->SetSprite(MakeSprite("a"));
    SceneObject* disabled = SceneObject::Create("Disabled");
    disabled->AddComponent<SpriteRenderer>()->SetSprite(MakeSprite("b"));
    disabled->GetComponent<SpriteRenderer>()->SetEnabled(false);
    // Sets all bits except bit 5, so the layer given to onLayer is the one left out.
    camera->SetCullingMask(~(1 << 5));
    camera->Render();
    RenderTexture::SetActive(_target);
    // This pixel is world (-0.5, 0), within the red half of both sprites at the origin. Either one
    // being drawn would turn it red.
    EXPECT_EQ(ReadBack(45, 50), Colour::Black());
    RenderTexture::SetActive(nullptr);
}

TEST_F(RenderTest, ARenderedPictureShowsObjectsWithoutArtAsTheirShadedPlaceholders) {
    Camera* camera = MakeCamera();
    SceneObject* box = SceneObject::Create("NoArtYet");
    box->GetTransform().SetLocalScale({2, 2, 2});
    // No mesh is set, so what appears is the placeholder in this colour. Scaled to 2 units, it
    // covers pixels 40 to 60 around the centre.
    box->AddComponent<MeshRenderer>()->SetPrimitiveColour(Colour::Red());
    SceneObject* hidden = SceneObject::Create("HiddenOnPurpose");
    hidden->GetTransform().SetPosition({3, 3, 0});
    // This object has no mesh either, but being disabled must also suppress its placeholder, which
    // would cover pixel (80, 80).
    hidden->AddComponent<MeshRenderer>()->SetEnabled(false);

    camera->Render();
    RenderTexture::SetActive(_target);
    const Colour front = ReadBack(50, 50);
    // The two bounds accept a range of lighting results, while ruling out both an unlit black face
    // and a flat red of 1.
    EXPECT_GT(front.r, 0.3f) << "the box's front face, lit";
    EXPECT_LT(front.r, 1.0f) << "shaded, not flat";
    EXPECT_EQ(front.g, 0.0f);
    EXPECT_EQ(front.a, 1.0f);
    EXPECT_EQ(ReadBack(80, 80), Colour::Black()) << "a disabled renderer hides its object";
    EXPECT_EQ(ReadBack(5, 5), Colour::Black());
    RenderTexture::SetActive(nullptr);
}

TEST_F(RenderTest, OwnMaterialCopiesLeaveTheSharedMaterialAlone) {
    auto shared = std::make_shared<Material>("Leaf");
    shared->SetMainColour(Colour::Green());
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    auto* first = a->AddComponent<MeshRenderer>();
    auto* second = b->AddComponent<MeshRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);

    // GetMaterial gives the renderer a copy of its own, so the red reaches first and not second,
    // which still draws the shared material.
    first->GetMaterial()->SetColour(Material::PropertyToID("_Color"), Colour::Red());
    first->GetMaterial()->SetTextureOffset(Material::MainTextureProperty, {0, 0.375f});
    // Repeated calls must return the same copy; a new one each time would lose the colour and
    // offset just set.
    EXPECT_EQ(first->GetMaterial(), first->GetMaterial());
    EXPECT_EQ(first->GetMaterial()->GetName(), "Leaf (Instance)");
    EXPECT_EQ(first->GetDrawnMaterial()->GetMainColour(), Colour::Red());
    EXPECT_EQ(second->GetDrawnMaterial()->GetMainColour(), Colour::Green());
    EXPECT_EQ(shared->GetTextureOffset(Material::MainTextureProperty), Vec2(0, 0));
    // Reading by the name "_MainTex" finds the offset written through MainTextureProperty, so both
    // lead to the same property.
    EXPECT_EQ(first->GetMaterial()->GetTextureOffset("_MainTex"), Vec2(0, 0.375f));
}

TEST_F(RenderTest, SpritesKeepTheirShapesAndAtlasesFindThemByName) {
    Sprite::Settings settings;
    settings.name = "banana";
    settings.rect = Rect(0, 0, 200, 100);
    // The pivot is the middle of the bottom edge. With the default scale the 200 x 100 rectangle
    // is 2 x 1 units, so the outline runs from (-1, 0) to (1, 1).
    settings.pivot = {0.5f, 0.0f};
    auto texture = std::make_shared<Texture>(256, 128);
    auto plain = Sprite::Create(texture, settings);
    ASSERT_EQ(plain->GetPhysicsShapeCount(), 1); // the rectangle around the pivot
    std::vector<Vec2> outline = plain->GetPhysicsShape(0);
    ASSERT_EQ(outline.size(), 4u);
    EXPECT_EQ(outline[0], Vec2(-1.0f, 0.0f));
    EXPECT_EQ(outline[2], Vec2(1.0f, 1.0f));
    // An index past the last shape gives an empty outline instead of an error.
    EXPECT_TRUE(plain->GetPhysicsShape(1).empty());

    settings.name = "apple";
    // Shapes given explicitly take the place of the rectangle, so apple has two where banana has
    // one.
    settings.physicsShapes = {{{0, 0}, {1, 0}, {0, 1}}, {{2, 2}, {3, 2}, {3, 3}}};
    SpriteAtlas atlas("fruitsprites");
    atlas.Add(plain);
    atlas.Add(Sprite::Create(texture, settings));
    EXPECT_EQ(atlas.GetSprite("apple")->GetPhysicsShapeCount(), 2);
    // The atlas hands back the very sprite that was added, since this compares pointers. An
    // unknown name gives null.
    EXPECT_EQ(atlas.GetSprite("banana"), plain);
    EXPECT_EQ(atlas.GetSprite("cherry"), nullptr);

    EXPECT_THROW(Sprite::Create(nullptr, settings), std::invalid_argument);
    // The texture is valid again here, so the zero scale alone causes the exception. Sizes in
    // units come from dividing pixels by this value.
    settings.pixelsPerUnit = 0.0f;
    EXPECT_THROW(Sprite::Create(texture, settings), std::invalid_argument);
}

} // namespace
