#pragma once
// A shader plus its values. Materials are shared assets (std::shared_ptr): editing one changes
// every renderer that uses it, which is why renderers hand out per-renderer copies on request
// and why property blocks exist.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    explicit Material(std::string_view shaderName, std::string name = {});
    // A copy with the same shader, values and queue, and an identity of its own.
    Material(const Material& other);
    Material& operator=(const Material& other);

    static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = {});

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return m_Shader; }
    void SetShader(std::shared_ptr<Shader> shader);

    // The shader's queue unless set here; SetRenderQueue(-1) goes back to the shader's.
    int renderQueue() const;
    void SetRenderQueue(int queue) { m_RenderQueue = queue; }
    bool enableInstancing() const { return m_EnableInstancing; }
    void SetEnableInstancing(bool on) { m_EnableInstancing = on; }

    void SetColor(int id, const Color& color) { m_Values.SetColor(id, color); }
    void SetFloat(int id, float value) { m_Values.SetFloat(id, value); }
    void SetInt(int id, int value) { m_Values.SetInt(id, value); }
    void SetVector(int id, const Vector4& value) { m_Values.SetVector(id, value); }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { m_Values.SetTexture(id, std::move(texture)); }
    void SetColor(std::string_view name, const Color& color);
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const Vector4& value);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    Color GetColor(int id) const { return m_Values.GetColor(id); }
    float GetFloat(int id) const { return m_Values.GetFloat(id); }
    int GetInt(int id) const { return m_Values.GetInt(id); }
    Vector4 GetVector(int id) const { return m_Values.GetVector(id); }
    std::shared_ptr<Texture> GetTexture(int id) const { return m_Values.GetTexture(id); }
    bool HasProperty(int id) const { return m_Values.Has(id); }

    // Tiling and offset of a texture property live in its "<name>_ST" vector
    // (scale.x, scale.y, offset.x, offset.y); these keep that vector in step.
    void SetTextureOffset(int textureId, const Vector2& offset);
    void SetTextureScale(int textureId, const Vector2& scale);
    Vector2 GetTextureOffset(int textureId) const;
    Vector2 GetTextureScale(int textureId) const; // (1, 1) when never set

    // The main tint ("_BaseColor", white when unset) and texture ("_BaseMap").
    Color color() const;
    void SetMainColor(const Color& color);
    std::shared_ptr<Texture> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);

    const ShaderProperties& values() const { return m_Values; }

    // Drops the values and makes renderers skip this material from now on: what destroying a
    // per-renderer copy means while other handles to it may still be around.
    void Destroy();
    bool destroyed() const { return m_Destroyed; }
    // Non-null and not destroyed.
    static bool IsAlive(const std::shared_ptr<Material>& material) { return material && !material->m_Destroyed; }

    // Distinct per material object, copies included; draw sorting batches by it.
    std::uint64_t instanceId() const { return m_InstanceId; }

private:
    static std::uint64_t NextInstanceId();

    std::shared_ptr<Shader> m_Shader;
    std::string m_Name;
    int m_RenderQueue = -1;
    bool m_EnableInstancing = true;
    bool m_Destroyed = false;
    ShaderProperties m_Values;
    std::uint64_t m_InstanceId;
};

} // namespace engine
