/*
 * Turns a finished draw list into OpenGL calls: shader setup, cached GPU copies of meshes and
 * textures, camera passes, then UI canvases on top. Opaque meshes go straight out as instanced
 * runs, while transparent things and UI are first gathered as pieces, merged into batches and then
 * drawn. The vectors, pass values and frame counter in Impl are shared scratch state, so the order
 * matters: BeginPass before a pass's draws, StreamBegin or MeshBegin before adding geometry,
 * DrawPieces to finish. Setup, drawing and destruction need the same GL context current.
 */
#include "engine/render/gl/GlRenderBackend.h"

// Has to come before the GL header, which declares its functions as callable prototypes only when
// this macro is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VisualEffect.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::gl {

namespace {

// ---- Shaders ------------------------------------------------------------------------------

constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aBaseColor;
layout(location = 9) in vec4 aBaseMapST;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv * aBaseMapST.xy + aBaseMapST.zw;
    vColor = aColor * aBaseColor;
    gl_Position = uViewProjection * world;
}
)";

// Shared by the lit fragment shader and the sky: the gradient behind the scene.
constexpr const char* kSkyFunction = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyParams; // horizon height fraction, viewport y, viewport height
vec3 SkyAt(float fragY) {
    float f = clamp((fragY - uSkyParams.y) / max(uSkyParams.z, 1.0), 0.0, 1.0);
    float t = clamp((f - uSkyParams.x) / max(1.0 - uSkyParams.x, 0.001), 0.0, 1.0);
    return mix(uSkyHorizon, uSkyTop, t * t * (3.0 - 2.0 * t));
}
)";

// Shared by the lit and the streamed fragment shaders: one light, ambient and fog into the sky.
constexpr const char* kShadeFunction = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFog; // start, end, on
vec3 ShadeLit(vec3 albedo, vec3 normal, vec3 world) {
    float diffuse = max(dot(normalize(normal), uToLight), 0.0);
    vec3 rgb = albedo * (uAmbient + uLightColor * diffuse);
    if (uFog.z > 0.5) {
        float d = length(world - uCameraPosition);
        float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        rgb = mix(rgb, SkyAt(gl_FragCoord.y), f);
    }
    return rgb;
}
)";

// Compiled behind kSkyFunction and kShadeFunction, which supply SkyAt and ShadeLit. Alpha is
// texture alpha times vertex and instance alpha and is not touched by light or fog; with uLit at 0
// the fog is skipped too, since it lives inside ShadeLit.
constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uLit;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 rgb = uLit == 1 ? ShadeLit(base.rgb, vNormal, vWorld) : base.rgb;
    fragColor = vec4(rgb, base.a);
}
)";

// Streamed triangles are in world (or canvas) space already. Each vertex says whether it is
// lit, textured and whether its back faces are dropped, so transparent meshes, text, sprites
// and UI can share one draw where their order allows.
constexpr const char* kStreamVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aNormal;
layout(location = 4) in vec3 aFlags; // lit, textured, back faces culled
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec3 vFlags;
void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    vUv = aUv;
    vColor = aColor;
    vFlags = aFlags;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Back faces are discarded here instead of by GL culling, because one draw can mix vertices that
// want culling with vertices that are seen from both sides. The flags are flat, so a triangle uses
// one vertex's values, and the three vertices must agree on them.
constexpr const char* kStreamFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in vec3 vFlags;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    if (vFlags.z > 0.5 && !gl_FrontFacing) discard;
    vec4 base = (vFlags.y > 0.5 ? texture(uTexture, vUv) : vec4(1.0)) * vColor;
    vec3 rgb = vFlags.x > 0.5 ? ShadeLit(base.rgb, vNormal, vWorld) : base.rgb;
    fragColor = vec4(rgb, base.a);
}
)";

// Blob shadows: one quad per instance, faded out radially. The corners come from a vertex
// buffer rather than the vertex id, so one attribute stays per vertex, as some instancing
// implementations want.
constexpr const char* kBlobVertex = R"(
layout(location = 0) in vec4 aCentre; // xyz, opacity
layout(location = 1) in vec4 aAxes;   // half axes on the ground: across (x, z), along (x, z)
layout(location = 2) in float aSoftness;
layout(location = 3) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec3 vWorld;
flat out vec2 vLook; // opacity, softness
void main() {
    vec2 c = aCorner;
    vec2 ground = aCentre.xz + aAxes.xy * c.x + aAxes.zw * c.y;
    vLocal = c;
    vWorld = vec3(ground.x, aCentre.y, ground.y);
    vLook = vec2(aCentre.w, max(aSoftness, 0.01));
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// With opacity 0.6 and softness 0.5 the shadow keeps 0.6 up to radius 0.5, falls to 0.3 at radius
// 0.75 and reaches 0 at radius 1. The quad's corners lie at radius 1.41, so they are discarded and
// the quad shows as an ellipse.
constexpr const char* kBlobFragment = R"(
in vec2 vLocal;
in vec3 vWorld;
flat in vec2 vLook;
uniform vec3 uCameraPosition;
uniform vec3 uFog; // start, end, on
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = vLook.x * (1.0 - smoothstep(1.0 - vLook.y, 1.0, r));
    // Shadows thin out with the fog like the ground they lie on.
    if (uFog.z > 0.5) {
        float d = length(vWorld - uCameraPosition);
        a *= 1.0 - clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    }
    if (a <= 0.0) discard;
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Builds one triangle larger than the screen from the vertex number: 0 gives (-1, -1), 1 gives (3,
// -1) and 2 gives (-1, 3). The part inside -1 to 1 covers the viewport, so no vertex buffer is
// needed.
constexpr const char* kSkyVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Uses the same SkyAt as the fog in ShadeLit, so a fully fogged surface takes exactly the colour
// of the sky on its pixel row and its outline disappears.
constexpr const char* kSkyFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(SkyAt(gl_FragCoord.y), 1.0); }
)";

// Returns 0 on failure, with the compiler's log in `error` and the shader object already deleted.
// On success `error` is left as it was, so callers go by the returned name and not by the text.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled so that the message is a valid string even when the driver writes no log. A
        // longer log is cut to fit, terminator included.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Joins a vertex and a fragment source into a program, or returns 0 with `error` filled in and
// nothing left behind in GL. The caller owns the returned program.
GLuint Link(const std::string& vertex, const std::string& fragment, const char* version, std::string& error) {
    // The version line has to be the first thing in a shader source, so it is put in front here
    // and the source strings carry none. The precision line follows because GLSL ES gives fragment
    // shaders no default float precision.
    const std::string header = std::string(version) + "\nprecision highp float;\n";
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, error);
    if (!fs) {
        // The vertex shader is not attached to a program yet, so nothing else would free it on
        // this path.
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it: GL keeps it as long as the program holds it. From
    // here on, deleting the program is enough to release the three objects.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// ---- Material reading ---------------------------------------------------------------------

enum class Blend : std::uint8_t { Opaque, Alpha, Additive };

// A case-sensitive substring test, so the word may stand anywhere in the shader's name.
bool NameHas(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

// Lighting is decided by the shader's name alone. A material without a shader gives an empty name,
// which matches none of the words and therefore counts as lit.
bool IsLit(const Material& m) {
    const std::string_view n = m.shader() ? std::string_view(m.shader()->name()) : std::string_view();
    return !(NameHas(n, "Unlit") || NameHas(n, "Particle") || NameHas(n, "Sprite") || NameHas(n, "Text") ||
             NameHas(n, "UI"));
}

// Chooses between the two blended modes; Opaque is not a possible result, as DrawOpaque passes
// that itself. A `_Blend` value of exactly 1 or a shader name containing \"Additive\" gives
// additive blending, anything else alpha blending. Property blocks are not consulted, so a
// per-draw override of `_Blend` has no effect.
Blend BlendOf(const Material& m) {
    static const int kBlend = Shader::PropertyToID("_Blend");
    const std::string_view n = m.shader() ? std::string_view(m.shader()->name()) : std::string_view();
    if (NameHas(n, "Additive") || m.values().GetFloat(kBlend) == 1.0f) return Blend::Additive;
    return Blend::Alpha;
}

// The look of a draw after material and property block are combined. A null texture is a valid
// result that callers settle themselves: TextureFor turns it into white, the billboard particles
// replace it with the soft dot.
struct Surface {
    Color color = Color::white;
    // Scale in x and y, offset in z and w; this default leaves uvs unchanged.
    Vector4 st{1, 1, 0, 0};
    const Texture* texture = nullptr;
};

// Starts from white, identity uvs and no texture, lets the material overwrite what it has, then
// lets the block overwrite that. A block that sets just a colour thus keeps the material's texture
// and tiling. Either argument may be null. The texture comes back as a raw pointer, so its owner
// has to outlive the use of the result.
Surface SurfaceOf(const Material* material, const MaterialPropertyBlock* block) {
    Surface s;
    const int colorId = ShaderIds::BaseColor(), mapId = ShaderIds::BaseMap(), stId = ShaderIds::BaseMapST();
    if (material) {
        const ShaderProperties& v = material->values();
        if (v.Has(colorId)) s.color = v.GetColor(colorId, Color::white);
        if (v.Has(stId)) s.st = v.GetVector(stId, s.st);
        if (auto t = v.GetTexture(mapId)) s.texture = t.get();
    }
    if (block) {
        const ShaderProperties& v = block->values();
        if (v.Has(colorId)) s.color = v.GetColor(colorId, s.color);
        if (v.Has(stId)) s.st = v.GetVector(stId, s.st);
        if (auto t = v.GetTexture(mapId)) s.texture = t.get();
    }
    return s;
}

// A text's outline: _OutlineWidth and _OutlineColor of its material, the draw's property
// block overriding them. A width without a colour draws black.
struct Outline {
    // Zero means no outline; AddText and AddUiText then skip the outline pass.
    float width = 0;
    Color color = Color::black;
};

// Visits the material first and the block second, so the block's value is the one that stays.
// Width and colour are looked up separately: a block may change one and keep the material's other.
Outline OutlineOf(const Material* material, const MaterialPropertyBlock* block) {
    static const int widthId = Shader::PropertyToID("_OutlineWidth");
    static const int colorId = Shader::PropertyToID("_OutlineColor");
    Outline o;
    for (const ShaderProperties* v :
         {material ? &material->values() : nullptr, block ? &block->values() : nullptr}) {
        if (!v) continue;
        if (v->Has(widthId)) o.width = v->GetFloat(widthId);
        if (v->Has(colorId)) o.color = v->GetColor(colorId, o.color);
    }
    return o;
}

// How far the outline copies of the glyphs sit from the face, in baked atlas pixels per unit
// of outline width: the labels' 0.2 makes a rim a twelfth of the font size. Capped so a wild
// width cannot smear the text.
constexpr float kOutlineBakedPixels = 20.0f;
constexpr float kMaxOutlineBakedPixels = 10.0f;

// Small transparent meshes (panels, signs, debris) are cheaper to transform on the CPU and
// stream than to draw on their own; big ones keep their instanced draw.
constexpr std::size_t kMaxStreamedIndices = 1024;
// Counts mesh indices times living particles. A 36-index cube is streamed up to 166 particles
// (5976 indices); with 167 (6012) the system switches to one instanced draw.
constexpr std::size_t kMaxStreamedParticleIndices = 6000;

// Fifteen tightly packed floats, 60 bytes. The attribute pointers set in Init and the brace lists
// in Triangle and StreamMeshTriangles depend on this order, so a new or moved field has to be
// changed in those places together.
struct StreamVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float nx, ny, nz;
    float lit, textured, cull;
};

// Read by the lit vertex shader as six vec4 attributes at locations 4 to 9: four matrix columns,
// then colour, then uv scale and offset. MeshFor computes the offsets as multiples of four floats,
// so a field of another size would shift what follows it.
struct Instance {
    float model[16];
    float color[4];
    float st[4];
};

// Advanced once per shadow. Init describes these fields to GL by offset and stride, and
// DrawBlobShadows fills them in declaration order.
struct BlobInstance {
    float centre[4]; // xyz, opacity
    float axes[4];
    float softness;
};

Color32 ToBytes(const Color& c) {
    return Color32(c);
}

// The outline's colour, faded with the face so that a fading label fades as one.
Color32 OutlineBytes(const Outline& outline, Color32 face) {
    Color32 k = ToBytes(outline.color);
    // Multiplies two byte alphas with rounding: an opaque outline (255) behind a face at 128 gives
    // (32640 + 127) / 255 = 128. The int casts keep the product out of byte range.
    k.a = static_cast<std::uint8_t>((static_cast<int>(k.a) * static_cast<int>(face.a) + 127) / 255);
    return k;
}

// Converts an outline width to the units of the text: width 0.2 is 4 baked pixels, and at a scale
// of 0.5 the copies are shifted by 2.
float OutlineOffset(const Outline& outline, float scale) {
    return std::min(outline.width * kOutlineBakedPixels, kMaxOutlineBakedPixels) * scale;
}

// Where a ray from `centre` at `degrees` leaves the rectangle (centre inside or on its edge).
Vector2 RayToRectEdge(const Rect& r, Vector2 centre, float degrees) {
    // Each side the ray heads towards gives a distance, and the nearest one is where it leaves. In
    // a 100 by 50 rectangle at the origin with the centre at (50, 25), 0 degrees gives t = 50 and
    // the point (100, 25), while 90 degrees gives t = 25 and (50, 50).
    const float rad = degrees * Mathf::Deg2Rad;
    const float dx = PortableMath::Cos(rad), dy = PortableMath::Sin(rad);
    float t = 1e9f;
    // The small thresholds leave out sides the ray runs parallel to, which would otherwise divide
    // by nearly zero.
    if (dx > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.xMin() - centre.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.yMin() - centre.y) / dy);
    // No side gave a usable distance, so the result falls back to the centre itself.
    if (t > 1e8f) t = 0;
    return {centre.x + dx * t, centre.y + dy * t};
}

} // namespace

