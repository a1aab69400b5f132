// One frame of the loop with 10,000 scene objects, each carrying a component that moves its object
// every frame. The goal is well under 1 ms a frame on one core.

#include <benchmark/benchmark.h>

#include "engine/runtime/FrameLoop.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"

namespace {

class Drifter : public Engine::Component {
protected:
    void Update() override {
        Engine::Transform& transform = GetTransform();
        transform.SetLocalPosition(transform.GetLocalPosition() + Engine::Vec3{0.001f, 0.0f, 0.0f});
    }
};

void FrameWithUpdatingObjects(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Engine::SceneObject* group = Engine::SceneObject::Create("Group");
    for (int i = 0; i < count; ++i)
        Engine::SceneObject::Create("Object", group)->AddComponent<Drifter>();
    Engine::FrameLoop::RunFrame(1.0f / 60.0f); // the Start calls
    for (auto _ : state)
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::SceneRegistry::Instance().Reset();
    Engine::FrameLoop::Reset();
}

} // namespace

BENCHMARK(FrameWithUpdatingObjects)->Arg(10'000)->Unit(benchmark::kMicrosecond);
