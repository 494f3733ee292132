/*
 * Builds the squad's simple models out of coloured primitives. A MeshBuilder gathers parts, each a
 * mesh with a matrix and a colour, through chained calls, and Build merges them into one mesh.
 * That mesh and a material from Lit or Glow can then be hung under a scene object with AddMesh.
 */
#include "content/squad/SquadLook.h"

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"

namespace convoy::content::squad_look {

using engine::Vector3;

std::shared_ptr<engine::Material> Lit(std::string name) {
    return engine::Material::Create("Standard", std::move(name));
}

std::shared_ptr<engine::Material> Glow(std::string name, const engine::Color& tint) {
    auto material = engine::Material::Create("Particles/Standard Unlit", std::move(name));
    material->SetMainColor(tint);
    return material;
}

// Returns the builder itself so that calls can be chained; nothing is merged until Build.
MeshBuilder& MeshBuilder::Add(std::shared_ptr<engine::Mesh> mesh, const Vector3& position,
                              const Vector3& euler, const Vector3& scale, engine::Color32 color) {
    m_Parts.push_back(
        {std::move(mesh), engine::Matrix4x4::TRS(position, engine::Quaternion::Euler(euler), scale), color});
    return *this;
}

MeshBuilder& MeshBuilder::Box(const Vector3& position, const Vector3& size, engine::Color32 color,
                              const Vector3& euler) {
    // One box serves every call, since the size goes into the part's matrix as its scale.
    static const auto unit = engine::Mesh::Box();
    return Add(unit, position, euler, size, color);
}

MeshBuilder& MeshBuilder::RodZ(const Vector3& position, float radius, float length, engine::Color32 color,
                               const Vector3& euler, int segments) {
    // The cylinder stands along y; a quarter turn about x lays it along z.
    auto rod = engine::Mesh::Cylinder(radius, length, segments);
    // The right-hand turn applies first: the rod is laid along z, then tilted by the caller's
    // angles. Swapping the two would tilt it about the wrong axes.
    const engine::Quaternion q = engine::Quaternion::Euler(euler) * engine::Quaternion::Euler(90, 0, 0);
    m_Parts.push_back({std::move(rod), engine::Matrix4x4::TRS(position, q, Vector3::one), color});
    return *this;
}

MeshBuilder& MeshBuilder::DiscY(const Vector3& position, float radius, float height, engine::Color32 color,
                                int segments) {
    return Add(engine::Mesh::Cylinder(radius, height, segments), position, Vector3::zero, Vector3::one,
               color);
}

MeshBuilder& MeshBuilder::Ball(const Vector3& position, const Vector3& scale, engine::Color32 color) {
    // The radius of 0.5 makes the scale the ball's full width on each axis.
    static const auto unit = engine::Mesh::Sphere(0.5f, 16, 10);
    return Add(unit, position, Vector3::zero, scale, color);
}

// Leaves the parts in place, so the builder can be added to and built again.
std::shared_ptr<engine::Mesh> MeshBuilder::Build(std::string name) const {
    return engine::Mesh::Combine(m_Parts, std::move(name));
}

engine::MeshRenderer& AddMesh(engine::SceneObject& parent, const char* name,
                              std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                              const Vector3& localPosition) {
    auto& object = engine::SceneObject::Create(name, &parent.transform());
    object.transform().SetLocalPosition(localPosition);
    return object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

// Scales brightness and keeps alpha.
engine::Color32 Shade(engine::Color32 c, float f) {
    auto ch = [f](std::uint8_t v) {
        const float s = static_cast<float>(v) * f;
        // Clamped before the cast, as a float outside the byte's range has no defined result: 200
        // x 1.5 = 300 becomes 255. Fractions are dropped.
        return static_cast<std::uint8_t>(s > 255.0f ? 255.0f : (s < 0.0f ? 0.0f : s));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

} // namespace convoy::content::squad_look