// ---- Backend state ------------------------------------------------------------------------

struct GlRenderBackend::Impl {
    // The GPU copy of one mesh, found by asset id. `revision` is the mesh revision it was uploaded
    // from, and `lastUsed` the frame number that Evict compares.
    struct MeshEntry {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint32_t revision = 0;
        std::vector<std::pair<std::size_t, GLsizei>> subMeshes; // byte offset, index count
        long long lastUsed = 0;
    };
    // The GPU copy of one texture; `id` 0 marks an entry that was just created by the map lookup
    // and has no GL texture yet.
    struct TextureEntry {
        GLuint id = 0;
        std::uint32_t revision = 0;
        long long lastUsed = 0;
    };
    // What a streamed draw needs besides its matrix and vertices. Here the texture is a real GL
    // name, plain white included, unlike PieceKey, where 0 stands for untextured.
    struct StreamState {
        GLuint texture = 0;
        Blend blend = Blend::Alpha;
        bool depthTest = true;
        bool operator==(const StreamState&) const = default;
    };

    GLuint litProgram = 0, streamProgram = 0, skyProgram = 0, blobProgram = 0;
    // Stays -1 for a uniform the driver has optimised away; GL silently ignores writes to location
    // -1, so the draw code sets them without checking.
    GLint litViewProjection = -1, litTexture = -1, litLit = -1, litToLight = -1, litLightColor = -1,
          litAmbient = -1, litCamera = -1, litFog = -1, litSkyTop = -1, litSkyHorizon = -1, litSkyParams = -1;
    GLint streamViewProjection = -1, streamTexture = -1, streamToLight = -1, streamLightColor = -1,
          streamAmbient = -1, streamCamera = -1, streamFog = -1, streamSkyTop = -1, streamSkyHorizon = -1,
          streamSkyParams = -1;
    GLint skySkyTop = -1, skySkyHorizon = -1, skySkyParams = -1;
    GLint blobViewProjection = -1, blobCamera = -1, blobFog = -1;
    GLuint blobVao = 0, blobBuffer = 0, blobCorners = 0;
    std::vector<BlobInstance> blobInstances;
    // Shared by the vertex arrays of the cached meshes, which remember its name. It may be
    // refilled at will but not deleted or replaced while such a mesh is cached.
    GLuint instanceBuffer = 0;
    GLuint streamVao = 0, streamBuffer = 0;
    // Bound for the sky triangle, which has no attributes: core profile GL refuses to draw without
    // a vertex array bound.
    GLuint emptyVao = 0;

    std::unordered_map<std::uint64_t, MeshEntry> meshes;
    std::unordered_map<std::uint64_t, TextureEntry> textures;
    // Null when there is no usable font; AddText and DrawCanvases test for that and leave text
    // out.
    std::unique_ptr<GlyphAtlas> atlas;
    std::shared_ptr<Texture> particleDot;

    // Transparent draws and UI are gathered as pieces first, one per command or graphic, then
    // drawn as batches: a piece joins an earlier batch of equal state when nothing drawn
    // between them overlaps it on screen, so the blended result is the same as in order.
    struct PieceKey {
        const Mesh* mesh = nullptr; // null: streamed triangles
        int subMesh = 0;
        GLuint texture = 0;
        Blend blend = Blend::Alpha;
        bool lit = false;
        bool depthTest = true;
        // Part of the comparison, so pieces seen through different matrices do not share a batch.
        std::size_t matrix = 0; // into pieceMatrices
        bool operator==(const PieceKey&) const = default;
    };
    struct ScreenBox {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // normalised device coordinates
        // Strict comparisons: boxes that merely touch along an edge do not count as overlapping.
        bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    struct Piece {
        PieceKey key;
        std::size_t begin = 0, end = 0; // into stream (vertices) or instances
        ScreenBox box;
        // A link by index and not by pointer, since `pieces` may reallocate while more are added.
        // -1 ends the chain.
        int next = -1; // the batch's next piece
    };
    // A run of pieces that become one draw, as a linked list from `first` to `last` in the order
    // they were added. The box encloses the boxes of its pieces.
    struct Batch {
        PieceKey key;
        ScreenBox box;
        int first = 0, last = 0;
    };

    // Used in two ways: DrawOpaque fills it for one run at a time, and between BeginPieces and
    // DrawPieces it holds the instances that the mesh pieces refer to by index. The two uses must
    // not overlap.
    std::vector<Instance> instances;
    std::vector<StreamVertex> stream;
    std::vector<Piece> pieces;
    std::vector<Batch> batches;
    std::vector<Matrix4x4> pieceMatrices;
    bool pieceOpen = false;
    float streamTextured = 1;              // the open streamed piece's flag
    const RenderView* pieceView = nullptr; // the camera pass being drawn, null for UI
    std::vector<Instance> batchInstances;
    std::vector<StreamVertex> batchVertices;
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;

    // Raised once per Render. It stamps cache entries for Evict, and ReadPixels takes 0 to mean
    // that nothing was drawn yet.
    long long frame = 0;
    FrameStats stats;
    // The current pass, as the lit shader needs it.
    int passY = 0, passHeight = 1;
    // The colours of the current pass, set by BeginPass and sent to whichever program is in use by
    // SetSky.
    Color skyTop, skyHorizon;

    ~Impl();
    bool Init(const char* shaderVersion, std::string& error);
    static bool LinkAll(const char* version, GLuint (&programs)[4], std::string& error);
    GLuint TextureFor(const Texture* texture);
    MeshEntry* MeshFor(const Mesh& mesh);
    void Evict();

    void SetSky(GLint top, GLint horizon, GLint params) const;
    void BeginPass(const RenderView& view, int targetWidth, int targetHeight, float sx, float sy);
    void UseLit(const RenderView& view, bool lit);
    void DrawInstances(const std::vector<Instance>& list, const Mesh& mesh, int subMesh, GLuint texture,
                       bool lit, Blend blend, const RenderView& view);
    void DrawOpaque(std::span<const DrawCommand> commands, const RenderView& view);
    void DrawTransparent(std::span<const DrawCommand> commands, const RenderView& view);
    void DrawBlobShadows(std::span<const BlobShadowDraw> blobs, const RenderView& view);

    // Pieces and batches.
    void BeginPieces();
    std::size_t MatrixIndex(const Matrix4x4& viewProjection);
    void OpenPiece(const PieceKey& key);
    void ClosePiece();
    void StreamBegin(const StreamState& state, const Matrix4x4& viewProjection);
    void MeshBegin(const Mesh& mesh, int subMesh, GLuint texture, bool lit, Blend blend,
                   const Matrix4x4& viewProjection);
    void DrawPieces(const RenderView* view);
    bool StreamMesh(const DrawCommand& c, const RenderView& view);
    void StreamMeshTriangles(const Mesh& mesh, int subMesh, const Matrix4x4& world, const Color& tint,
                             const Vector4& st, bool lit);
    void DrawStream(const StreamState& state, const Matrix4x4& viewProjection,
                    const std::vector<StreamVertex>& vertices);
    void Quad(const Vector3 (&p)[4], const Vector4& uv, Color32 color);
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector2& ua, const Vector2& ub,
                  const Vector2& uc, Color32 color);
    void AddSprite(const DrawCommand& c, const RenderView& view);
    void AddText(const DrawCommand& c, const RenderView& view);
    void AddParticles(const DrawCommand& c, const RenderView& view);
    void AddVisualEffect(const DrawCommand& c, const RenderView& view);
    void AddTrail(const DrawCommand& c, const RenderView& view);
    void AddGlyphs(std::string_view text, const Matrix4x4& toWorld, float x, float baseline, float scale,
                   Color32 color);
    // The glyphs again in the outline colour, shifted eight ways around the face's place;
    // drawn first, so the face covers their middle.
    void AddGlyphOutline(std::string_view text, const Matrix4x4& toWorld, float x, float baseline,
                         float scale, float offset, Color32 color);

    void DrawCanvases(int screenWidth, int screenHeight);
    void AddImage(const Image& image, const Matrix4x4& toWorld);
    void AddUiText(const Text& text, const Matrix4x4& toWorld);
};

// Also runs after a failed Init. GL ignores the name 0 in its delete calls, so members that were
// not created need no test. The GL context must still be current here.
GlRenderBackend::Impl::~Impl() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures)
        glDeleteTextures(1, &t.id);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &streamBuffer);
    glDeleteVertexArrays(1, &streamVao);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteBuffers(1, &blobBuffer);
    glDeleteBuffers(1, &blobCorners);
    glDeleteVertexArrays(1, &blobVao);
    glDeleteProgram(blobProgram);
    glDeleteProgram(litProgram);
    glDeleteProgram(streamProgram);
    glDeleteProgram(skyProgram);
}

// Links lit, stream, sky and blob programs in that order and stops at the first failure. The array
// must come in zeroed, because a zero entry is what stops the chain and marks failure. Programs
// linked before the failure stay in the array for the caller to delete.
bool GlRenderBackend::Impl::LinkAll(const char* version, GLuint (&programs)[4], std::string& error) {
    // The sky function goes first because ShadeLit calls SkyAt, and GLSL needs a function declared
    // before its use.
    const std::string shading = std::string(kSkyFunction) + kShadeFunction;
    programs[0] = Link(kLitVertex, shading + kLitFragment, version, error);
    if (programs[0]) programs[1] = Link(kStreamVertex, shading + kStreamFragment, version, error);
    if (programs[1]) programs[2] = Link(kSkyVertex, std::string(kSkyFunction) + kSkyFragment, version, error);
    if (programs[2]) programs[3] = Link(kBlobVertex, kBlobFragment, version, error);
    return programs[3] != 0;
}

