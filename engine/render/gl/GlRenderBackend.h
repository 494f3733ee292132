#pragma once
// The OpenGL 3.3 core backend. Needs a current context (a window's or an off-screen one)
// when created and whenever it renders; it draws into the framebuffer set as its target.
//
// Per camera pass: clear (sky gradient, solid colour, depth only, or nothing), opaque meshes
// batched by mesh, submesh, material and texture into instanced draws, every blob shadow in
// one more (depth-tested, not writing depth), then the transparent range in its sorted order.
// Transparent draws (small meshes transformed here, sprites, text, particles, trails) and,
// after the last camera, the UI canvases are streamed as triangles;
// a draw joins an earlier batch of the same blend and texture (untextured ones fit any) when
// nothing drawn between them overlaps it on screen, so the picture is the one in-order drawing
// gives, in a few calls.
//
// Materials: _BaseColor tints, _BaseMap textures with _BaseMap_ST tiling, and the property
// block of a draw overrides each of them. Shaders whose name says "Unlit", "Particle",
// "Sprite", "Text" or "UI" are not lit; a material float _Blend of 1 (or a shader name with
// "Additive") adds instead of alpha-blending. Lit surfaces get one directional light,
// ambient and fog into the sky (RenderSettings).
//
// Shader sources keep to what GLSL 330 and GLSL ES 300 share; only the version line differs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderStats.h"

namespace engine::gl {

class GlyphAtlas;

using FrameStats = FrameRenderStats;

inline constexpr const char* kDesktopShaderVersion = "#version 330 core";
inline constexpr const char* kWebShaderVersion = "#version 300 es";

class GlRenderBackend final : public RenderBackend {
public:
    // Compiles and links every program under the given version line with the current
    // context, and throws them away: how tests hold the sources to the shared subset.
    static bool CompileShaders(const char* versionLine, std::string& error);

    // Builds the shaders with the current context; null with `error` set when that fails.
    // Without a font (empty path or a bad file) text is not drawn and the reason is logged.
    // WebGL 2 takes the same shaders under kWebShaderVersion.
    static std::unique_ptr<GlRenderBackend> Create(const std::string& fontPath, std::string& error,
                                                   const char* shaderVersion = kDesktopShaderVersion);
    ~GlRenderBackend() override;

    std::string_view name() const override { return "gl"; }
    bool needsDrawList() const override { return true; }
    void Render(const DrawList& list) override;
    int drawableWidth() const override { return m_TargetWidth; }
    int drawableHeight() const override { return m_TargetHeight; }

    // Where frames go: a framebuffer object, or 0 for the window's.
    void SetTarget(unsigned framebuffer, int width, int height);

    // Counts of the last rendered frame; also recorded in RenderStats.
    const FrameStats& lastFrame() const { return m_Last; }

    // The target's pixels as RGBA rows from the bottom up; false when nothing was rendered.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

    struct Impl;

private:
    GlRenderBackend();
    std::unique_ptr<Impl> m_Impl;
    unsigned m_Target = 0;
    int m_TargetWidth = 0;
    int m_TargetHeight = 0;
    FrameStats m_Last;
};

} // namespace engine::gl
