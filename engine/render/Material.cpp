/*
 * Combines a shared shader with a set of property values stored under integer ids. Overloads that
 * take a name look up the id and forward to the id versions, and the main colour and texture are
 * shortcuts to fixed ids. Reads of colour, scale and offset supply a default when nothing is
 * stored.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine {

namespace {
// Scale is in x and y, offset in z and w; this default leaves texture coordinates unchanged.
constexpr Vector4 kDefaultScaleOffset{1, 1, 0, 0};
}

// Ids start at 1, leaving 0 for draws without a material in the opaque sort key. The counter is
// not atomic, so materials must not be created on several threads at once.
std::uint64_t Material::NextInstanceId() {
    static std::uint64_t next = 0;
    return ++next;
}

// A null shader is replaced by the "Standard" lookup, because renderQueue() dereferences the
// shader without a check.
Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : m_Shader(shader ? std::move(shader) : Shader::Find("Standard")), m_Name(std::move(name)),
      m_InstanceId(NextInstanceId()) {}

Material::Material(std::string_view shaderName, std::string name) : Material(Shader::Find(shaderName), std::move(name)) {}

// The copy takes over the settings, including the destroyed flag, but gets its own id so that draw
// sorting can tell the two apart.
Material::Material(const Material& other)
    : m_Shader(other.m_Shader), m_Name(other.m_Name), m_RenderQueue(other.m_RenderQueue),
      m_EnableInstancing(other.m_EnableInstancing), m_Destroyed(other.m_Destroyed), m_Values(other.m_Values),
      m_InstanceId(NextInstanceId()) {}

// The id is left alone: it belongs to this object, not to the contents assigned to it.
Material& Material::operator=(const Material& other) {
    if (this != &other) {
        m_Shader = other.m_Shader;
        m_Name = other.m_Name;
        m_RenderQueue = other.m_RenderQueue;
        m_EnableInstancing = other.m_EnableInstancing;
        m_Destroyed = other.m_Destroyed;
        m_Values = other.m_Values;
    }
    return *this;
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
    return std::make_shared<Material>(shaderName, std::move(name));
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    // Null is ignored and the current shader stays.
    if (shader) m_Shader = std::move(shader);
}

// A negative stored queue means the shader's own queue applies, so a later shader change can alter
// the result.
int Material::renderQueue() const { return m_RenderQueue >= 0 ? m_RenderQueue : m_Shader->renderQueue(); }

void Material::SetColor(std::string_view name, const Color& color) { SetColor(Shader::PropertyToID(name), color); }
void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void Material::SetVector(std::string_view name, const Vector4& value) { SetVector(Shader::PropertyToID(name), value); }
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}

// Scale and offset share one vector, so it is read, half replaced and written back. With scale (2,
// 2), setting offset (0.5, 0) stores (2, 2, 0.5, 0).
void Material::SetTextureOffset(int textureId, const Vector2& offset) {
    const int st = Shader::TextureScaleOffsetID(textureId);
    Vector4 v = m_Values.GetVector(st, kDefaultScaleOffset);
    v.z = offset.x;
    v.w = offset.y;
    m_Values.SetVector(st, v);
}

// Changes the other half in the same way, keeping the offset.
void Material::SetTextureScale(int textureId, const Vector2& scale) {
    const int st = Shader::TextureScaleOffsetID(textureId);
    Vector4 v = m_Values.GetVector(st, kDefaultScaleOffset);
    v.x = scale.x;
    v.y = scale.y;
    m_Values.SetVector(st, v);
}

Vector2 Material::GetTextureOffset(int textureId) const {
    const Vector4 v = m_Values.GetVector(Shader::TextureScaleOffsetID(textureId), kDefaultScaleOffset);
    return {v.z, v.w};
}

Vector2 Material::GetTextureScale(int textureId) const {
    const Vector4 v = m_Values.GetVector(Shader::TextureScaleOffsetID(textureId), kDefaultScaleOffset);
    return {v.x, v.y};
}

Color Material::color() const { return m_Values.GetColor(ShaderIds::BaseColor(), Color::white); }
void Material::SetMainColor(const Color& color) { SetColor(ShaderIds::BaseColor(), color); }
std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture(ShaderIds::BaseMap()); }
void Material::SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(ShaderIds::BaseMap(), std::move(texture)); }

// Drops the stored values but keeps the shader, so renderQueue() still works for code that holds
// the material afterwards.
void Material::Destroy() {
    m_Destroyed = true;
    m_Values.Clear();
}

} // namespace engine