// Creates the GL objects that live as long as the backend. On false, `error` holds the reason and
// the destructor releases what was made up to then.
bool GlRenderBackend::Impl::Init(const char* shaderVersion, std::string& error) {
    GLuint programs[4] = {};
    const bool linked = LinkAll(shaderVersion, programs, error);
    // Stored before the check, so that after a partial failure the destructor still finds the
    // programs that did link.
    litProgram = programs[0];
    streamProgram = programs[1];
    skyProgram = programs[2];
    blobProgram = programs[3];
    if (!linked) return false;

    litViewProjection = glGetUniformLocation(litProgram, "uViewProjection");
    litTexture = glGetUniformLocation(litProgram, "uTexture");
    litLit = glGetUniformLocation(litProgram, "uLit");
    litToLight = glGetUniformLocation(litProgram, "uToLight");
    litLightColor = glGetUniformLocation(litProgram, "uLightColor");
    litAmbient = glGetUniformLocation(litProgram, "uAmbient");
    litCamera = glGetUniformLocation(litProgram, "uCameraPosition");
    litFog = glGetUniformLocation(litProgram, "uFog");
    litSkyTop = glGetUniformLocation(litProgram, "uSkyTop");
    litSkyHorizon = glGetUniformLocation(litProgram, "uSkyHorizon");
    litSkyParams = glGetUniformLocation(litProgram, "uSkyParams");
    streamViewProjection = glGetUniformLocation(streamProgram, "uViewProjection");
    streamTexture = glGetUniformLocation(streamProgram, "uTexture");
    streamToLight = glGetUniformLocation(streamProgram, "uToLight");
    streamLightColor = glGetUniformLocation(streamProgram, "uLightColor");
    streamAmbient = glGetUniformLocation(streamProgram, "uAmbient");
    streamCamera = glGetUniformLocation(streamProgram, "uCameraPosition");
    streamFog = glGetUniformLocation(streamProgram, "uFog");
    streamSkyTop = glGetUniformLocation(streamProgram, "uSkyTop");
    streamSkyHorizon = glGetUniformLocation(streamProgram, "uSkyHorizon");
    streamSkyParams = glGetUniformLocation(streamProgram, "uSkyParams");
    skySkyTop = glGetUniformLocation(skyProgram, "uSkyTop");
    skySkyHorizon = glGetUniformLocation(skyProgram, "uSkyHorizon");
    skySkyParams = glGetUniformLocation(skyProgram, "uSkyParams");
    blobViewProjection = glGetUniformLocation(blobProgram, "uViewProjection");
    blobCamera = glGetUniformLocation(blobProgram, "uCameraPosition");
    blobFog = glGetUniformLocation(blobProgram, "uFog");

    // Needs to exist before the first MeshFor, which ties it into the mesh's vertex array. Its
    // contents come later, with each instanced draw.
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &streamBuffer);
    glGenVertexArrays(1, &streamVao);
    glBindVertexArray(streamVao);
    // A vertex array records the buffer bound at the moment of each glVertexAttribPointer call, so
    // the buffer is bound first. DrawStream later refills the same buffer name, which keeps this
    // layout valid.
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          reinterpret_cast<const void*>(offsetof(StreamVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          reinterpret_cast<const void*>(offsetof(StreamVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          reinterpret_cast<const void*>(offsetof(StreamVertex, nx)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex),
                          reinterpret_cast<const void*>(offsetof(StreamVertex, lit)));
    glGenVertexArrays(1, &emptyVao);

    glGenBuffers(1, &blobBuffer);
    glGenBuffers(1, &blobCorners);
    glGenVertexArrays(1, &blobVao);
    glBindVertexArray(blobVao);
    // Two triangles over the square from -1 to 1: bottom-left, top-left, top-right, then
    // bottom-left, top-right, bottom-right. The shader scales them by the half axes, and the
    // fragment shader reads them as the radius.
    constexpr float kCorners[12] = {-1, -1, -1, 1, 1, 1, -1, -1, 1, 1, 1, -1};
    glBindBuffer(GL_ARRAY_BUFFER, blobCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(3);
    // No divisor for this attribute, so it steps per vertex, while locations 0 to 2 below step
    // once per instance.
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, blobBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(BlobInstance), nullptr);
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(BlobInstance),
                          reinterpret_cast<const void*>(offsetof(BlobInstance, axes)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(BlobInstance),
                          reinterpret_cast<const void*>(offsetof(BlobInstance, softness)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);

    // What a mesh without normals, uvs or colours reads: these attributes stay disabled in
    // its vertex array, so the current generic values apply.
    glVertexAttrib3f(1, 0, 1, 0);
    glVertexAttrib2f(2, 0, 0);
    // White, so a mesh without vertex colours shows its instance colour unchanged.
    glVertexAttrib4f(3, 1, 1, 1, 1);

    particleDot = Texture::SoftCircle(64, 0.6f, "ParticleDot");
    // GL keeps an error until it is read, so an error left pending in the context from before this
    // call is reported here as well.
    const GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        error = "GL error " + std::to_string(status) + " while setting up";
        return false;
    }
    return true;
}

// Returns the GL name for a texture, uploading it when it is new or its revision has changed; null
// gives plain white. An upload binds the texture on the active unit, so callers bind the one they
// want just before drawing. Asking also refreshes `lastUsed`, which keeps the entry from being
// evicted.
GLuint GlRenderBackend::Impl::TextureFor(const Texture* texture) {
    if (!texture) texture = Texture::white().get();
    TextureEntry& e = textures[texture->assetId()];
    e.lastUsed = frame;
    // The usual path: the copy is current, and no GL call is made.
    if (e.id && e.revision == texture->revision()) return e.id;
    if (!e.id) glGenTextures(1, &e.id);
    e.revision = texture->revision();
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->pixels().data());
    // Repeat is the fallback for modes other than clamp and mirror.
    const GLint wrap = texture->wrapMode() == TextureWrapMode::Clamp    ? GL_CLAMP_TO_EDGE
                       : texture->wrapMode() == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                                        : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const bool point = texture->filterMode() == FilterMode::Point;
    GLint minFilter = point ? GL_NEAREST : GL_LINEAR;
    // A mip filter is chosen only where the levels are generated. GL treats a texture whose filter
    // needs missing levels as incomplete and samples it as black.
    if (texture->mipmaps()) {
        glGenerateMipmap(GL_TEXTURE_2D);
        minFilter = point                                            ? GL_NEAREST_MIPMAP_NEAREST
                    : texture->filterMode() == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                     : GL_LINEAR_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    return e.id;
}

// Finds or refreshes the GPU copy of a mesh. The pointer stays valid while other meshes are added,
// as unordered_map does not move its elements, but not past an Evict that drops this entry. On
// upload it leaves vertex array 0 bound.
GlRenderBackend::Impl::MeshEntry* GlRenderBackend::Impl::MeshFor(const Mesh& mesh) {
    MeshEntry& e = meshes[mesh.assetId()];
    e.lastUsed = frame;
    if (e.vao && e.revision == mesh.revision()) return &e;
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
    }
    e.revision = mesh.revision();
    // The attribute arrays lie one after another in a single buffer. Four vertices with normals
    // and uvs take 48 + 48 + 32 = 128 bytes, normals starting at 48 and uvs at 96. The tight
    // stride relies on Vector3 being three floats and Color32 four bytes.
    const std::size_t n = mesh.vertices().size();
    const std::size_t posBytes = n * sizeof(Vector3);
    const std::size_t normalBytes = mesh.normals().size() * sizeof(Vector3);
    const std::size_t uvBytes = mesh.uv().size() * sizeof(Vector2);
    const std::size_t colorBytes = mesh.colors().size() * sizeof(Color32);
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    // Reserves the whole size without data; the upload calls below fill it part by part.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(posBytes + normalBytes + uvBytes + colorBytes),
                 nullptr, GL_STATIC_DRAW);
    std::size_t at = 0;
    auto upload = [&](GLuint location, GLint size, GLenum type, GLboolean normalised, const void* data,
                      std::size_t bytes) {
        if (bytes == 0) {
            // A missing array switches its attribute off, so the generic values set in Init apply.
            // This also matters on a refresh, when an earlier revision had the array and the new
            // one does not.
            glDisableVertexAttribArray(location);
            return;
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), data);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, type, normalised, 0, reinterpret_cast<const void*>(at));
        // Advanced only for arrays that exist, so a mesh without normals has its uvs directly
        // behind the positions.
        at += bytes;
    };
    upload(0, 3, GL_FLOAT, GL_FALSE, mesh.vertices().data(), posBytes);
    upload(1, 3, GL_FLOAT, GL_FALSE, mesh.normals().data(), normalBytes);
    upload(2, 2, GL_FLOAT, GL_FALSE, mesh.uv().data(), uvBytes);
    // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
    upload(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, mesh.colors().data(), colorBytes);

    std::vector<std::uint32_t> indices;
    e.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        // The sub-meshes share one index buffer. With 36 and then 6 indices, the second starts at
        // byte 144. The offset is taken before the indices are appended.
        e.subMeshes.emplace_back(indices.size() * sizeof(std::uint32_t), static_cast<GLsizei>(tris.size()));
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    // The index buffer binding belongs to the vertex array, so it must happen while `e.vao` is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);

    // Per-instance attributes come from the shared instance buffer, refilled for each draw.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A mat4 attribute takes four locations, one per column, so the model fills 4 to 7 and leaves
    // 8 for the colour and 9 for the uv transform.
    for (GLuint i = 0; i < 6; ++i) {
        const GLuint location = 4 + i;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(static_cast<std::size_t>(i) * 4 * sizeof(float)));
        glVertexAttribDivisor(location, 1);
    }
    // Unbound so that a later index buffer binding elsewhere cannot change this mesh's vertex
    // array.
    glBindVertexArray(0);
    return &e;
}

