#pragma once
// The list of shader values a material or a property block holds, by property id. An id has
// one value; setting it again, with any kind, replaces it. Colours and vectors read as each
// other, ints read as floats, as shaders see them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector4.h"

namespace engine {

class Texture;

enum class ShaderPropertyType : std::uint8_t { Color, Float, Int, Vector, Texture };

struct ShaderProperty {
    int id = 0;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 value;     // Color (r, g, b, a), Vector, or Float in x
    int intValue = 0;  // Int
    std::shared_ptr<Texture> texture;
};

class ShaderProperties {
public:
    void SetColor(int id, const Color& color);
    void SetFloat(int id, float value);
    void SetInt(int id, int value);
    void SetVector(int id, const Vector4& value);
    void SetTexture(int id, std::shared_ptr<Texture> texture);

    // The fallback when the id is unset or holds a kind that does not convert.
    Color GetColor(int id, const Color& fallback = Color::clear) const;
    float GetFloat(int id, float fallback = 0) const;
    int GetInt(int id, int fallback = 0) const;
    Vector4 GetVector(int id, const Vector4& fallback = Vector4::zero) const;
    std::shared_ptr<Texture> GetTexture(int id) const;

    bool Has(int id) const { return Find(id) != nullptr; }
    bool Has(int id, ShaderPropertyType type) const;
    const ShaderProperty* Find(int id) const;
    bool Remove(int id);

    // Keeps the storage, so a block cleared and refilled every frame allocates nothing.
    void Clear() { m_Entries.clear(); }
    bool empty() const { return m_Entries.empty(); }
    std::size_t size() const { return m_Entries.size(); }
    const std::vector<ShaderProperty>& entries() const { return m_Entries; }

    bool operator==(const ShaderProperties& other) const;

private:
    ShaderProperty& Slot(int id, ShaderPropertyType type);
    std::vector<ShaderProperty> m_Entries;
};

} // namespace engine
