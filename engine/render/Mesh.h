#pragma once
// Vertex data and index lists (one per submesh). Front faces wind clockwise seen from the
// front, the convention of this left-handed space; the GL backend sets glFrontFace(GL_CW).
// Meshes are shared assets; a backend uploads one again when revision() moves on.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/render/AssetId.h"

namespace engine {

class Mesh {
public:
    explicit Mesh(std::string name = {});

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // Setting vertices recalculates the bounds. Normals, uvs and colours are optional; when
    // given they must match the vertex count, else they are dropped with an error.
    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uvs);
    void SetColors(std::vector<Color32> colors);
    const std::vector<Vector3>& vertices() const { return m_Vertices; }
    const std::vector<Vector3>& normals() const { return m_Normals; }
    const std::vector<Vector2>& uv() const { return m_UVs; }
    const std::vector<Color32>& colors() const { return m_Colors; }
    int vertexCount() const { return static_cast<int>(m_Vertices.size()); }

    int subMeshCount() const { return static_cast<int>(m_SubMeshes.size()); }
    // Grows with empty submeshes or drops the last ones.
    void SetSubMeshCount(int count);
    // Triangles of one submesh, three indices each; the submesh is made when missing. Indices
    // outside the vertices, or a count not divisible by three, are refused with an error.
    bool SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;
    // Triangles of all submeshes.
    int triangleCount() const;

    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return m_Bounds; }
    void Clear();

    void MarkModified() { ++m_Revision; }
    std::uint32_t revision() const { return m_Revision; }
    // Unique to this mesh object, copies included.
    std::uint64_t assetId() const { return m_Id.value(); }

    // Primitives, centred on the origin unless said otherwise, with normals and uvs.
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one);
    // Upright along y.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // In the xy plane, facing -z (towards a camera looking down +z).
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    // In the xz plane, facing +y, split into cells along each side.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int cells = 10);
    // Base circle at y = 0, tip at y = height.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);

    // One mesh from several placed parts; each part's submesh i joins submesh i of the result.
    // How content builds models out of primitives.
    struct Part {
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 transform = Matrix4x4::identity;
        Color32 color{255, 255, 255, 255}; // written to the vertex colours
    };
    static std::shared_ptr<Mesh> Combine(const std::vector<Part>& parts, std::string name = {});

private:
    std::string m_Name;
    std::vector<Vector3> m_Vertices;
    std::vector<Vector3> m_Normals;
    std::vector<Vector2> m_UVs;
    std::vector<Color32> m_Colors;
    std::vector<std::vector<std::uint32_t>> m_SubMeshes;
    Bounds m_Bounds;
    std::uint32_t m_Revision = 1;
    AssetId m_Id;
};

} // namespace engine