// Render calls this on every 300th frame, so an asset is in fact released between 601 and 900
// frames after its last use. It runs after the frame's pieces are drawn, when no batch still holds
// a GL name; an asset that comes back is simply uploaded again.
void GlRenderBackend::Impl::Evict() {
    // Assets unused for a while (a previous stage's meshes) give their GPU copies back.
    constexpr long long kIdleFrames = 600;
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frame - it->second.lastUsed > kIdleFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (frame - it->second.lastUsed > kIdleFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Writes to the program currently in use, so the matching glUseProgram has to come first and the
// locations must belong to it.
void GlRenderBackend::Impl::SetSky(GLint top, GLint horizon, GLint params) const {
    glUniform3f(top, skyTop.r, skyTop.g, skyTop.b);
    glUniform3f(horizon, skyHorizon.r, skyHorizon.g, skyHorizon.b);
    glUniform3f(params, RenderSettings::Current().skyHorizonHeight, static_cast<float>(passY),
                static_cast<float>(passHeight));
}

// Prepares one camera: viewport, the sky colours that fog fades into, and the clear the camera
// asks for. `sx` and `sy` scale the view's rectangle from the draw list's screen size to the
// target's size.
void GlRenderBackend::Impl::BeginPass(const RenderView& view, int targetWidth, int targetHeight, float sx,
                                      float sy) {
    // A view at x 640 and 640 wide on a 1280 screen, drawn to a 1920 target, has sx 1.5 and gets x
    // 960 and width 960. The width is then limited to what remains of the target, since rounding
    // position and size separately could overshoot by a pixel.
    const int x = static_cast<int>(std::lround(static_cast<float>(view.x) * sx));
    const int y = static_cast<int>(std::lround(static_cast<float>(view.y) * sy));
    const int w =
        std::min(targetWidth - x, static_cast<int>(std::lround(static_cast<float>(view.width) * sx)));
    const int h =
        std::min(targetHeight - y, static_cast<int>(std::lround(static_cast<float>(view.height) * sy)));
    // At least one pixel, as GL rejects negative sizes and SkyAt divides by the height.
    glViewport(x, y, std::max(w, 1), std::max(h, 1));
    glScissor(x, y, std::max(w, 1), std::max(h, 1));
    // Kept because gl_FragCoord counts from the bottom of the target and not of the viewport;
    // SkyAt subtracts this to find the height within the pass.
    passY = y;
    passHeight = std::max(h, 1);

    const RenderSettings& rs = RenderSettings::Current();
    if (view.clearFlags == CameraClearFlags::Skybox) {
        skyTop = rs.skyTopColor;
        skyHorizon = rs.skyHorizonColor;
    } else {
        // With both colours equal the gradient is flat, so fog fades into the plain background
        // colour.
        skyTop = skyHorizon = view.backgroundColor;
    }

    // glClear ignores the viewport. Without the scissor a camera covering part of the target would
    // wipe what other cameras have drawn.
    glEnable(GL_SCISSOR_TEST);
    // Depth clears obey the depth mask, and the blended draws of an earlier pass leave it off.
    glDepthMask(GL_TRUE);
    switch (view.clearFlags) {
    case CameraClearFlags::Skybox:
        glClear(GL_DEPTH_BUFFER_BIT);
        // With the test disabled GL writes no depth either, so the sky leaves the cleared depth
        // buffer untouched and the scene draws over it.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(skyProgram);
        SetSky(skySkyTop, skySkyHorizon, skySkyParams);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        stats.triangles += 1;
        break;
    case CameraClearFlags::SolidColor:
        glClearColor(view.backgroundColor.r, view.backgroundColor.g, view.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    // Keeps the colours of earlier cameras and lets this camera's objects cover them regardless of
    // depth.
    case CameraClearFlags::Depth:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    glDisable(GL_SCISSOR_TEST);
}

// Selects the lit program and sets its uniforms from the view and the current render settings.
// Unlit draws use the same program with the `lit` switch off.
void GlRenderBackend::Impl::UseLit(const RenderView& view, bool lit) {
    const RenderSettings& rs = RenderSettings::Current();
    glUseProgram(litProgram);
    glUniformMatrix4fv(litViewProjection, 1, GL_FALSE, view.viewProjection.data());
    glUniform1i(litTexture, 0);
    glUniform1i(litLit, lit ? 1 : 0);
    // The setting holds the direction the light travels; the shader wants the direction towards
    // the light.
    const Vector3 toLight = (rs.sunDirection * -1.0f).Normalized();
    glUniform3f(litToLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(litLightColor, rs.sunColor.r, rs.sunColor.g, rs.sunColor.b);
    glUniform3f(litAmbient, rs.ambientColor.r, rs.ambientColor.g, rs.ambientColor.b);
    glUniform3f(litCamera, view.position.x, view.position.y, view.position.z);
    glUniform3f(litFog, rs.fogStart, rs.fogEnd, rs.fog ? 1.0f : 0.0f);
    SetSky(litSkyTop, litSkyHorizon, litSkyParams);
}

// Draws one sub-mesh for a list of instances and sets the GL state it depends on itself, so it
// does not matter what was drawn before. An empty list, an unknown sub-mesh or one without indices
// draws nothing.
void GlRenderBackend::Impl::DrawInstances(const std::vector<Instance>& list, const Mesh& mesh, int subMesh,
                                          GLuint texture, bool lit, Blend blend, const RenderView& view) {
    if (list.empty()) return;
    MeshEntry* e = MeshFor(mesh);
    if (subMesh < 0 || subMesh >= static_cast<int>(e->subMeshes.size())) return;
    const auto [offset, count] = e->subMeshes[static_cast<std::size_t>(subMesh)];
    if (count == 0) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Clockwise triangles are the front ones here; DrawStream sets the same, so a mesh looks alike
    // on both paths.
    glFrontFace(GL_CW);
    if (blend == Blend::Opaque) {
        glDisable(GL_BLEND);
        // Opaque meshes write depth. The blended branch tests depth but does not write it, so
        // things behind a transparent surface can still be drawn later.
        glDepthMask(GL_TRUE);
    } else {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        // Additive adds the source scaled by its alpha. The alpha mode mixes colours as usual but
        // accumulates the target's alpha as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        if (blend == Blend::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    UseLit(view, lit);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Replaces the buffer's whole storage, so the driver need not wait for an earlier draw that
    // still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)), list.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(e->vao);
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset),
                            static_cast<GLsizei>(list.size()));
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(count / 3) * static_cast<long long>(list.size());
}

namespace {
// Copies the sixteen matrix floats as they lie in memory; they are column by column, which is how
// the shader's mat4 attribute reads them.
Instance MakeInstance(const Matrix4x4& world, const Color& color, const Vector4& st) {
    Instance in;
    std::memcpy(in.model, world.data(), sizeof in.model);
    in.color[0] = color.r;
    in.color[1] = color.g;
    in.color[2] = color.b;
    in.color[3] = color.a;
    in.st[0] = st.x;
    in.st[1] = st.y;
    in.st[2] = st.z;
    in.st[3] = st.w;
    return in;
}
} // namespace

// Draws the opaque commands in runs. Colour and uv transform are per instance, so commands whose
// property blocks differ in just those still share a run; a block that changes the texture ends
// it. The commands need a material, since IsLit takes a reference.
void GlRenderBackend::Impl::DrawOpaque(std::span<const DrawCommand> commands, const RenderView& view) {
    std::size_t i = 0;
    while (i < commands.size()) {
        const DrawCommand& first = commands[i];
        const Surface surface = SurfaceOf(first.material, first.propertyBlock);
        const bool lit = IsLit(*first.material);
        instances.clear();
        std::size_t j = i;
        // Equal draws sit together after sorting; a run of them is one instanced draw.
        for (; j < commands.size(); ++j) {
            const DrawCommand& c = commands[j];
            if (c.mesh != first.mesh || c.subMesh != first.subMesh || c.material != first.material) break;
            // The first command's surface is already known, so it is not worked out twice. That
            // command equals itself, so the inner loop takes at least one and the outer loop moves
            // on.
            const Surface s = j == i ? surface : SurfaceOf(c.material, c.propertyBlock);
            if (s.texture != surface.texture) break;
            instances.push_back(MakeInstance(c.world, s.color * c.color, s.st));
        }
        if (first.mesh)
            DrawInstances(instances, *first.mesh, first.subMesh, TextureFor(surface.texture), lit,
                          Blend::Opaque, view);
        // Leaves the shared vector empty for the transparent gathering that follows.
        instances.clear();
        i = j;
    }
}

// ---- Streamed geometry --------------------------------------------------------------------

void GlRenderBackend::Impl::BeginPieces() {
    // Batches index into pieces, and pieces into the matrices, vertices and instances, so these
    // are emptied together. The vectors keep their capacity for the next gathering.
    pieces.clear();
    batches.clear();
    pieceMatrices.clear();
    stream.clear();
    instances.clear();
    pieceOpen = false;
}

// Compares with the latest matrix only, which is enough to give neighbouring pieces of one camera
// the same index. A matrix that returns after another one gets a new index, and its pieces then
// form their own batches.
std::size_t GlRenderBackend::Impl::MatrixIndex(const Matrix4x4& viewProjection) {
    if (pieceMatrices.empty() || pieceMatrices.back() != viewProjection)
        pieceMatrices.push_back(viewProjection);
    return pieceMatrices.size() - 1;
}

// Closes the previous piece first, because a piece's end is read from the vector sizes and must be
// taken before new geometry is added. Geometry pushed from now on belongs to this piece, to
// `instances` if the key has a mesh and to `stream` otherwise.
void GlRenderBackend::Impl::OpenPiece(const PieceKey& key) {
    ClosePiece();
    Piece p;
    p.key = key;
    p.begin = key.mesh ? instances.size() : stream.size();
    pieces.push_back(p);
    pieceOpen = true;
}

namespace {
// Grows `box` by the point as the view-projection puts it on screen; a point at or behind
// the eye makes the box the whole screen, which never wrongly lets a piece move.
void Grow(GlRenderBackend::Impl::ScreenBox& box, bool& first, const Matrix4x4& vp, const Vector3& p) {
    const Vector4 c = vp * Vector4{p.x, p.y, p.z, 1.0f};
    // Dividing by a w near zero or below would mirror or blow up the point, so such a piece is
    // taken to cover everything.
    if (c.w <= 1e-5f) {
        box = {-1e30f, -1e30f, 1e30f, 1e30f};
        first = false;
        return;
    }
    // The box is already the whole screen; a later point must not replace or shrink it.
    if (box.x0 < -1e29f) return;
    const float x = c.x / c.w, y = c.y / c.w;
    if (first) {
        box = {x, y, x, y};
        first = false;
        return;
    }
    box.x0 = std::min(box.x0, x);
    box.y0 = std::min(box.y0, y);
    box.x1 = std::max(box.x1, x);
    box.y1 = std::max(box.y1, y);
}
} // namespace

// Ends the open piece, measures its screen box and puts it into a batch. Calling it with no piece
// open does nothing.
void GlRenderBackend::Impl::ClosePiece() {
    if (!pieceOpen) return;
    pieceOpen = false;
    Piece& p = pieces.back();
    p.end = p.key.mesh ? instances.size() : stream.size();
    // A piece that gained no geometry, such as an invisible image or a text of spaces, is removed
    // and affects no batch.
    if (p.end == p.begin) {
        pieces.pop_back();
        return;
    }
    const Matrix4x4& vp = pieceMatrices[p.key.matrix];
    bool first = true;
    if (p.key.mesh) {
        const Bounds& b = p.key.mesh->bounds();
        for (std::size_t i = p.begin; i < p.end; ++i) {
            Matrix4x4 m;
            std::memcpy(m.data(), instances[i].model, sizeof instances[i].model);
            const Matrix4x4 toClip = vp * m;
            // The bits of k choose the signs of the box corner: k = 5, binary 101, is +x, -y, +z.
            // Using the corners of the mesh bounds avoids visiting its vertices and can only make
            // the box too large, which costs a merge but not the order.
            for (int k = 0; k < 8; ++k) {
                const Vector3 corner{b.center.x + ((k & 1) ? b.extents.x : -b.extents.x),
                                     b.center.y + ((k & 2) ? b.extents.y : -b.extents.y),
                                     b.center.z + ((k & 4) ? b.extents.z : -b.extents.z)};
                Grow(p.box, first, toClip, corner);
            }
        }
    } else {
        for (std::size_t i = p.begin; i < p.end; ++i)
            Grow(p.box, first, vp, {stream[i].x, stream[i].y, stream[i].z});
    }
    // Rasterised pixels can reach a little past the vertices' box.
    constexpr float kMargin = 0.01f;
    // Normalised coordinates span 2 units, so 0.01 is about 10 pixels on a viewport 1920 wide.
    p.box.x0 -= kMargin;
    p.box.y0 -= kMargin;
    p.box.x1 += kMargin;
    p.box.y1 += kMargin;

    const int index = static_cast<int>(pieces.size() - 1);
    // Searches from the newest batch backwards. It stops at the first batch that can take the
    // piece, or at one the piece overlaps and so has to be drawn after.
    for (std::size_t b = batches.size(); b-- > 0;) {
        Batch& batch = batches[b];
        PieceKey want = p.key;
        // For streamed geometry texture 0 fits any texture. A piece with texture 7 and a batch
        // with 0 both become 7 and match; a piece with 0 and a batch with 5 match as 5; 7 and 5
        // stay different. Mesh pieces need the exact texture.
        if (!want.mesh && !batch.key.mesh && (want.texture == 0 || batch.key.texture == 0))
            want.texture = std::max(want.texture, batch.key.texture);
        PieceKey have = batch.key;
        have.texture = want.mesh ? have.texture : (have.texture ? have.texture : want.texture);
        if (have == want) {
            // An untextured batch takes on the texture of the piece that joins it, and from then
            // on accepts only that texture or untextured pieces.
            batch.key = want;
            // Appended at the end of the chain, so the piece is drawn after the batch's earlier
            // pieces. That is why overlap with the batch it joins does not matter.
            pieces[static_cast<std::size_t>(batch.last)].next = index;
            batch.last = index;
            batch.box = {std::min(batch.box.x0, p.box.x0), std::min(batch.box.y0, p.box.y0),
                         std::max(batch.box.x1, p.box.x1), std::max(batch.box.y1, p.box.y1)};
            return;
        }
        // Drawn before this piece and under it: the piece may not move ahead of it. The
        // batch's own box is a quick no; its pieces are tested one by one only when it says maybe.
        if (!batch.box.Overlaps(p.box)) continue;
        bool under = false;
        for (int i = batch.first; i >= 0 && !under; i = pieces[static_cast<std::size_t>(i)].next)
            under = pieces[static_cast<std::size_t>(i)].box.Overlaps(p.box);
        if (under) break;
    }
    // Nothing suitable was found, so the piece starts a batch that is drawn after the existing
    // ones.
    batches.push_back({p.key, p.box, index, index});
}

// Opens a piece for triangles. Quad, Triangle and StreamMeshTriangles append to whichever piece is
// open, so this goes before them.
void GlRenderBackend::Impl::StreamBegin(const StreamState& state, const Matrix4x4& viewProjection) {
    PieceKey key;
    // White samples as 1: such pieces skip the texture and fit a batch of any texture.
    const bool white = state.texture == TextureFor(nullptr);
    key.texture = white ? 0 : state.texture;
    key.blend = state.blend;
    key.depthTest = state.depthTest;
    key.matrix = MatrixIndex(viewProjection);
    OpenPiece(key);
    // Stored with each vertex, because the batch may later be drawn with another piece's texture,
    // which these vertices must then ignore.
    streamTextured = white ? 0.0f : 1.0f;
}

// Opens a piece for instances of one mesh; the caller pushes them to `instances` right after. The
// key keeps a pointer to the mesh, which has to stay alive until DrawPieces.
void GlRenderBackend::Impl::MeshBegin(const Mesh& mesh, int subMesh, GLuint texture, bool lit, Blend blend,
                                      const Matrix4x4& viewProjection) {
    PieceKey key;
    key.mesh = &mesh;
    key.subMesh = subMesh;
    key.texture = texture;
    key.lit = lit;
    key.blend = blend;
    key.matrix = MatrixIndex(viewProjection);
    OpenPiece(key);
}

// Draws the batches in the order they were created and empties the gathering. `view` is null for
// UI.
void GlRenderBackend::Impl::DrawPieces(const RenderView* view) {
    // The last piece has no following OpenPiece to close it, so without this it would be missing
    // from the batches.
    ClosePiece();
    pieceView = view;
    for (const Batch& batch : batches) {
        if (batch.key.mesh) {
            batchInstances.clear();
            // A batch's pieces may lie far apart in the gathered data, so they are copied together
            // in chain order to fit one draw call.
            for (int i = batch.first; i >= 0; i = pieces[static_cast<std::size_t>(i)].next) {
                const Piece& p = pieces[static_cast<std::size_t>(i)];
                batchInstances.insert(batchInstances.end(),
                                      instances.begin() + static_cast<std::ptrdiff_t>(p.begin),
                                      instances.begin() + static_cast<std::ptrdiff_t>(p.end));
            }
            // Meshes are gathered only inside a camera pass.
            if (view)
                DrawInstances(batchInstances, *batch.key.mesh, batch.key.subMesh, batch.key.texture,
                              batch.key.lit, batch.key.blend, *view);
        } else {
            batchVertices.clear();
            for (int i = batch.first; i >= 0; i = pieces[static_cast<std::size_t>(i)].next) {
                const Piece& p = pieces[static_cast<std::size_t>(i)];
                batchVertices.insert(batchVertices.end(),
                                     stream.begin() + static_cast<std::ptrdiff_t>(p.begin),
                                     stream.begin() + static_cast<std::ptrdiff_t>(p.end));
            }
            // A batch that stayed untextured still has a sampler in its shader, so white is bound
            // for it.
            const GLuint texture = batch.key.texture ? batch.key.texture : TextureFor(nullptr);
            DrawStream({texture, batch.key.blend, batch.key.depthTest}, pieceMatrices[batch.key.matrix],
                       batchVertices);
        }
    }
    BeginPieces();
}

void GlRenderBackend::Impl::DrawStream(const StreamState& state, const Matrix4x4& viewProjection,
                                       const std::vector<StreamVertex>& vertices) {
    if (vertices.empty()) return;
    // Culling is left to the fragment shader, which decides by the vertices' own flag.
    glDisable(GL_CULL_FACE);
    if (state.depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Blended geometry depends on its draw order and not on depth between its own layers, so it
    // leaves the depth buffer as the opaque draws made it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    if (state.blend == Blend::Additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Needed even with culling off, because gl_FrontFacing in the shader follows this setting.
    glFrontFace(GL_CW);
    glUseProgram(streamProgram);
    glUniformMatrix4fv(streamViewProjection, 1, GL_FALSE, viewProjection.data());
    glUniform1i(streamTexture, 0);
    const RenderSettings& rs = RenderSettings::Current();
    const Vector3 toLight = (rs.sunDirection * -1.0f).Normalized();
    glUniform3f(streamToLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(streamLightColor, rs.sunColor.r, rs.sunColor.g, rs.sunColor.b);
    glUniform3f(streamAmbient, rs.ambientColor.r, rs.ambientColor.g, rs.ambientColor.b);
    // UI has no camera and its vertices are unlit, so the fog that would read this position is not
    // evaluated for them.
    const Vector3 eye = pieceView ? pieceView->position : Vector3{};
    glUniform3f(streamCamera, eye.x, eye.y, eye.z);
    glUniform3f(streamFog, rs.fogStart, rs.fogEnd, rs.fog ? 1.0f : 0.0f);
    SetSky(streamSkyTop, streamSkyHorizon, streamSkyParams);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, state.texture);
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(StreamVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.triangles += static_cast<long long>(vertices.size() / 3);
}

// Adds an unlit triangle with one colour that is visible from both sides: the normal, the lit flag
// and the cull flag are zero. The textured flag is that of the open piece.
void GlRenderBackend::Impl::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector2& ua,
                                     const Vector2& ub, const Vector2& uc, Color32 k) {
    // Bytes to floats as GL normalises them, so colours come out as they did from bytes.
    const float r = k.r / 255.0f, g = k.g / 255.0f, bl = k.b / 255.0f, al = k.a / 255.0f;
    const float t = streamTextured;
    stream.push_back({a.x, a.y, a.z, ua.x, ua.y, r, g, bl, al, 0, 0, 0, 0, t, 0});
    stream.push_back({b.x, b.y, b.z, ub.x, ub.y, r, g, bl, al, 0, 0, 0, 0, t, 0});
    stream.push_back({c.x, c.y, c.z, uc.x, uc.y, r, g, bl, al, 0, 0, 0, 0, t, 0});
}

// Corners bottom-left, top-left, top-right, bottom-right; uv is (u0, v0, u1, v1).
void GlRenderBackend::Impl::Quad(const Vector3 (&p)[4], const Vector4& uv, Color32 k) {
    const Vector2 bl{uv.x, uv.y}, tl{uv.x, uv.w}, tr{uv.z, uv.w}, br{uv.z, uv.y};
    // Both triangles share the diagonal from bottom-left to top-right and have the same winding.
    Triangle(p[0], p[1], p[2], bl, tl, tr, k);
    Triangle(p[0], p[2], p[3], bl, tr, br, k);
}

// Turns a sprite into one quad, or into nine when it is sliced. Without a sprite it returns before
// opening a piece.
void GlRenderBackend::Impl::AddSprite(const DrawCommand& c, const RenderView& view) {
    const auto& r = static_cast<const SpriteRenderer&>(*c.renderer);
    const Sprite* sprite = r.sprite().get();
    if (!sprite) return;
    const Surface surface = SurfaceOf(c.material, c.propertyBlock);
    StreamBegin({TextureFor(sprite->texture().get()), BlendOf(*c.material), true}, view.viewProjection);
    const Color32 k = ToBytes(c.color * surface.color);
    const Vector2 size = r.size();
    const Vector2 pivot = sprite->pivot();
    Vector4 uv = sprite->uvRect();
    // Flipping swaps the texture edges and leaves the corners where they are.
    if (r.flipX()) std::swap(uv.x, uv.z);
    if (r.flipY()) std::swap(uv.y, uv.w);
    // The pivot is a fraction of the size: a 2 by 1 sprite with pivot (0.5, 0.5) spans -1 to 1 and
    // -0.5 to 0.5 around the object's origin.
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    auto at = [&](float x, float y) { return c.world.MultiplyPoint3x4({x, y, 0}); };
    if (r.drawMode() == SpriteDrawMode::Sliced && sprite->sliced()) {
        // Nine cells: the border keeps its world size, the middle stretches.
        const Vector4 b = sprite->border();
        const float ppu = sprite->pixelsPerUnit();
        // Borders are in pixels, ordered left, bottom, right, top. 16 pixels at 100 pixels per
        // unit are 0.16 units on the quad, whatever the sprite's size.
        const float xs[4] = {x0, x0 + b.x / ppu, x0 + size.x - b.z / ppu, x0 + size.x};
        const float ys[4] = {y0, y0 + b.y / ppu, y0 + size.y - b.w / ppu, y0 + size.y};
        const Rect px = sprite->rect();
        const float tw = static_cast<float>(sprite->texture()->width()),
                    th = static_cast<float>(sprite->texture()->height());
        // The same cuts in texture space: a sprite filling a 64 pixel wide texture with borders of
        // 16 gives 0, 0.25, 0.75 and 1.
        const float us[4] = {px.x / tw, (px.x + b.x) / tw, (px.x + px.width - b.z) / tw,
                             (px.x + px.width) / tw};
        const float vs[4] = {px.y / th, (px.y + b.y) / th, (px.y + px.height - b.w) / th,
                             (px.y + px.height) / th};
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi) {
                const Vector3 p[4] = {at(xs[xi], ys[yi]), at(xs[xi], ys[yi + 1]), at(xs[xi + 1], ys[yi + 1]),
                                      at(xs[xi + 1], ys[yi])};
                Quad(p, {us[xi], vs[yi], us[xi + 1], vs[yi + 1]}, k);
            }
        return;
    }
    const Vector3 p[4] = {at(x0, y0), at(x0, y0 + size.y), at(x0 + size.x, y0 + size.y), at(x0 + size.x, y0)};
    Quad(p, uv, k);
}

void GlRenderBackend::Impl::AddGlyphs(std::string_view text, const Matrix4x4& toWorld, float x,
                                      float baseline, float scale, Color32 k) {
    for (std::size_t i = 0; i < text.size();) {
        // utf8::Next decodes one character and moves i past it, which is what advances the loop.
        // Characters that the atlas does not find are skipped and take no width.
        const Glyph* g = atlas->Find(utf8::Next(text, i));
        if (!g) continue;
        // Glyphs without an area, such as a space, add no quad but still move the pen.
        if (g->x1 > g->x0) {
            const Vector3 p[4] = {toWorld.MultiplyPoint3x4({x + g->x0 * scale, baseline + g->y0 * scale, 0}),
                                  toWorld.MultiplyPoint3x4({x + g->x0 * scale, baseline + g->y1 * scale, 0}),
                                  toWorld.MultiplyPoint3x4({x + g->x1 * scale, baseline + g->y1 * scale, 0}),
                                  toWorld.MultiplyPoint3x4({x + g->x1 * scale, baseline + g->y0 * scale, 0})};
            Quad(p, {g->u0, g->v0, g->u1, g->v1}, k);
        }
        x += g->advance * scale;
    }
}

void GlRenderBackend::Impl::AddGlyphOutline(std::string_view text, const Matrix4x4& toWorld, float x,
                                            float baseline, float scale, float offset, Color32 k) {
    // About one over the square root of two, so the diagonal copies sit at the same distance as
    // the straight ones and the rim is evenly wide.
    constexpr float kDiagonal = 0.70710678f;
    const float dirs[8][2] = {{1, 0},
                              {-1, 0},
                              {0, 1},
                              {0, -1},
                              {kDiagonal, kDiagonal},
                              {-kDiagonal, kDiagonal},
                              {kDiagonal, -kDiagonal},
                              {-kDiagonal, -kDiagonal}};
    for (const auto& d : dirs)
        AddGlyphs(text, toWorld, x + d[0] * offset, baseline + d[1] * offset, scale, k);
}

// Lays out world text by hand in the object's own plane, with y up: it measures the block, then
// places the lines. Without an atlas it adds nothing.
void GlRenderBackend::Impl::AddText(const DrawCommand& c, const RenderView& view) {
    if (!atlas) return;
    const auto& t = static_cast<const TextMesh&>(*c.renderer);
    const Surface surface = SurfaceOf(c.material, c.propertyBlock);
    // World text in the overlay queue is drawn over the world: a label that must always read.
    const bool depthTest = c.renderQueue < RenderQueue::Overlay;
    StreamBegin({TextureFor(atlas->texture().get()), Blend::Alpha, depthTest}, view.viewProjection);
    const Color32 k = ToBytes(c.color * surface.color);
    const float line = t.lineHeight();
    // From baked atlas pixels to the text's units; atlas metrics are multiplied by this before
    // use.
    const float scale = line / atlas->bakedSize();
    const std::string_view text = t.text();
    // Measure first: the anchor places the whole block, the alignment each line in it.
    float width = 0;
    int lines = 0;
    // Runs up to and including the text's size, so a text ending in a line break counts its empty
    // last line: \"A\\n\" has two lines. At the last line `start` becomes size + 1 and the loop
    // ends.
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        width = std::max(width, atlas->LineWidth(text.substr(start, end - start)) * scale);
        start = end + 1;
    }
    // The first line has its full height and the others add a spaced step: three lines of height 1
    // with spacing 1.2 make 1 + 2 * 1.2 = 3.4.
    const float height = line * (1.0f + static_cast<float>(lines - 1) * t.lineSpacing());
    // The anchor's number is read as a 3 by 3 grid, column a % 3 and row a / 3. For 0 the block
    // hangs right and down from the origin, 4 centres it, and for 8 it lies left of and above the
    // origin.
    const int a = static_cast<int>(t.anchor());
    const float left = -width * 0.5f * static_cast<float>(a % 3);
    const float top = height * (0.5f * static_cast<float>(a / 3));
    const float align = t.alignment() == TextAlignment::Left     ? 0.0f
                        : t.alignment() == TextAlignment::Center ? 0.5f
                                                                 : 1.0f;
    const Outline outline = OutlineOf(c.material, c.propertyBlock);
    const bool outlined = outline.width > 0 && outline.color.a > 0;
    // Every line's outline goes first, so no outline covers a neighbouring line's face.
    for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
        int index = 0;
        for (std::size_t start = 0; start <= text.size(); ++index) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view l = text.substr(start, end - start);
            const float lw = atlas->LineWidth(l) * scale;
            // Glyph positions are relative to the baseline, so each line goes down from the
            // block's top by its steps and then by the font's ascent.
            const float baseline =
                top - static_cast<float>(index) * line * t.lineSpacing() - atlas->ascent() * scale;
            // Shares out the room left beside a shorter line: in a block 10 wide, a line of 6
            // moves by 0, 2 or 4 for left, centre or right.
            const float x = left + (width - lw) * align;
            if (pass == 0)
                AddGlyphOutline(l, c.world, x, baseline, scale, OutlineOffset(outline, scale),
                                OutlineBytes(outline, k));
            else
                AddGlyphs(l, c.world, x, baseline, scale, k);
            start = end + 1;
        }
    }
}

// Chooses between three paths: small mesh particles as streamed triangles, larger amounts as
// instances, other modes as quads facing the camera or lying flat. The particles of one system
// form one piece, so its order against other pieces is kept as a whole.
void GlRenderBackend::Impl::AddParticles(const DrawCommand& c, const RenderView& view) {
    const auto& ps = static_cast<const ParticleSystem&>(*c.renderer);
    const Surface surface = SurfaceOf(c.material, c.propertyBlock);
    const Blend blend = BlendOf(*c.material);
    if (ps.renderMode() == ParticleSystemRenderMode::Mesh) {
        if (!c.mesh || c.mesh->subMeshCount() < 1) return;
        const std::size_t indices = c.mesh->GetTriangles(0).size();
        // Streaming lets the system share a draw with neighbouring transparent things, at the cost
        // of transforming its vertices on the CPU.
        if (indices * ps.particles().size() <= kMaxStreamedParticleIndices) {
            StreamBegin({TextureFor(surface.texture), blend, true}, view.viewProjection);
            for (const Particle& p : ps.particles()) {
                const Matrix4x4 m = c.world * Matrix4x4::TRS(p.position, Quaternion::Euler(0, 0, p.rotation),
                                                             Vector3{p.size, p.size, p.size});
                StreamMeshTriangles(*c.mesh, 0, m, p.color * surface.color, surface.st, IsLit(*c.material));
            }
            return;
        }
        MeshBegin(*c.mesh, 0, TextureFor(surface.texture), IsLit(*c.material), blend, view.viewProjection);
        for (const Particle& p : ps.particles()) {
            const Matrix4x4 m = c.world * Matrix4x4::TRS(p.position, Quaternion::Euler(0, 0, p.rotation),
                                                         Vector3{p.size, p.size, p.size});
            instances.push_back(MakeInstance(m, p.color * surface.color, surface.st));
        }
        return;
    }
    StreamBegin({TextureFor(surface.texture ? surface.texture : particleDot.get()), blend, true},
                view.viewProjection);
    const bool horizontal = ps.renderMode() == ParticleSystemRenderMode::HorizontalBillboard;
    // The first two rows of the view matrix are the camera's right and up directions in world
    // space, which turns the quads towards the camera.
    const Vector4 r0 = view.view.GetRow(0), r1 = view.view.GetRow(1);
    const Vector3 right = horizontal ? Vector3{1, 0, 0} : Vector3{r0.x, r0.y, r0.z};
    const Vector3 up = horizontal ? Vector3{0, 0, 1} : Vector3{r1.x, r1.y, r1.z};
    const bool local = ps.main().simulationSpace == ParticleSystemSimulationSpace::Local;
    for (const Particle& p : ps.particles()) {
        // Local particles follow the object's matrix; the others are stored in world space already
        // and must not be moved twice.
        const Vector3 centre = local ? c.world.MultiplyPoint3x4(p.position) : p.position;
        const float rad = p.rotation * Mathf::Deg2Rad, cs = PortableMath::Cos(rad),
                    sn = PortableMath::Sin(rad);
        // Rotates the two half axes within the quad's plane: at 90 degrees the quad's right
        // becomes the camera's up, and its up becomes the camera's left.
        const Vector3 rx = (right * cs + up * sn) * (p.size * 0.5f);
        const Vector3 ry = (up * cs - right * sn) * (p.size * 0.5f);
        const Vector3 q[4] = {centre - rx - ry, centre - rx + ry, centre + rx + ry, centre + rx - ry};
        Quad(q, {0, 0, 1, 1}, ToBytes(p.color * surface.color));
    }
}

void GlRenderBackend::Impl::AddVisualEffect(const DrawCommand& c, const RenderView& view) {
    const auto& vfx = static_cast<const VisualEffect&>(*c.renderer);
    const Surface surface = SurfaceOf(c.material, c.propertyBlock);
    StreamBegin(
        {TextureFor(surface.texture ? surface.texture : particleDot.get()), BlendOf(*c.material), true},
        view.viewProjection);
    const Vector4 r0 = view.view.GetRow(0), r1 = view.view.GetRow(1);
    const Vector3 right{r0.x, r0.y, r0.z}, up{r1.x, r1.y, r1.z};
    // These particles are in world space, so the command's matrix is not applied. They also have
    // no rotation here, unlike those in AddParticles.
    for (const Particle& p : vfx.particles()) {
        const Vector3 rx = right * (p.size * 0.5f), ry = up * (p.size * 0.5f);
        const Vector3 q[4] = {p.position - rx - ry, p.position - rx + ry, p.position + rx + ry,
                              p.position + rx - ry};
        Quad(q, {0, 0, 1, 1}, ToBytes(p.color * surface.color));
    }
}

void GlRenderBackend::Impl::AddTrail(const DrawCommand& c, const RenderView& view) {
    const auto& trail = static_cast<const TrailRenderer&>(*c.renderer);
    const auto& pts = trail.points();
    const std::size_t n = pts.size();
    // A ribbon needs two points, and the division by n - 1 below depends on this.
    if (n < 2) return;
    const Surface surface = SurfaceOf(c.material, c.propertyBlock);
    StreamBegin({TextureFor(surface.texture), BlendOf(*c.material), true}, view.viewProjection);
    const Vector4 r0 = view.view.GetRow(0);
    const Vector3 fallback{r0.x, r0.y, r0.z};
    Vector3 prevL, prevR;
    Color32 prevK;
    float prevV = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // 0 at the object (the newest point, last), 1 at the oldest.
        const float t = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        const Vector3 p = pts[i].position;
        // The direction from the previous to the next point, which smooths bends. At the two ends
        // the index is held in range, so the point itself replaces the missing neighbour.
        const Vector3 tangent = pts[std::min(i + 1, n - 1)].position - pts[i > 0 ? i - 1 : 0].position;
        // Perpendicular to both the trail and the line to the eye, so the ribbon turns its flat
        // side to the camera.
        Vector3 side = Vector3::Cross(tangent, view.position - p);
        // When the trail points straight at the eye, or neighbouring points coincide, the product
        // is nearly zero and has no direction; the camera's right is used instead.
        side = side.SqrMagnitude() > 1e-12f ? side.Normalized() : fallback;
        side = side * (trail.WidthAt(t) * 0.5f);
        const Vector3 l = p - side, r = p + side;
        const Color32 k = ToBytes(trail.ColorAt(t) * surface.color);
        // Texture coordinate along the trail, 0 at the oldest point and 1 at the newest. With five
        // points, the second has t = 0.75 and v = 0.25.
        const float v = 1.0f - t;
        if (i > 0) {
            // Colour is per segment; the gradient is fine-grained enough at trail densities.
            Triangle(prevL, l, r, {0, prevV}, {0, v}, {1, v}, k);
            Triangle(prevL, r, prevR, {0, prevV}, {1, v}, {1, prevV}, prevK);
        }
        prevL = l;
        prevR = r;
        prevK = k;
        prevV = v;
    }
}

