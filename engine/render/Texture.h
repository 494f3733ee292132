#pragma once
// An RGBA8 image in memory. Row 0 is the bottom row, so pixel (x, y) sits at uv
// ((x + 0.5) / width, (y + 0.5) / height). A backend uploads it again when revision() moves on.
// A deferred texture makes its pixels the first time they are read or written, so a run that
// never draws (headless) never pays for them. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/render/AssetId.h"

namespace engine {

class Gradient;

enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear, Trilinear };

class Texture {
public:
    // A transparent black image; sizes below 1 become 1.
    Texture(int width, int height, std::string name = {});

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    TextureWrapMode wrapMode() const { return m_WrapMode; }
    void SetWrapMode(TextureWrapMode mode) { m_WrapMode = mode; }
    FilterMode filterMode() const { return m_FilterMode; }
    void SetFilterMode(FilterMode mode) { m_FilterMode = mode; }
    bool mipmaps() const { return m_Mipmaps; }
    void SetMipmaps(bool mipmaps) { m_Mipmaps = mipmaps; }

    // Coordinates outside the image follow the wrap mode.
    Color32 GetPixel(int x, int y) const;
    // Filtered read at uv in [0, 1] (wrap mode applies outside), as the filter mode says.
    Color GetPixelBilinear(float u, float v) const;
    // Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, Color32 color);
    // Must hold width * height pixels, else nothing changes and false is returned.
    bool SetPixels(const std::vector<Color32>& pixels);
    void Fill(Color32 color);
    const std::vector<Color32>& pixels() const {
        Materialize();
        return m_Pixels;
    }
    // Whether the pixels exist yet.
    bool materialized() const { return !m_Make; }

    // Marks the pixels as changed for the backend.
    void Apply() { ++m_Revision; }
    std::uint32_t revision() const { return m_Revision; }
    // Unique to this texture object, copies included.
    std::uint64_t assetId() const { return m_Id.value(); }

    // Procedural helpers for content without image files.
    static std::shared_ptr<Texture> Solid(Color32 color, int size = 1, std::string name = {});
    static std::shared_ptr<Texture> Checker(int size, int cells, Color32 a, Color32 b, std::string name = {});
    // `pixel(x, y)` gives each pixel.
    static std::shared_ptr<Texture> Generate(int width, int height, const std::function<Color32(int, int)>& pixel,
                                             std::string name = {});
    // As Generate, but `pixel` runs when the pixels are first needed: it must own what it uses.
    static std::shared_ptr<Texture> Deferred(int width, int height, std::function<Color32(int, int)> pixel,
                                             std::string name = {});
    // The gradient from left (t = 0) to right (t = 1), the same on every row.
    static std::shared_ptr<Texture> FromGradient(const Gradient& gradient, int width, int height = 1,
                                                 std::string name = {});
    // A white disc whose alpha falls off over the outer `softness` fraction of its radius: the
    // usual particle dot.
    static std::shared_ptr<Texture> SoftCircle(int size, float softness, std::string name = {});

    // Shared 1x1 defaults the backend binds for a missing texture.
    static const std::shared_ptr<Texture>& white();
    static const std::shared_ptr<Texture>& black();

private:
    void Materialize() const {
        if (m_Make) MakePixels();
    }
    void MakePixels() const;

    int m_Width;
    int m_Height;
    std::string m_Name;
    TextureWrapMode m_WrapMode = TextureWrapMode::Repeat;
    FilterMode m_FilterMode = FilterMode::Bilinear;
    bool m_Mipmaps = false;
    mutable std::vector<Color32> m_Pixels;
    mutable std::function<Color32(int, int)> m_Make;
    std::uint32_t m_Revision = 1;
    AssetId m_Id;
};

} // namespace engine
