/*
 * Stores RGBA8 images, reads them with wrapping and filtering, and builds procedural ones. A
 * deferred image holds just its generator in m_Make until the first read or in-range write runs it
 * through Materialize(); SetPixels and Fill replace the whole image, so they drop the generator
 * instead. Writes leave the revision alone, so a caller finishes a batch of them with Apply() for
 * a backend to upload the image again.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/Gradient.h"

namespace engine {

namespace {
int WrapCoordinate(int c, int size, TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp:
        return std::clamp(c, 0, size - 1);
    // Every second copy runs backwards. With size 4 the period is 8: c = -1 becomes 7 and then 0,
    // and c = 4 becomes 3.
    case TextureWrapMode::Mirror: {
        const int period = size * 2;
        int m = c % period;
        if (m < 0) m += period;
        return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::Repeat:
    default: {
        // The remainder takes the sign of c: -1 with size 4 stays -1 and needs the size added to
        // land on 3.
        int m = c % size;
        return m < 0 ? m + size : m;
    }
    }
}
} // namespace

Texture::Texture(int width, int height, std::string name)
    : m_Width(std::max(width, 1)), m_Height(std::max(height, 1)), m_Name(std::move(name)),
      m_Pixels(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height)) {}

void Texture::MakePixels() const {
    // Moved out first: a generator that reads this texture must not recurse.
    const std::function<Color32(int, int)> make = std::move(m_Make);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    m_Make = nullptr;
    m_Pixels.assign(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height), Color32{});
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
            m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) +
                     static_cast<std::size_t>(x)] = make(x, y);
}

Color32 Texture::GetPixel(int x, int y) const {
    Materialize();
    x = WrapCoordinate(x, m_Width, m_WrapMode);
    y = WrapCoordinate(y, m_Height, m_WrapMode);
    return m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)];
}

Color Texture::GetPixelBilinear(float u, float v) const {
    // Subtracting half a pixel puts pixel centres on whole numbers: at width 4, u = 0.5 gives 1.5,
    // an even blend of columns 1 and 2.
    const float fx = u * static_cast<float>(m_Width) - 0.5f;
    const float fy = v * static_cast<float>(m_Height) - 0.5f;
    if (m_FilterMode == FilterMode::Point)
        return GetPixel(static_cast<int>(std::floor(fx + 0.5f)), static_cast<int>(std::floor(fy + 0.5f)));
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    // Neighbours may lie outside the image; GetPixel wraps them, so under Repeat the left edge
    // blends with the last column.
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    // A pending generator has to run first, or it would later overwrite this pixel.
    Materialize();
    m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)] = color;
}

bool Texture::SetPixels(const std::vector<Color32>& pixels) {
    // Tested before anything changes, so a rejected call keeps a pending generator.
    if (pixels.size() != static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height)) return false;
    m_Make = nullptr;
    m_Pixels = pixels;
    return true;
}

void Texture::Fill(Color32 color) {
    m_Make = nullptr;
    m_Pixels.assign(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height), color);
}

std::shared_ptr<Texture> Texture::Solid(Color32 color, int size, std::string name) {
    auto t = std::make_shared<Texture>(size, size, std::move(name));
    t->Fill(color);
    return t;
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, Color32 a, Color32 b, std::string name) {
    // Cells are whole pixels: size 8 with 4 cells gives 2-pixel squares, but size 10 with 4 also
    // gives 2, hence 5 squares a row.
    const int cell = std::max(1, std::max(size, 1) / std::max(cells, 1));
    return Deferred(
        size, size, [cell, a, b](int x, int y) { return ((x / cell + y / cell) % 2 == 0) ? a : b; },
        std::move(name));
}

std::shared_ptr<Texture> Texture::Generate(int width, int height, const std::function<Color32(int, int)>& pixel,
                                           std::string name) {
    auto t = std::make_shared<Texture>(width, height, std::move(name));
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) t->SetPixel(x, y, pixel(x, y));
    return t;
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height, std::function<Color32(int, int)> pixel,
                                           std::string name) {
    // Built at 1x1 so the constructor allocates one pixel; MakePixels allocates the real size set
    // below.
    auto t = std::make_shared<Texture>(0, 0, std::move(name));
    t->m_Width = std::max(width, 1);
    t->m_Height = std::max(height, 1);
    t->m_Make = std::move(pixel);
    return t;
}

std::shared_ptr<Texture> Texture::FromGradient(const Gradient& gradient, int width, int height, std::string name) {
    const int w = std::max(width, 1);
    auto t = Deferred(
        w, height,
        [gradient, w](int x, int) {
            // Dividing by w - 1 puts the last column exactly at 1; a single column would divide by
            // zero, so it takes 0.
            const float u = w == 1 ? 0.0f : static_cast<float>(x) / static_cast<float>(w - 1);
            return Color32(gradient.Evaluate(u));
        },
        std::move(name));
    t->SetWrapMode(TextureWrapMode::Clamp);
    return t;
}

std::shared_ptr<Texture> Texture::SoftCircle(int size, float softness, std::string name) {
    const float s = std::clamp(softness, 0.0f, 1.0f);
    const float half = static_cast<float>(std::max(size, 1)) * 0.5f;
    auto t = Deferred(
        size, size,
        [s, half](int x, int y) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            // With softness 0.5, r = 0.75 gives 0.25 / 0.5 = 0.5. Zero softness skips the division
            // and leaves a hard edge.
            float alpha = r >= 1.0f ? 0.0f : (s <= 0.0f ? 1.0f : Mathf::Clamp01((1.0f - r) / s));
            alpha = alpha * alpha * (3.0f - 2.0f * alpha); // smooth rim
            return Color32(Color(1, 1, 1, alpha));
        },
        std::move(name));
    t->SetWrapMode(TextureWrapMode::Clamp);
    return t;
}

// Callers share this one object, so a write to it shows wherever it is used.
const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> t = Solid(Color32(255, 255, 255, 255), 1, "white");
    return t;
}

const std::shared_ptr<Texture>& Texture::black() {
    static const std::shared_ptr<Texture> t = Solid(Color32(0, 0, 0, 255), 1, "black");
    return t;
}

} // namespace engine