// Tries the cheap path for a transparent mesh. On false nothing was added, and DrawTransparent
// opens an instanced piece instead. An unknown sub-mesh also gives false and is then dropped in
// DrawInstances.
bool GlRenderBackend::Impl::StreamMesh(const DrawCommand& c, const RenderView& view) {
    const Mesh& mesh = *c.mesh;
    if (c.subMesh < 0 || c.subMesh >= mesh.subMeshCount()) return false;
    // Up to 341 triangles are streamed.
    if (mesh.GetTriangles(c.subMesh).size() > kMaxStreamedIndices) return false;
    const Surface surface = SurfaceOf(c.material, c.propertyBlock);
    StreamBegin({TextureFor(surface.texture), BlendOf(*c.material), true}, view.viewProjection);
    // The material is applied here, per vertex, so meshes with different colours and tilings can
    // still share a batch.
    StreamMeshTriangles(mesh, c.subMesh, c.world, surface.color * c.color, surface.st, IsLit(*c.material));
    return true;
}

// Does on the CPU what the lit vertex shader does for instances, appending world-space vertices to
// the open piece. The two should stay in step, or a mesh would change its look with its size.
void GlRenderBackend::Impl::StreamMeshTriangles(const Mesh& mesh, int subMesh, const Matrix4x4& world,
                                                const Color& tint, const Vector4& st, bool lit) {
    const float* m = world.data();
    // Normals go by the inverse transpose of the model's 3x3, as the lit shader has them.
    const float a00 = m[0], a10 = m[1], a20 = m[2], a01 = m[4], a11 = m[5], a21 = m[6], a02 = m[8],
                a12 = m[9], a22 = m[10];
    // The c values are the cofactors of the 3x3; divided by the determinant they form its inverse
    // transpose. For a scale of (2, 1, 1) the determinant is 2, c00 is 1 and c11 is 2, so a
    // normal's x is halved while y and z stay.
    const float c00 = a11 * a22 - a12 * a21, c01 = a12 * a20 - a10 * a22, c02 = a10 * a21 - a11 * a20;
    const float c10 = a02 * a21 - a01 * a22, c11 = a00 * a22 - a02 * a20, c12 = a01 * a20 - a00 * a21;
    const float c20 = a01 * a12 - a02 * a11, c21 = a02 * a10 - a00 * a12, c22 = a00 * a11 - a01 * a10;
    const float det = a00 * c00 + a01 * c01 + a02 * c02;
    // A matrix flattened to a plane has determinant 0; its normals become zero instead of
    // infinite.
    const float inv = det != 0 ? 1.0f / det : 0.0f;
    const auto& vs = mesh.vertices();
    const auto& ns = mesh.normals();
    const auto& uvs = mesh.uv();
    const auto& cs = mesh.colors();
    const float flagLit = lit ? 1.0f : 0.0f;
    for (const auto i : mesh.GetTriangles(subMesh)) {
        const std::size_t v = static_cast<std::size_t>(i);
        if (v >= vs.size()) continue;
        const Vector3 p = world.MultiplyPoint3x4(vs[v]);
        // These defaults match the generic attribute values set in Init, so a mesh without
        // normals, uvs or colours looks the same streamed or instanced.
        const Vector3 n = v < ns.size() ? ns[v] : Vector3{0, 1, 0};
        const Vector2 uv = v < uvs.size() ? uvs[v] : Vector2{0, 0};
        Color k = tint;
        if (v < cs.size())
            k = Color(cs[v].r / 255.0f, cs[v].g / 255.0f, cs[v].b / 255.0f, cs[v].a / 255.0f) * tint;
        // Uvs are scaled, then offset: 0.5 with scale 2 and offset 0.25 gives 1.25. The final 1
        // asks the shader to drop back faces, as culling does for instanced meshes.
        stream.push_back({p.x, p.y, p.z, uv.x * st.x + st.z, uv.y * st.y + st.w, k.r, k.g, k.b, k.a,
                          (c00 * n.x + c01 * n.y + c02 * n.z) * inv,
                          (c10 * n.x + c11 * n.y + c12 * n.z) * inv,
                          (c20 * n.x + c21 * n.y + c22 * n.z) * inv, flagLit, streamTextured, 1.0f});
    }
}

