#pragma once
// Material: named shader properties that renderers draw with. Colours (the main one is "_Color"),
// textures (the main one is "_MainTex") with their offset and scale, and floats. Properties are
// addressed by name or by the id PropertyToID gives for the name (stable for the run).
// Renderers share a material until one asks for its own copy (Renderer::GetMaterial).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"

namespace Engine {

class Texture;

class Material {
public:
    static constexpr const char* ColourProperty = "_Color";
    static constexpr const char* MainTextureProperty = "_MainTex";

    explicit Material(std::string name = "Material") : _name(std::move(name)) {}

    static int PropertyToID(std::string_view name);

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Colours; an unset colour reads white.
    Colour GetColour(int id) const;
    Colour GetColour(std::string_view name) const { return GetColour(PropertyToID(name)); }
    void SetColour(int id, Colour colour) { _colours[id] = colour; }
    void SetColour(std::string_view name, Colour colour) { SetColour(PropertyToID(name), colour); }
    bool HasColour(std::string_view name) const { return _colours.contains(PropertyToID(name)); }
    Colour GetMainColour() const { return GetColour(ColourProperty); }
    void SetMainColour(Colour colour) { SetColour(ColourProperty, colour); }

    // Textures with offset and scale; an unset texture is null with offset (0, 0) and scale (1, 1).
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vec2 offset);
    Vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vec2 scale);

    // Floats; an unset float reads 0.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

private:
    struct TextureSlot {
        std::shared_ptr<const Texture> texture;
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
    };
    const TextureSlot* FindSlot(std::string_view name) const;

    std::string _name;
    std::unordered_map<int, Colour> _colours;
    std::unordered_map<int, TextureSlot> _textures;
    std::unordered_map<int, float> _floats;
};

} // namespace Engine
