#pragma once
// Registers the rendering components with a component registry, so that templates can name them with
// their plain settings. Assets (sprites, meshes, materials) are set by code.
//
//   "Camera": fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize, clearMode
//             (0 skybox, 1 solid colour, 2 depth only, 3 nothing), backgroundColour, cullingMask
//   "SpriteRenderer": colour, sortingOrder
//   "MeshRenderer" and "SkinnedMeshRenderer": sortingOrder, and the placeholder drawn until code gives
//             it a mesh: primitive ("box" or "sphere"), colour
//   "ParticleSystem": duration, looping, startLifetime, rateOverTime, burstCount, maxParticles, playOnAwake
//   "PostProcessVolume": depthOfField {focusDistance, aperture, focalLength}

namespace Engine {

class ComponentRegistry;

class RenderComponentTypes {
public:
    static void Register(ComponentRegistry& registry);
};

} // namespace Engine
