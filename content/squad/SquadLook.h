#pragma once
// Building blocks shared by the squad's models, bullets and effects.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace convoy::content::squad_look {

// Lit and opaque; parts carry their shading in their vertex colours, the tint multiplies them.
std::shared_ptr<engine::Material> Lit(std::string name);
// Unlit and see-through, for what glows: bullets, emitters, sparks.
std::shared_ptr<engine::Material> Glow(std::string name, const engine::Color& tint);

// Collects primitive parts into one mesh, so each model part is one draw.
class MeshBuilder {
public:
    MeshBuilder& Add(std::shared_ptr<engine::Mesh> mesh, const engine::Vector3& position,
                     const engine::Vector3& euler, const engine::Vector3& scale, engine::Color32 color);
    MeshBuilder& Box(const engine::Vector3& position, const engine::Vector3& size, engine::Color32 color,
                     const engine::Vector3& euler = engine::Vector3::zero);
    // Axis along z (a barrel, a tube), centred on `position`.
    MeshBuilder& RodZ(const engine::Vector3& position, float radius, float length, engine::Color32 color,
                      const engine::Vector3& euler = engine::Vector3::zero, int segments = 14);
    // Axis along y (a turret ring, a hub).
    MeshBuilder& DiscY(const engine::Vector3& position, float radius, float height, engine::Color32 color,
                       int segments = 20);
    MeshBuilder& Ball(const engine::Vector3& position, const engine::Vector3& scale, engine::Color32 color);
    bool Empty() const { return m_Parts.empty(); }
    std::shared_ptr<engine::Mesh> Build(std::string name) const;

private:
    std::vector<engine::Mesh::Part> m_Parts;
};

// A child holding a mesh renderer.
engine::MeshRenderer& AddMesh(engine::SceneObject& parent, const char* name,
                              std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                              const engine::Vector3& localPosition = engine::Vector3::zero);

engine::Color32 Shade(engine::Color32 color, float factor);

} // namespace convoy::content::squad_look
