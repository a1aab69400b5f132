#include "engine/render/Screen.h"

#include <stdexcept>

namespace Engine {
namespace {
constexpr int DefaultWidth = 1280;
constexpr int DefaultHeight = 720;
int g_width = DefaultWidth;
int g_height = DefaultHeight;
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Screen size must be positive");
    g_width = width;
    g_height = height;
}

void Screen::Reset() {
    g_width = DefaultWidth;
    g_height = DefaultHeight;
}

} // namespace Engine