// Gathers the commands in the order given, which decides what blends over what, and draws them as
// batches at the end. The batching may group commands but keeps overlapping ones in this order.
void GlRenderBackend::Impl::DrawTransparent(std::span<const DrawCommand> commands, const RenderView& view) {
    BeginPieces();
    for (const DrawCommand& c : commands) {
        switch (c.kind) {
        case DrawKind::Mesh: {
            // StreamMesh has already added the mesh when it returns true, so only its refusal
            // leads on to an instanced piece.
            if (!c.mesh || StreamMesh(c, view)) break;
            const Surface s = SurfaceOf(c.material, c.propertyBlock);
            MeshBegin(*c.mesh, c.subMesh, TextureFor(s.texture), IsLit(*c.material), BlendOf(*c.material),
                      view.viewProjection);
            // Has to follow MeshBegin directly, so that the instance falls into the piece just
            // opened.
            instances.push_back(MakeInstance(c.world, s.color * c.color, s.st));
            break;
        }
        case DrawKind::Sprite:
            AddSprite(c, view);
            break;
        case DrawKind::Text:
            AddText(c, view);
            break;
        case DrawKind::Particles:
            AddParticles(c, view);
            break;
        case DrawKind::Trail:
            AddTrail(c, view);
            break;
        case DrawKind::VisualEffect:
            AddVisualEffect(c, view);
            break;
        }
    }
    DrawPieces(&view);
}

