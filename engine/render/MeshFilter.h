#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : m_Mesh(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return m_Mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> m_Mesh;
};

} // namespace engine
