// The developer overlay helpers: the camera's cast box as a wireframe, and the logged mesh UVs.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/services/DebugBoxCast.h"
#include "core/services/DebugUVs.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "support/LogCapture.h"

namespace {

using Engine::DebugDraw;
using Engine::Vec3;

class DebugDrawingTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The lines, the switch and the colour are static, so a test that turned drawing on would
        // otherwise leave it on for the next.
        DebugDraw::Reset();
    }
    void TearDown() override {
        DebugDraw::Reset();
        FrameFixture::TearDown();
    }
    // The renderer goes on before the cast, which takes the mesh to draw from it. Without a mesh
    // the renderer is still there but empty, so that case is tested apart from a missing renderer.
    Quillmere::DebugBoxCast& CastOn(Engine::SceneObject& object, bool withMesh = true) {
        auto* renderer = object.AddComponent<Engine::MeshRenderer>();
        if (withMesh) renderer->SetMesh(Engine::Mesh::CreateBox());
        return *object.AddComponent<Quillmere::DebugBoxCast>();
    }
    struct Extent {
        // Starts inside out, so the first point sets both ends. With no lines at all it stays that
        // way.
        Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    };
    static Extent LinesExtent() {
        Extent e;
        for (const auto& line : DebugDraw::GetLines()) {
            for (Vec3 p : {line.from, line.to}) {
                e.min = {std::min(e.min.x, p.x), std::min(e.min.y, p.y), std::min(e.min.z, p.z)};
                e.max = {std::max(e.max.x, p.x), std::max(e.max.y, p.y), std::max(e.max.z, p.z)};
            }
        }
        return e;
    }
};

TEST_F(DebugDrawingTest, TheCastBoxSpansFromTheNearToTheFarEndAlongTheObjectsForward) {
    struct Case {
        const char* name;
        Vec3 euler;
        Vec3 min, max;
    };
    // The box is 0.125 wide and reaches from 0.075 to 1.5 along the object's forward. A turn of 90
    // degrees about y takes +z to +x, so the second case has the x and z ranges of the first
    // exchanged.
    const Case cases[]{
        {"facing +z", {0, 0, 0}, {-0.0625f, -0.0625f, 0.075f}, {0.0625f, 0.0625f, 1.5f}},
        {"facing +x", {0, 90, 0}, {0.075f, -0.0625f, -0.0625f}, {1.5f, 0.0625f, 0.0625f}},
    };
    for (const Case& c : cases) {
        Engine::SceneObject* camera = Engine::SceneObject::Create("Camera");
        camera->GetTransform().SetLocalEulerAngles(c.euler);
        CastOn(*camera);
        RunFrames(1);
        DebugDraw::SetEnabled(true);
        // Replaces the lines of the collection before: the second case again finds 36, not 72.
        DebugDraw::Collect();
        // A box has 12 triangles, and 12 x 3 = 36 lines, so an edge shared by two triangles is
        // drawn twice. Stopping here on a mismatch also protects the front() call below.
        ASSERT_EQ(DebugDraw::GetLines().size(), 36u) << c.name << ": three edges per triangle of the box";
        const Extent e = LinesExtent();
        for (int axis = 0; axis < 3; ++axis) {
            const float lo[]{e.min.x, e.min.y, e.min.z}, hi[]{e.max.x, e.max.y, e.max.z};
            const float wantLo[]{c.min.x, c.min.y, c.min.z}, wantHi[]{c.max.x, c.max.y, c.max.z};
            EXPECT_NEAR(lo[axis], wantLo[axis], 1e-4f) << c.name << " axis " << axis;
            EXPECT_NEAR(hi[axis], wantHi[axis], 1e-4f) << c.name << " axis " << axis;
        }
        EXPECT_EQ(DebugDraw::GetLines().front().colour, Engine::Colour::Red());
        EXPECT_EQ(DebugDraw::GetColour(), Engine::Colour::White()) << "the overlay colour is restored";
        // The camera has to be gone before the next case, or its box would be collected together
        // with the new one. The extra frame lets the removal finish.
        Engine::SceneObject::Destroy(camera);
        RunFrames(1);
    }
}

TEST_F(DebugDrawingTest, NothingIsDrawnWhenDisabledWithoutAMeshOrWithTheSwitchOff) {
    auto& disabled = CastOn(*Engine::SceneObject::Create("Disabled"));
    disabled.SetEnabled(false);
    CastOn(*Engine::SceneObject::Create("NoMesh"), false);
    auto& drawn = CastOn(*Engine::SceneObject::Create("Drawn"));
    RunFrames(1);

    // Three steps, each with one obstacle less: first the switch is off, then only the components'
    // own state and the missing mesh hold drawing back. The final 36 lines come from one box,
    // which shows that the set-up could draw all along.
    DebugDraw::Collect();
    EXPECT_TRUE(DebugDraw::GetLines().empty()) << "the debug switch is off";
    DebugDraw::SetEnabled(true);
    drawn.SetEnabled(false);
    DebugDraw::Collect();
    EXPECT_TRUE(DebugDraw::GetLines().empty());
    drawn.SetEnabled(true);
    DebugDraw::Collect();
    EXPECT_EQ(DebugDraw::GetLines().size(), 36u);
}

TEST_F(DebugDrawingTest, DebugUVsLogsEveryVertexWithItsTextureCoordinatesOnce) {
    TestSupport::LogCapture capture;
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->vertices = {{0, 1, 0}, {0.5f, -2, 3}};
    mesh->uv = {{0.5f, 1}, {0.25f, 0}};
    Engine::SceneObject* object = Engine::SceneObject::Create("Mesh");
    object->AddComponent<Engine::MeshRenderer>()->SetMesh(mesh);
    object->AddComponent<Quillmere::DebugUVs>();
    // Two frames run but each vertex appears once, so the logging is not repeated per frame.
    RunFrames(2);
    EXPECT_EQ(capture.Messages(Engine::LogLevel::Info),
              (std::vector<std::string>{"Vert: (0.00, 1.00, 0.00), UV: 0.5, 1",
                                        "Vert: (0.50, -2.00, 3.00), UV: 0.25, 0"}));

    capture.Clear();
    // A copy, so that the first object's mesh keeps both of its coordinates.
    auto short_ = std::make_shared<Engine::Mesh>(*mesh);
    short_->uv.pop_back();
    Engine::SceneObject* other = Engine::SceneObject::Create("Short");
    other->AddComponent<Engine::MeshRenderer>()->SetMesh(short_);
    other->AddComponent<Quillmere::DebugUVs>();
    RunFrames(1);
    // The vertex that has a coordinate is still logged; the one without is left out and the
    // mismatch is reported as a warning.
    EXPECT_EQ(capture.Messages(Engine::LogLevel::Info).size(), 1u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "1 texture coordinates for 2 vertices"));
}

} // namespace
