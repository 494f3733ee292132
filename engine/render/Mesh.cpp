/*
 * Stores vertex attributes and one index list per submesh, checks them as they are set, and
 * generates primitive and merged meshes. Normals, uvs, colours and indices are checked against the
 * vertex count, so vertices have to be set first. The generators fill plain arrays and pass them
 * through the same public setters, which gives their output the same checks and bounds. Changes to
 * vertex or index data raise the revision, which tells a holder of an uploaded copy that it is
 * old.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {

namespace {
// GetTriangles returns a reference, so its answer for a missing submesh needs an object that
// outlives the call.
const std::vector<std::uint32_t> kNoIndices;

// Appends a quad a-b-c-d (clockwise seen from the front) with one normal.
void AddQuad(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector2>& uv, std::vector<std::uint32_t>& idx,
             const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& normal) {
    // Read before the inserts, so the indices count from this quad's first vertex. For the second
    // face of a box it is 4, giving the triangles 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(v.size());
    v.insert(v.end(), {a, b, c, d});
    n.insert(n.end(), {normal, normal, normal, normal});
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Vertices go in first because the other setters compare against them; in another order the new
// mesh would refuse the arrays as not matching zero vertices.
std::shared_ptr<Mesh> Build(std::string name, std::vector<Vector3> v, std::vector<Vector3> n, std::vector<Vector2> uv,
                            std::vector<std::uint32_t> idx) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(idx));
    return mesh;
}
} // namespace

Mesh::Mesh(std::string name) : m_Name(std::move(name)) {}

// Clears attributes whose count no longer fits, so a stored list is either empty or as long as the
// vertices. Lists of matching length stay, and normals kept this way describe the old shape until
// they are set or recalculated.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    m_Vertices = std::move(vertices);
    if (!m_Normals.empty() && m_Normals.size() != m_Vertices.size()) m_Normals.clear();
    if (!m_UVs.empty() && m_UVs.size() != m_Vertices.size()) m_UVs.clear();
    if (!m_Colors.empty() && m_Colors.size() != m_Vertices.size()) m_Colors.clear();
    RecalculateBounds();
    MarkModified();
}

// An empty list removes the normals. One of the wrong length is refused as a whole: the normals
// stored before stay and the revision does not move.
void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!normals.empty() && normals.size() != m_Vertices.size()) {
        Log::Error("Mesh::SetNormals: the count does not match the vertices");
        return;
    }
    m_Normals = std::move(normals);
    MarkModified();
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
    if (!uvs.empty() && uvs.size() != m_Vertices.size()) {
        Log::Error("Mesh::SetUVs: the count does not match the vertices");
        return;
    }
    m_UVs = std::move(uvs);
    MarkModified();
}

void Mesh::SetColors(std::vector<Color32> colors) {
    if (!colors.empty() && colors.size() != m_Vertices.size()) {
        Log::Error("Mesh::SetColors: the count does not match the vertices");
        return;
    }
    m_Colors = std::move(colors);
    MarkModified();
}

void Mesh::SetSubMeshCount(int count) {
    m_SubMeshes.resize(static_cast<std::size_t>(std::max(count, 0)));
    MarkModified();
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0 || indices.size() % 3 != 0) {
        Log::Error("Mesh::SetTriangles: needs three indices per triangle and a submesh index of 0 or more");
        return false;
    }
    // Every index is tested before anything is stored, so a refused call leaves the mesh as it
    // was. With 4 vertices the largest index accepted is 3.
    for (std::uint32_t i : indices)
        if (i >= m_Vertices.size()) {
            Log::Error("Mesh::SetTriangles: an index points past the vertices");
            return false;
        }
    // Slots skipped on the way stay empty: setting submesh 3 on a mesh that has one submesh makes
    // four, with 1 and 2 holding no triangles.
    if (static_cast<std::size_t>(subMesh) >= m_SubMeshes.size()) m_SubMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
    m_SubMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
    MarkModified();
    return true;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= m_SubMeshes.size()) return kNoIndices;
    return m_SubMeshes[static_cast<std::size_t>(subMesh)];
}

int Mesh::triangleCount() const {
    std::size_t n = 0;
    for (const auto& s : m_SubMeshes) n += s.size() / 3;
    return static_cast<int>(n);
}

// Each triangle adds its face normal to its three corners, and the sums are then normalised.
// Triangles sharing a vertex index blend smoothly, while corners split into separate vertices, as
// in Box, keep a hard edge.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(m_Vertices.size());
    for (const auto& s : m_SubMeshes)
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3& a = m_Vertices[s[i]];
            const Vector3& b = m_Vertices[s[i + 1]];
            const Vector3& c = m_Vertices[s[i + 2]];
            // Clockwise front faces in a left-handed space: (b - a) x (c - a) points out.
            const Vector3 face = Vector3::Cross(b - a, c - a);
            // The cross product is added at full length, twice the triangle's area, so large
            // triangles weigh more. Legs of 1 and 2 at a right angle add a vector of length 2,
            // legs of 1 and 1 only length 1.
            normals[s[i]] += face;
            normals[s[i + 1]] += face;
            normals[s[i + 2]] += face;
        }
    for (Vector3& n : normals) n = n.Normalized();
    m_Normals = std::move(normals);
    MarkModified();
}

void Mesh::RecalculateBounds() {
    if (m_Vertices.empty()) {
        m_Bounds = Bounds();
        return;
    }
    // Starting from the first vertex instead of zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 lo = m_Vertices.front(), hi = m_Vertices.front();
    for (const Vector3& v : m_Vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_Bounds.SetMinMax(lo, hi);
}

// The name stays, and the revision goes up instead of starting over, so emptying the mesh also
// shows as a change.
void Mesh::Clear() {
    m_Vertices.clear();
    m_Normals.clear();
    m_UVs.clear();
    m_Colors.clear();
    m_SubMeshes.clear();
    m_Bounds = Bounds();
    MarkModified();
}

// Uses 24 vertices, four per face, because each corner needs a different normal on each of the
// three faces that meet there.
std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    // Each face: bottom-left, top-left, top-right, bottom-right as seen from outside.
    AddQuad(v, n, uv, idx, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
    AddQuad(v, n, uv, idx, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});
    AddQuad(v, n, uv, idx, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0});
    AddQuad(v, n, uv, idx, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
    AddQuad(v, n, uv, idx, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
    AddQuad(v, n, uv, idx, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});
    return Build("Box", std::move(v), std::move(n), std::move(uv), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    const float hw = width * 0.5f, hh = height * 0.5f;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    AddQuad(v, n, uv, idx, {-hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}, {0, 0, -1});
    return Build("Quad", std::move(v), std::move(n), std::move(uv), std::move(idx));
}

// Lays out (cells + 1) x (cells + 1) vertices row by row, x running fastest; the default gives 121
// vertices and 200 triangles. Raising cells to at least 1 also keeps the divisions below valid.
std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int cells) {
    cells = std::max(cells, 1);
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    const int row = cells + 1;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cells);
            const float w = static_cast<float>(z) / static_cast<float>(cells);
            v.push_back({(u - 0.5f) * width, 0, (w - 0.5f) * depth});
            n.push_back(Vector3::up);
            uv.push_back({u, w});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // b lies one row further along z than a. With 10 cells a row is 11 vertices, so the
            // cell at x = 2, z = 1 has a = 13 and b = 24, and the triangles 13, 24, 25 and 13, 25,
            // 14.
            const auto a = static_cast<std::uint32_t>(z * row + x);
            const auto b = a + static_cast<std::uint32_t>(row);
            // Seen from above (+y) with +z up the screen: a, b, b+1 runs clockwise.
            idx.insert(idx.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    return Build("Plane", std::move(v), std::move(n), std::move(uv), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float hh = height * 0.5f;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    // Runs to segments inclusive: the last column repeats the first position but with u = 1.
    // Without it the closing strip would squeeze the whole texture backwards from near 1 to 0.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float a = t * 2.0f * Mathf::PI;
        const Vector3 dir{PortableMath::Sin(a), 0, PortableMath::Cos(a)};
        v.push_back(dir * radius + Vector3{0, -hh, 0});
        v.push_back(dir * radius + Vector3{0, hh, 0});
        n.push_back(dir);
        n.push_back(dir);
        uv.push_back({t, 0});
        uv.push_back({t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        const auto b = static_cast<std::uint32_t>(i * 2);
        // The angle grows towards +x from +z, so seen from outside the next column lies to the left.
        idx.insert(idx.end(), {b, b + 3, b + 1, b, b + 2, b + 3});
    }
    // The caps repeat the rim with vertices of their own, since their normals point along y and
    // the side's point outwards.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? -hh : hh;
        const Vector3 normal = cap == 0 ? Vector3::down : Vector3::up;
        const auto centre = static_cast<std::uint32_t>(v.size());
        v.push_back({0, y, 0});
        n.push_back(normal);
        uv.push_back({0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI;
            v.push_back({PortableMath::Sin(a) * radius, y, PortableMath::Cos(a) * radius});
            n.push_back(normal);
            uv.push_back({0.5f + PortableMath::Sin(a) * 0.5f, 0.5f + PortableMath::Cos(a) * 0.5f});
        }
        for (int i = 0; i < segments; ++i) {
            const auto p = centre + 1 + static_cast<std::uint32_t>(i);
            // The same rim order is clockwise from above but anticlockwise from below, so the
            // bottom cap swaps two corners.
            if (cap == 1)
                idx.insert(idx.end(), {centre, p, p + 1});
            else
                idx.insert(idx.end(), {centre, p + 1, p});
        }
    }
    return Build("Cylinder", std::move(v), std::move(n), std::move(uv), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    // Tilts the side normal up to stand square to the surface: radius 0.5 and height 1 give 0.5,
    // and (1, 0.5) is at right angles to the side's direction (-0.5, 1). A height of zero or less
    // falls back to horizontal normals.
    const float slope = height > 0 ? radius / height : 0.0f;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float a = t * 2.0f * Mathf::PI;
        const Vector3 dir{PortableMath::Sin(a), 0, PortableMath::Cos(a)};
        const Vector3 normal = (dir + Vector3{0, slope, 0}).Normalized();
        v.push_back(dir * radius);
        // The tip is repeated for each column, as a single shared vertex could hold only one
        // normal and one u.
        v.push_back({0, height, 0});
        n.push_back(normal);
        n.push_back(normal);
        uv.push_back({t, 0});
        uv.push_back({t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        const auto b = static_cast<std::uint32_t>(i * 2);
        idx.insert(idx.end(), {b, b + 2, b + 1});
    }
    const auto centre = static_cast<std::uint32_t>(v.size());
    v.push_back(Vector3::zero);
    n.push_back(Vector3::down);
    uv.push_back({0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        v.push_back({PortableMath::Sin(a) * radius, 0, PortableMath::Cos(a) * radius});
        n.push_back(Vector3::down);
        uv.push_back({0.5f + PortableMath::Sin(a) * 0.5f, 0.5f + PortableMath::Cos(a) * 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
        const auto p = centre + 1 + static_cast<std::uint32_t>(i);
        idx.insert(idx.end(), {centre, p + 1, p});
    }
    return Build("Cone", std::move(v), std::move(n), std::move(uv), std::move(idx));
}

// A grid of rings + 1 rows from the bottom pole up, each with segments + 1 columns so that the
// seam gets its own u. The defaults give 17 rows of 25, 425 vertices.
std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    for (int r = 0; r <= rings; ++r) {
        const float vt = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = vt * Mathf::PI; // 0 at the bottom pole
        for (int s = 0; s <= segments; ++s) {
            const float ut = static_cast<float>(s) / static_cast<float>(segments);
            const float a = ut * 2.0f * Mathf::PI;
            const Vector3 dir{PortableMath::Sin(polar) * PortableMath::Sin(a), -PortableMath::Cos(polar),
                              PortableMath::Sin(polar) * PortableMath::Cos(a)};
            v.push_back(dir * radius);
            n.push_back(dir);
            uv.push_back({ut, vt});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const auto b = a + row;
            // At the poles a whole row sits at one point, so one triangle of each pair there
            // covers practically no area.
            idx.insert(idx.end(), {a, b + 1, b, a, a + 1, b + 1});
        }
    return Build("Sphere", std::move(v), std::move(n), std::move(uv), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::Combine(const std::vector<Part>& parts, std::string name) {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<Color32> colors;
    std::vector<std::vector<std::uint32_t>> subMeshes;
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        const Mesh& m = *part.mesh;
        // A part's indices count from 0 and move up by the vertices already collected: after a
        // 24-vertex box, index 2 becomes 26.
        const auto base = static_cast<std::uint32_t>(v.size());
        // Normals go through the inverse transpose so that scaled parts stay lit correctly.
        const Matrix4x4 normalMatrix = part.transform.Inverse().Transpose();
        for (int i = 0; i < m.vertexCount(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            v.push_back(part.transform.MultiplyPoint3x4(m.m_Vertices[k]));
            // Every vertex needs an entry in each list, or the setters below would refuse the list
            // for the count. A part without normals gets up, one without uvs (0, 0), and one
            // without colours the part's colour, which otherwise multiplies the colours it has.
            n.push_back(m.m_Normals.empty() ? Vector3::up : normalMatrix.MultiplyVector(m.m_Normals[k]).Normalized());
            uv.push_back(m.m_UVs.empty() ? Vector2::zero : m.m_UVs[k]);
            colors.push_back(m.m_Colors.empty() ? part.color
                                                : Color32(Color(m.m_Colors[k]) * Color(part.color)));
        }
        // A mirroring transform turns the winding inside out; swap two corners to keep faces outward.
        const bool mirrored = part.transform.Determinant() < 0;
        // The result has as many submeshes as the part with the most; parts with fewer add nothing
        // to the later ones.
        if (subMeshes.size() < m.m_SubMeshes.size()) subMeshes.resize(m.m_SubMeshes.size());
        for (std::size_t s = 0; s < m.m_SubMeshes.size(); ++s) {
            const auto& src = m.m_SubMeshes[s];
            for (std::size_t i = 0; i + 2 < src.size(); i += 3) {
                subMeshes[s].push_back(base + src[i]);
                // Turns corners 0, 1, 2 into 0, 2, 1 when mirrored. A scale of (-1, 1, 1) has
                // determinant -1 and takes this path.
                subMeshes[s].push_back(base + src[mirrored ? i + 2 : i + 1]);
                subMeshes[s].push_back(base + src[mirrored ? i + 1 : i + 2]);
            }
        }
    }
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetColors(std::move(colors));
    for (std::size_t s = 0; s < subMeshes.size(); ++s) mesh->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s));
    return mesh;
}

} // namespace engine
