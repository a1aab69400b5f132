/*
 * Fills the triangles of a draw list into a texture's RGBA bytes on the CPU, with a depth test and
 * alpha blending. Draw clears what the clear mode asks for, then takes the items in list order and
 * tests the pixel centres within each triangle's bounds. The depth buffer belongs to the
 * rasteriser and outlives a call, so drawing without a clear continues from the depths already
 * there.
 */
#include "engine/render/SoftwareRasteriser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line from a
// to b the point lies.
float Edge(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

std::uint8_t ToByte(float v) {
    // Clamping comes first because a value beyond 255 would wrap in the cast. 0.5 becomes 127.5
    // and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

void SoftwareRasteriser::Draw(const DrawList& list, Texture& target) {
    RgbaImage& image = target.GetImage();
    const int width = image.width, height = image.height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (list.clearMode == CameraClearMode::Skybox || list.clearMode == CameraClearMode::SolidColour) {
        const std::uint8_t fill[4] = {ToByte(list.clearColour.r), ToByte(list.clearColour.g),
                                      ToByte(list.clearColour.b), ToByte(list.clearColour.a)};
        for (std::size_t i = 0; i < count; ++i)
            std::copy(fill, fill + 4, image.pixels.begin() + static_cast<std::ptrdiff_t>(i * 4));
    }
    // Depth-only clearing also resets the depths but keeps the colours. A changed pixel count
    // forces a reset in every mode, as the loop below needs one entry for each pixel.
    if (list.clearMode != CameraClearMode::Nothing || _depth.size() != count) {
        _depth.assign(count, std::numeric_limits<float>::infinity());
    }

    for (const DrawItem& item : list.items) {
        const Texture* texture = item.texture.get();
        // One or two vertices left over at the end are ignored.
        for (std::size_t t = 0; t + 2 < item.vertices.size(); t += 3) {
            const DrawVertex& a = item.vertices[t];
            const DrawVertex& b = item.vertices[t + 1];
            const DrawVertex& c = item.vertices[t + 2];
            Vec2 pa = a.position.XY(), pb = b.position.XY(), pc = c.position.XY();
            float area = Edge(pa, pb, pc);
            // The weights are divided by this area, so a triangle collapsed to a line is skipped.
            if (std::fabs(area) < 1e-12f) continue;
            // The bounds are cut to the image, which keeps the pixel index in range. A triangle
            // wholly to the left, with its largest x at -3.2, gets x1 = -3 and x0 = 0, so the loop
            // does not run.
            int x0 = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
            int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
            int y0 = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
            int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    // Dividing by the signed area makes the weights positive inside for either
                    // winding. For (0,0), (4,0), (0,4) the area is 16, and the point (1,1) gives
                    // 0.5, 0.25 and 0.25.
                    float wa = Edge(pb, pc, p) / area, wb = Edge(pc, pa, p) / area,
                          wc = Edge(pa, pb, p) / area;
                    if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
                    float z = wa * a.position.z + wb * b.position.z + wc * c.position.z;
                    std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                        static_cast<std::size_t>(x);
                    // Equal depth passes, so among items at the same depth the later one in the
                    // list is painted on top.
                    if (z > _depth[index]) continue;
                    Colour colour = item.colour;
                    if (texture) {
                        float u = wa * a.uv.x + wb * b.uv.x + wc * c.uv.x;
                        float v = wa * a.uv.y + wb * b.uv.y + wc * c.uv.y;
                        // Floor, unlike a plain cast, keeps values just below zero apart from
                        // texel 0: -0.4 becomes -1.
                        int tx = static_cast<int>(std::floor(u * static_cast<float>(texture->GetWidth())));
                        int ty = static_cast<int>(std::floor(v * static_cast<float>(texture->GetHeight())));
                        colour = colour * texture->GetPixel(tx, ty);
                    }
                    // A fully transparent texel changes neither colour nor depth.
                    if (colour.a <= 0.0f) continue;
                    std::uint8_t* dst = image.pixels.data() + index * 4;
                    float alpha = std::min(colour.a, 1.0f);
                    auto blend = [alpha](float src, std::uint8_t dstByte) {
                        return ToByte(src * alpha + (dstByte / 255.0f) * (1.0f - alpha));
                    };
                    dst[0] = blend(colour.r, dst[0]);
                    dst[1] = blend(colour.g, dst[1]);
                    dst[2] = blend(colour.b, dst[2]);
                    // Coverage adds up instead of being blended like a colour, so an opaque target
                    // stays at 255.
                    dst[3] = ToByte(alpha + (dst[3] / 255.0f) * (1.0f - alpha));
                    // Mostly transparent pixels leave the depth alone so that what lies behind still shows.
                    if (alpha >= 0.5f) _depth[index] = z;
                }
            }
        }
    }
}

} // namespace Engine