// Lifted a little off the ground and pulled forward in depth, so the road never shows through.
constexpr float kBlobLift = 0.01f;

// Draws the pass's ground shadows in a single instanced call. Render places it after the opaque
// meshes, whose depth hides shadows behind them, and before the transparent ones, which blend over
// them.
void GlRenderBackend::Impl::DrawBlobShadows(std::span<const BlobShadowDraw> blobs, const RenderView& view) {
    if (blobs.empty()) return;
    blobInstances.clear();
    for (const BlobShadowDraw& b : blobs)
        blobInstances.push_back({{b.centre.x, b.centre.y + kBlobLift, b.centre.z, b.opacity},
                                 {b.across.x, b.across.y, b.along.x, b.along.y},
                                 b.softness});
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(blobProgram);
    glUniformMatrix4fv(blobViewProjection, 1, GL_FALSE, view.viewProjection.data());
    const RenderSettings& rs = RenderSettings::Current();
    glUniform3f(blobCamera, view.position.x, view.position.y, view.position.z);
    glUniform3f(blobFog, rs.fogStart, rs.fogEnd, rs.fog ? 1.0f : 0.0f);
    glBindVertexArray(blobVao);
    glBindBuffer(GL_ARRAY_BUFFER, blobBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(blobInstances.size() * sizeof(BlobInstance)),
                 blobInstances.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(blobInstances.size()));
    glBindVertexArray(0);
    // Switched back off, because the other draws do not set this state and would be pulled forward
    // as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats.drawCalls;
    stats.triangles += 2 * static_cast<long long>(blobInstances.size());
}

// ---- UI -----------------------------------------------------------------------------------

void GlRenderBackend::Impl::AddImage(const Image& image, const Matrix4x4& toWorld) {
    const Color32 k = ToBytes(image.drawColor());
    // An invisible image adds nothing; the piece opened for it is then dropped as empty.
    if (k.a == 0) return;
    const Sprite* sprite = image.sprite().get();
    const Rect r = image.drawRect();
    const Vector4 uv = sprite ? sprite->uvRect() : Vector4{0, 0, 1, 1};
    auto at = [&](float x, float y) { return toWorld.MultiplyPoint3x4({x, y, 0}); };
    // Maps a position in the rectangle to its place in the sprite's uvs. A rectangle without width
    // or height uses the lower edge's uv and avoids dividing by zero.
    auto uvAt = [&](float x, float y) {
        const float fx = r.width != 0 ? (x - r.x) / r.width : 0,
                    fy = r.height != 0 ? (y - r.y) / r.height : 0;
        return Vector2{uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy};
    };
    auto rectQuad = [&](float x0, float y0, float x1, float y1, const Vector4& quv) {
        const Vector3 p[4] = {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
        Quad(p, quv, k);
    };

    if (image.type == Image::Type::Filled) {
        const float fill = image.fillAmount();
        if (fill <= 0) return;
        switch (image.fillMethod) {
        case Image::FillMethod::Horizontal: {
            // The fill uncovers the picture and does not squeeze it: 200 wide at 0.25 from origin
            // 1 gives a strip of 50 at the right end, showing the uvs from 0.75 to 1.
            const float w = r.width * fill;
            const float x0 = image.fillOrigin == 1 ? r.x + r.width - w : r.x;
            const Vector2 a = uvAt(x0, r.y), b = uvAt(x0 + w, r.y + r.height);
            rectQuad(x0, r.y, x0 + w, r.y + r.height, {a.x, a.y, b.x, b.y});
            return;
        }
        case Image::FillMethod::Vertical: {
            const float h = r.height * fill;
            const float y0 = image.fillOrigin == 1 ? r.y + r.height - h : r.y;
            const Vector2 a = uvAt(r.x, y0), b = uvAt(r.x + r.width, y0 + h);
            rectQuad(r.x, y0, r.x + r.width, y0 + h, {a.x, a.y, b.x, b.y});
            return;
        }
        default: {
            // A fan from the centre, corner or edge midpoint, swept clockwise (decreasing
            // angle, y up) or counter-clockwise from the origin edge.
            const int o = std::clamp(image.fillOrigin, 0, 3);
            Vector2 centre;
            float start = 0, span = 360;
            const float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
            if (image.fillMethod == Image::FillMethod::Radial90) {
                const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
                // The angles at which a clockwise fill begins. From the bottom-left corner it
                // starts at 90 degrees, along the left edge, and ends at 0, along the bottom edge.
                const float starts[4] = {90, 0, -90, 180};
                centre = corners[o];
                start = starts[o];
                span = 90;
            } else if (image.fillMethod == Image::FillMethod::Radial180) {
                const Vector2 mids[4] = {{(x0 + x1) * 0.5f, y0},
                                         {x0, (y0 + y1) * 0.5f},
                                         {(x0 + x1) * 0.5f, y1},
                                         {x1, (y0 + y1) * 0.5f}};
                // For the bottom edge a clockwise half fill runs from 180 degrees over 90,
                // straight up, to 0.
                const float starts[4] = {180, 90, 0, -90};
                centre = mids[o];
                start = starts[o];
                span = 180;
            } else {
                const float starts[4] = {-90, 180, 90, 0};
                centre = {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
                start = starts[o];
            }
            const float dir = image.fillClockwise ? -1.0f : 1.0f;
            // Counter-clockwise starts from the other edge of a corner or half fill.
            if (!image.fillClockwise && image.fillMethod != Image::FillMethod::Radial360) start -= span;
            // A step of about 5 degrees, at least two steps: a full circle at fill 0.5 takes 36
            // steps, a quarter at 0.05 takes 2.
            const int steps = std::max(2, static_cast<int>(std::ceil(span * fill / 5.0f)));
            const Vector3 c3 = at(centre.x, centre.y);
            const Vector2 cuv = uvAt(centre.x, centre.y);
            Vector2 prev = RayToRectEdge(r, centre, start);
            for (int s = 1; s <= steps; ++s) {
                const float angle =
                    start + dir * span * fill * static_cast<float>(s) / static_cast<float>(steps);
                const Vector2 next = RayToRectEdge(r, centre, angle);
                // The winding depends on the fill direction. Both are visible, since Triangle
                // marks its vertices as not culled.
                Triangle(c3, at(prev.x, prev.y), at(next.x, next.y), cuv, uvAt(prev.x, prev.y),
                         uvAt(next.x, next.y), k);
                prev = next;
            }
            return;
        }
        }
    }
    if (image.type == Image::Type::Sliced && sprite && sprite->sliced()) {
        const Vector4 b = sprite->border();
        // Keeps the divisions below finite when the image reports zero pixels per unit.
        const float ppu = std::max(image.pixelsPerUnit(), 1e-4f);
        const float bl = b.x / ppu, bb = b.y / ppu, br = b.z / ppu, bt = b.w / ppu;
        // A rectangle smaller than its borders shrinks them in proportion.
        const float fx = bl + br > r.width ? r.width / (bl + br) : 1.0f;
        const float fy = bb + bt > r.height ? r.height / (bb + bt) : 1.0f;
        // With 30 units of width and borders of 20 on both sides, the factor is 0.75: each border
        // becomes 15 and the middle column has no width.
        const float xs[4] = {r.x, r.x + bl * fx, r.x + r.width - br * fx, r.x + r.width};
        const float ys[4] = {r.y, r.y + bb * fy, r.y + r.height - bt * fy, r.y + r.height};
        const Rect px = sprite->rect();
        const float tw = static_cast<float>(sprite->texture()->width()),
                    th = static_cast<float>(sprite->texture()->height());
        const float us[4] = {px.x / tw, (px.x + b.x) / tw, (px.x + px.width - b.z) / tw,
                             (px.x + px.width) / tw};
        const float vs[4] = {px.y / th, (px.y + b.y) / th, (px.y + px.height - b.w) / th,
                             (px.y + px.height) / th};
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi) {
                // Leaves the middle open, so that the image is just a frame.
                if (xi == 1 && yi == 1 && !image.fillCenter) continue;
                rectQuad(xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], {us[xi], vs[yi], us[xi + 1], vs[yi + 1]});
            }
        return;
    }
    if (image.type == Image::Type::Tiled && sprite) {
        const float ppu = std::max(image.pixelsPerUnit(), 1e-4f);
        float tw = sprite->rect().width / ppu, th = sprite->rect().height / ppu;
        // Without a usable tile or rectangle size the code goes on to the plain quad at the end.
        if (tw > 0 && th > 0 && r.width > 0 && r.height > 0) {
            // A tiny sprite over a big rectangle would be millions of quads: past a cap the
            // tiles grow instead, which looks the same from a distance.
            constexpr float kMaxTiles = 4096;
            const float tiles = std::ceil(r.width / tw) * std::ceil(r.height / th);
            if (tiles > kMaxTiles) {
                // Both tile sides grow by the square root of the excess: 16384 tiles give a factor
                // of 2, half as many along each side and about 4096 in total.
                const float grow = std::sqrt(tiles / kMaxTiles);
                tw *= grow;
                th *= grow;
            }
            // Whole tiles from the bottom left; the last column and row are cut at the edge,
            // their uvs with them. A sliver under a thousandth of a tile is dropped.
            const int nx = static_cast<int>(std::ceil(r.width / tw - 1e-3f));
            const int ny = static_cast<int>(std::ceil(r.height / th - 1e-3f));
            for (int yi = 0; yi < ny; ++yi) {
                const float y0 = r.y + static_cast<float>(yi) * th;
                const float y1 = std::min(y0 + th, r.y + r.height);
                // The texture is cut by the same share as the tile: a top row with half its height
                // ends halfway through the sprite's v range.
                const float v1 = uv.y + (uv.w - uv.y) * (y1 - y0) / th;
                for (int xi = 0; xi < nx; ++xi) {
                    const float x0 = r.x + static_cast<float>(xi) * tw;
                    const float x1 = std::min(x0 + tw, r.x + r.width);
                    rectQuad(x0, y0, x1, y1, {uv.x, uv.y, uv.x + (uv.z - uv.x) * (x1 - x0) / tw, v1});
                }
            }
            return;
        }
    }
    // Simple (and Tiled without a sprite: a plain rectangle).
    rectQuad(r.x, r.y, r.x + r.width, r.y + r.height, uv);
}

