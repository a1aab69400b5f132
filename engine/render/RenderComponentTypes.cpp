/*
 * Binds property names to setters, so that a value from a template ends up as a call on a camera,
 * sprite, mesh, particle or volume component. Register only describes the types to the registry;
 * it touches no component itself. Each setter first converts the value through Read and then calls
 * the component, so a conversion that throws leaves the component as it was. Values that convert
 * but have no meaning, such as an unknown primitive name, throw std::invalid_argument.
 */
#include "engine/render/RenderComponentTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
namespace {

using Value = ComponentRegistry::Value;

template <class V> V Read(const Value& value) {
    return ComponentRegistry::Read<V>(value);
}

// A setter of a ParticleSystem setting.
template <class V>
std::function<void(ParticleSystem&, const Value&)> Setting(V ParticleSystem::Settings::*field) {
    // The member pointer is captured by value, so the returned setter stays usable after this call
    // has ended.
    return [field](ParticleSystem& system, const Value& value) {
        // The system takes its settings as one whole, so the setter copies them, changes one field
        // and hands the copy back. Setting looping after duration therefore keeps the duration,
        // and the order of the properties does not matter to the stored fields.
        ParticleSystem::Settings settings = system.GetSettings();
        // V is deduced from the field, so changing a field's type in Settings also changes what
        // its property is read as.
        settings.*field = Read<V>(value);
        system.SetSettings(settings);
    };
}

} // namespace

void RenderComponentTypes::Register(ComponentRegistry& registry) {
    using CameraSetter = std::function<void(Camera&, const Value&)>;
    registry.Register<Camera>("Camera")
        .Property("fieldOfView",
                  CameraSetter([](Camera& c, const Value& v) { c.SetFieldOfView(Read<float>(v)); }))
        .Property("nearClipPlane",
                  CameraSetter([](Camera& c, const Value& v) { c.SetNearClipPlane(Read<float>(v)); }))
        .Property("farClipPlane",
                  CameraSetter([](Camera& c, const Value& v) { c.SetFarClipPlane(Read<float>(v)); }))
        .Property("orthographic",
                  CameraSetter([](Camera& c, const Value& v) { c.SetOrthographic(Read<bool>(v)); }))
        .Property("orthographicSize",
                  CameraSetter([](Camera& c, const Value& v) { c.SetOrthographicSize(Read<float>(v)); }))
        .Property("clearMode", CameraSetter([](Camera& c, const Value& v) {
                      // The range is checked before the cast, because casting a number such as 4
                      // would give an enum value that matches no clear mode. The throw comes
                      // before the camera is changed.
                      int mode = Read<int>(v);
                      if (mode < 0 || mode > 3)
                          throw std::invalid_argument("expected a clear mode from 0 to 3");
                      c.SetClearMode(static_cast<CameraClearMode>(mode));
                  }))
        .Property("backgroundColour",
                  CameraSetter([](Camera& c, const Value& v) { c.SetBackgroundColour(Read<Colour>(v)); }))
        .Property("cullingMask",
                  CameraSetter([](Camera& c, const Value& v) { c.SetCullingMask(Read<int>(v)); }));

    using SpriteSetter = std::function<void(SpriteRenderer&, const Value&)>;
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Property("colour",
                  SpriteSetter([](SpriteRenderer& r, const Value& v) { r.SetColour(Read<Colour>(v)); }))
        .Property("sortingOrder",
                  SpriteSetter([](SpriteRenderer& r, const Value& v) { r.SetSortingOrder(Read<int>(v)); }));

    using MeshSetter = std::function<void(MeshRenderer&, const Value&)>;
    // These three setters take the base MeshRenderer, so they serve both registrations below.
    const MeshSetter sortingOrder = [](MeshRenderer& r, const Value& v) { r.SetSortingOrder(Read<int>(v)); };
    const MeshSetter primitive = [](MeshRenderer& r, const Value& v) {
        // The match is exact and case-sensitive: "Box" throws, and the renderer keeps the
        // primitive it had.
        auto name = Read<std::string>(v);
        if (name == "box")
            r.SetPrimitive(MeshRenderer::Primitive::Box);
        else if (name == "sphere")
            r.SetPrimitive(MeshRenderer::Primitive::Sphere);
        else
            throw std::invalid_argument("expected \"box\" or \"sphere\"");
    };
    const MeshSetter colour = [](MeshRenderer& r, const Value& v) { r.SetPrimitiveColour(Read<Colour>(v)); };
    registry.Register<MeshRenderer>("MeshRenderer")
        .Property("sortingOrder", sortingOrder)
        .Property("primitive", primitive)
        .Property("colour", colour);
    // The properties are listed again for the derived type, so a property added to MeshRenderer
    // above must be added here as well if both are to accept it.
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .Property("sortingOrder", sortingOrder)
        .Property("primitive", primitive)
        .Property("colour", colour);

    registry.Register<ParticleSystem>("ParticleSystem")
        .Property("duration", Setting(&ParticleSystem::Settings::duration))
        .Property("looping", Setting(&ParticleSystem::Settings::looping))
        .Property("startLifetime", Setting(&ParticleSystem::Settings::startLifetime))
        .Property("rateOverTime", Setting(&ParticleSystem::Settings::rateOverTime))
        .Property("burstCount", Setting(&ParticleSystem::Settings::burstCount))
        .Property("maxParticles", Setting(&ParticleSystem::Settings::maxParticles))
        .Property("playOnAwake", Setting(&ParticleSystem::Settings::playOnAwake));

    using VolumeSetter = std::function<void(PostProcessVolume&, const Value&)>;
    registry.Register<PostProcessVolume>("PostProcessVolume")
        .Property("depthOfField", VolumeSetter([](PostProcessVolume& volume, const Value& v) {
                      if (!v.is_object())
                          throw std::invalid_argument("expected an object of depth-of-field settings");
                      // Starts from the defaults of DepthOfField, not from the volume's current
                      // settings. An object holding just aperture therefore resets the other two
                      // fields, and an empty object still gives the volume settings, all at their
                      // defaults. Other keys are ignored.
                      DepthOfField settings;
                      if (v.contains("focusDistance"))
                          settings.focusDistance = Read<float>(v["focusDistance"]);
                      if (v.contains("aperture")) settings.aperture = Read<float>(v["aperture"]);
                      if (v.contains("focalLength")) settings.focalLength = Read<float>(v["focalLength"]);
                      // Reached once all the present keys have been read, so a bad value among
                      // them leaves the volume's earlier settings in place.
                      volume.SetDepthOfField(settings);
                  }));
}

} // namespace Engine
