/*
 * Flattens the scenes into one sorted list of draw items for a camera. Collect copies the target
 * size and clear settings, then walks each root object's renderers, which append their own items,
 * and sorts the result last.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadedPrimitive.h"
#include "engine/scene/SceneRegistry.h"

namespace Engine {

namespace {

// Adds nothing for other kinds of renderer or once a mesh is set, so an object never shows both
// its mesh and its placeholder.
void AppendPlaceholder(const Camera& camera, const Renderer& renderer, DrawList& list) {
    auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer);
    if (!mesh || mesh->GetMesh()) return;
    const SceneObject& object = mesh->GetSceneObject();
    auto shape = ShadedPrimitive::Project(camera, ShadedPrimitive::VolumeOf(object), mesh->GetPrimitive());
    if (!shape) return;
    shape->AppendTo(list,
                    mesh->GetPrimitiveColour().value_or(ShadedPrimitive::ColourForName(object.GetName())),
                    mesh->GetSortingOrder());
}

} // namespace

DrawList DrawList::Collect(const Camera& camera, bool placeholders) {
    DrawList list;
    list.width = camera.GetPixelWidth();
    list.height = camera.GetPixelHeight();
    list.clearMode = camera.GetClearMode();
    list.clearColour = camera.GetBackgroundColour();
    SceneRegistry& registry = SceneRegistry::Instance();
    auto collect = [&](Scene& scene) {
        for (SceneObject* root : scene.GetRootObjects()) {
            for (Renderer* renderer : root->GetComponentsInChildren<Renderer>()) {
                if (!renderer->IsEnabled()) continue;
                int layer = renderer->GetSceneObject().GetLayer();
                // The range test comes first because shifting an int by a negative count or by 32
                // and more is undefined. Layer 5 tests mask bit 32.
                if (layer < 0 || layer > 31 || (camera.GetCullingMask() & (1 << layer)) == 0) continue;
                renderer->AppendDrawItems(camera, list);
                if (placeholders) AppendPlaceholder(camera, *renderer, list);
            }
        }
    };
    for (Scene* scene : registry.GetLoadedScenes())
        collect(*scene);
    collect(registry.GetDontDestroyOnLoadScene());
    // Items equal in both keys keep the order they were collected in, so ties don't flicker. Order
    // 0 at depth 9 is drawn first, then order 0 at depth 4, then order 1 at depth 20.
    std::stable_sort(list.items.begin(), list.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });
    return list;
}

} // namespace Engine