// Places text along the lines of the Text's own layout. It uses the atlas without a test, so
// callers make sure there is one. An outline comes from the material alone, as there is no
// property block here.
void GlRenderBackend::Impl::AddUiText(const Text& text, const Matrix4x4& toWorld) {
    const Color32 k = ToBytes(text.drawColor());
    if (k.a == 0 || text.text().empty()) return;
    const Text::Layout& layout = text.GetLayout();
    const float size = static_cast<float>(layout.fontSize);
    const float scale = size / atlas->bakedSize();
    const float h = HorizontalFraction(text.alignment());
    const Outline outline = OutlineOf(text.material().get(), nullptr);
    const bool outlined = outline.width > 0 && outline.color.a > 0;
    for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
        for (const Text::Line& line : layout.lines) {
            // The layout measured with estimated advances; the atlas knows the real ones, so
            // each line is placed again by the alignment inside the width the layout gave it.
            const float real = atlas->LineWidth(line.text) * scale;
            // A line laid out as 100 wide that really takes 90 moves right by 5 when centred, by
            // 10 when right-aligned and not at all when left-aligned.
            const float x = line.topLeft.x + (line.width - real) * h;
            // The spare height of a line is split above and below the glyphs: a line height of 24
            // at size 20 puts 2 units over the text.
            const float baseline =
                line.topLeft.y - (layout.lineHeight - size) * 0.5f - atlas->ascent() * scale;
            if (pass == 0)
                AddGlyphOutline(line.text, toWorld, x, baseline, scale, OutlineOffset(outline, scale),
                                OutlineBytes(outline, k));
            else
                AddGlyphs(line.text, toWorld, x, baseline, scale, k);
        }
    }
}

// Draws the canvases after the camera passes, with the viewport already set back to the whole
// target. They are gathered together, so graphics from different canvases can share a batch when
// matrix and state agree.
void GlRenderBackend::Impl::DrawCanvases(int screenWidth, int screenHeight) {
    Canvas::GetSortingCanvasesInDrawOrder(canvases);
    if (canvases.empty()) return;
    // Overlay canvases are laid out in the draw list's screen units with the origin at the bottom
    // left; the viewport scales them to the target.
    const Matrix4x4 overlay = Matrix4x4::Ortho(0, static_cast<float>(screenWidth), 0,
                                               static_cast<float>(screenHeight), -1000.0f, 1000.0f);
    const GLuint white = TextureFor(nullptr);
    const GLuint glyphs = atlas ? TextureFor(atlas->texture().get()) : white;
    BeginPieces();
    for (Canvas* canvas : canvases) {
        const Canvas* root = canvas->rootCanvas();
        Matrix4x4 vp = overlay;
        bool depth = false;
        if (root->renderMode() != RenderMode::ScreenSpaceOverlay) {
            const Camera* cam = root->worldCamera();
            // A world canvas without its own camera is seen through the main one. If no camera is
            // found, the canvas keeps the overlay matrix and no depth test.
            if (root->renderMode() == RenderMode::WorldSpace && !cam) cam = Camera::main();
            if (cam) {
                vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
                // World canvases sit among the scene's objects; camera canvases cover them.
                depth = root->renderMode() == RenderMode::WorldSpace;
            }
        }
        canvas->GetGraphicsInDrawOrder(graphics);
        for (const Graphic* g : graphics) {
            if (!g->isActiveAndEnabled()) continue;
            const Matrix4x4 toWorld = g->transform().localToWorldMatrix();
            // Graphics that are neither Image nor Text add nothing, and text is passed over when
            // there is no atlas.
            if (const auto* image = dynamic_cast<const Image*>(g)) {
                const Sprite* sprite = image->sprite().get();
                StreamBegin({sprite ? TextureFor(sprite->texture().get()) : white, Blend::Alpha, depth}, vp);
                AddImage(*image, toWorld);
            } else if (const auto* text = dynamic_cast<const Text*>(g); text && atlas) {
                StreamBegin({glyphs, Blend::Alpha, depth}, vp);
                AddUiText(*text, toWorld);
            }
        }
    }
    // The null view marks the UI pass; only streamed pieces were opened here, so no mesh batch
    // would need one.
    DrawPieces(nullptr);
}

// ---- Backend ------------------------------------------------------------------------------

GlRenderBackend::GlRenderBackend() : m_Impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as destroying a unique_ptr to it requires the full type.
GlRenderBackend::~GlRenderBackend() = default;

// Returns a ready backend, or null with the reason in `error` when shaders or GL objects cannot be
// set up. A missing or unreadable font is not a failure: it is logged and the backend runs without
// text.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(const std::string& fontPath, std::string& error,
                                                         const char* shaderVersion) {
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    if (!backend->m_Impl->Init(shaderVersion, error)) return nullptr;
    if (fontPath.empty()) {
        Log::Error("gl: no font file found, text will not be drawn");
    } else {
        std::string fontError;
        backend->m_Impl->atlas = GlyphAtlas::Load(fontPath, fontError);
        if (!backend->m_Impl->atlas) Log::Error("gl: " + fontError + "; text will not be drawn");
    }
    return backend;
}

// Tries out the shader sources under a given version line and throws the programs away. It needs a
// current GL context but no backend object.
bool GlRenderBackend::CompileShaders(const char* versionLine, std::string& error) {
    GLuint programs[4] = {};
    const bool ok = Impl::LinkAll(versionLine, programs, error);
    // Also covers a partial failure: programs that did link are deleted, and the zeros of the
    // others are ignored by GL.
    for (GLuint p : programs)
        glDeleteProgram(p);
    return ok;
}

// Only remembers the values; they take effect at the next Render. A size of 0 or less makes Render
// use the draw list's screen size, but ReadPixels then refuses to work.
void GlRenderBackend::SetTarget(unsigned framebuffer, int width, int height) {
    m_Target = framebuffer;
    m_TargetWidth = width;
    m_TargetHeight = height;
}

// Draws one frame into the chosen framebuffer. The passes come in list order, so a later camera
// draws over an earlier one, and the UI goes last.
void GlRenderBackend::Render(const DrawList& list) {
    Impl& s = *m_Impl;
    ++s.frame;
    s.stats = {};
    const int tw = m_TargetWidth > 0 ? m_TargetWidth : list.screenWidth();
    const int th = m_TargetHeight > 0 ? m_TargetHeight : list.screenHeight();
    glBindFramebuffer(GL_FRAMEBUFFER, m_Target);
    glViewport(0, 0, tw, th);
    // Turned on before the clear, which would otherwise leave the old depth in place.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    // Clears the whole target, as the cameras may cover only parts of it or ask for no clear.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float sx =
        list.screenWidth() > 0 ? static_cast<float>(tw) / static_cast<float>(list.screenWidth()) : 1.0f;
    const float sy =
        list.screenHeight() > 0 ? static_cast<float>(th) / static_cast<float>(list.screenHeight()) : 1.0f;
    for (const CameraPass& pass : list.passes()) {
        // Opaque meshes come first to lay down depth, which the shadows and the transparent draws
        // then test against without changing it.
        s.BeginPass(pass.view, tw, th, sx, sy);
        s.DrawOpaque(list.Opaque(pass), pass.view);
        s.DrawBlobShadows(list.BlobShadows(pass), pass.view);
        s.DrawTransparent(list.Transparent(pass), pass.view);
    }
    glViewport(0, 0, tw, th);
    s.DrawCanvases(list.screenWidth(), list.screenHeight());
    // The UI draws leave depth writes off; restoring them keeps a later depth clear by other code
    // working.
    glDepthMask(GL_TRUE);
    if (s.frame % 300 == 0) s.Evict();
    m_Last = s.stats;
    RenderStats::Record(m_Last);
}

// Reads the last target as RGBA bytes, bottom row first, as GL stores images. Returns false
// without touching the outputs if no frame was drawn or SetTarget gave no size. For framebuffer 0,
// read before the buffers are swapped, since the back buffer's contents are undefined afterwards.
bool GlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    if (m_Impl->frame == 0 || m_TargetWidth <= 0 || m_TargetHeight <= 0) return false;
    width = m_TargetWidth;
    height = m_TargetHeight;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Target);
    glReadBuffer(m_Target == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    // Rows are packed without padding, which matches the size the vector was given.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Also reports an error that an earlier GL call left pending, in which case the pixels may
    // still have been written.
    return glGetError() == GL_NO_ERROR;
}

} // namespace engine::gl
