/*
 * Wraps one ShaderProperties store behind setters and getters keyed by property id, with name
 * overloads that resolve to an id first. Queries, clearing and comparison go to that same store,
 * so a block has no other state to keep in step.
 */
#pragma once
// Per-renderer overrides of material values, set on a renderer (for all its slots or for one
// slot) without touching any material. The renderer keeps its own copy of what it is given.
#include <memory>
#include <string_view>

#include "engine/render/ShaderProperties.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetColor(int id, const Color& color) { m_Values.SetColor(id, color); }
    void SetFloat(int id, float value) { m_Values.SetFloat(id, value); }
    void SetInt(int id, int value) { m_Values.SetInt(id, value); }
    void SetVector(int id, const Vector4& value) { m_Values.SetVector(id, value); }
    // Takes the handle by value and moves it on, so passing a temporary costs no extra reference
    // count.
    void SetTexture(int id, std::shared_ptr<Texture> texture) { m_Values.SetTexture(id, std::move(texture)); }
    void SetColor(std::string_view name, const Color& color);
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const Vector4& value);

    Color GetColor(int id) const { return m_Values.GetColor(id); }
    float GetFloat(int id) const { return m_Values.GetFloat(id); }
    int GetInt(int id) const { return m_Values.GetInt(id); }
    Vector4 GetVector(int id) const { return m_Values.GetVector(id); }
    std::shared_ptr<Texture> GetTexture(int id) const { return m_Values.GetTexture(id); }

    bool HasProperty(int id) const { return m_Values.Has(id); }
    // The typed tests also ask for the stored type, where HasProperty asks by id alone.
    bool HasColor(int id) const { return m_Values.Has(id, ShaderPropertyType::Color); }
    bool HasFloat(int id) const { return m_Values.Has(id, ShaderPropertyType::Float); }
    bool HasInt(int id) const { return m_Values.Has(id, ShaderPropertyType::Int); }
    bool HasVector(int id) const { return m_Values.Has(id, ShaderPropertyType::Vector); }
    bool HasTexture(int id) const { return m_Values.Has(id, ShaderPropertyType::Texture); }

    void Clear() { m_Values.Clear(); }
    bool isEmpty() const { return m_Values.empty(); }

    // Refers to the live store: later Set and Clear calls show through it, and it must not outlive
    // the block.
    const ShaderProperties& values() const { return m_Values; }
    bool operator==(const MaterialPropertyBlock& other) const { return m_Values == other.m_Values; }

private:
    ShaderProperties m_Values;
};

} // namespace engine
