#pragma once
// What one frame draws, per camera, built by the render system and read by a backend.
//
// Commands point at the components and assets they come from (valid for the frame only):
// a backend draws meshes from `mesh`, and reads sprites, texts, particles and trails from
// `renderer`, down-cast by `kind`. Per camera the opaque range is sorted by queue, shader,
// material and mesh so that equal draws sit together for instancing; the transparent range
// (everything that is not an opaque mesh) by queue, sorting order, then back to front.
// Blob shadows are listed apart: they are drawn together between the two ranges.
// The lists keep their storage from frame to frame.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {

class Material;
class MaterialPropertyBlock;
class Mesh;
class Renderer;

enum class DrawKind : std::uint8_t { Mesh, Sprite, Text, Particles, Trail, VisualEffect };

struct DrawCommand {
    DrawKind kind = DrawKind::Mesh;
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    const MaterialPropertyBlock* propertyBlock = nullptr; // null without an override
    Matrix4x4 world = Matrix4x4::identity;
    Color color = Color::white; // vertex tint: sprite and text colour, white for meshes
    int renderQueue = 2000;
    int sortingOrder = 0;
    float viewDepth = 0; // along the camera's forward axis, to the centre of the bounds
};

// A soft disc flat on a horizontal plane: its centre on the plane and its two half axes
// there, as (x, z).
struct BlobShadowDraw {
    Vector3 centre;
    Vector2 across, along;
    float opacity = 0.5f;
    float softness = 0.5f;
};

// A camera as the draw walk sees it.
struct RenderView {
    const Camera* camera = nullptr;
    Matrix4x4 view = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
    Matrix4x4 viewProjection = Matrix4x4::identity;
    Vector3 position;
    Vector3 forward{0, 0, 1};
    unsigned cullingMask = ~0u;
    // Viewport in pixels from the bottom left.
    int x = 0, y = 0, width = 0, height = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
};

struct CameraPass {
    RenderView view;
    std::size_t opaqueBegin = 0, opaqueEnd = 0;
    std::size_t transparentBegin = 0, transparentEnd = 0;
    std::size_t blobShadowBegin = 0, blobShadowEnd = 0;
};

class DrawList {
public:
    const std::vector<CameraPass>& passes() const { return m_Passes; }
    const std::vector<DrawCommand>& commands() const { return m_Commands; }
    std::span<const DrawCommand> Opaque(const CameraPass& pass) const;
    std::span<const DrawCommand> Transparent(const CameraPass& pass) const;
    std::span<const BlobShadowDraw> BlobShadows(const CameraPass& pass) const;
    // Screen size the list was built for.
    int screenWidth() const { return m_ScreenWidth; }
    int screenHeight() const { return m_ScreenHeight; }

    // Renderers call this from CollectDraws.
    void Add(const DrawCommand& command) { m_Commands.push_back(command); }
    void AddBlobShadow(const BlobShadowDraw& blob) { m_BlobShadows.push_back(blob); }

    // The render system's side.
    void Clear(int screenWidth, int screenHeight);
    void BeginPass(const RenderView& view);
    void EndPass();

private:
    std::vector<CameraPass> m_Passes;
    std::vector<DrawCommand> m_Commands;
    std::vector<BlobShadowDraw> m_BlobShadows;
    std::size_t m_PassBegin = 0;
    std::size_t m_PassBlobBegin = 0;
    int m_ScreenWidth = 0;
    int m_ScreenHeight = 0;
};

} // namespace engine
