/*
 * Stores shader values in a small unsorted vector that is searched from the front, with one entry
 * per id. Every setter goes through Slot, which finds or appends the entry and stamps its kind;
 * the getters go through Find and check that kind before reading. Since Slot is the one place that
 * appends, it alone upholds the one-entry rule that Find, Remove and the comparison lean on.
 */
#include "engine/render/ShaderProperties.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

ShaderProperty& ShaderProperties::Slot(int id, ShaderPropertyType type) {
    // The reference returned is good only until the next append, which may move the vector, so the
    // setters write through it at once.
    for (ShaderProperty& p : m_Entries)
        if (p.id == id) {
            p.type = type;
            // Lets go of the old texture, so an id reused for a number or colour does not keep it
            // alive.
            if (type != ShaderPropertyType::Texture) p.texture.reset();
            return p;
        }
    ShaderProperty& p = m_Entries.emplace_back();
    p.id = id;
    p.type = type;
    return p;
}

void ShaderProperties::SetColor(int id, const Color& c) { Slot(id, ShaderPropertyType::Color).value = {c.r, c.g, c.b, c.a}; }
void ShaderProperties::SetFloat(int id, float v) { Slot(id, ShaderPropertyType::Float).value = {v, 0, 0, 0}; }
void ShaderProperties::SetInt(int id, int v) {
    ShaderProperty& p = Slot(id, ShaderPropertyType::Int);
    p.intValue = v;
    // The float copy lets GetFloat read an int with no special case. The exact value stays in
    // intValue, since a float cannot hold every int: 16777217 would come back as 16777216.
    p.value = {static_cast<float>(v), 0, 0, 0};
}
void ShaderProperties::SetVector(int id, const Vector4& v) { Slot(id, ShaderPropertyType::Vector).value = v; }
void ShaderProperties::SetTexture(int id, std::shared_ptr<Texture> texture) {
    // A null texture still makes an entry: Has(id) is then true although GetTexture returns null.
    // Use Remove to unset the id.
    Slot(id, ShaderPropertyType::Texture).texture = std::move(texture);
}

const ShaderProperty* ShaderProperties::Find(int id) const {
    for (const ShaderProperty& p : m_Entries)
        if (p.id == id) return &p;
    return nullptr;
}

bool ShaderProperties::Has(int id, ShaderPropertyType type) const {
    const ShaderProperty* p = Find(id);
    return p && p->type == type;
}

bool ShaderProperties::Remove(int id) {
    // Ids are unique, so at most one entry goes, and the others keep their order.
    return std::erase_if(m_Entries, [id](const ShaderProperty& p) { return p.id == id; }) > 0;
}

Color ShaderProperties::GetColor(int id, const Color& fallback) const {
    const ShaderProperty* p = Find(id);
    if (!p || (p->type != ShaderPropertyType::Color && p->type != ShaderPropertyType::Vector)) return fallback;
    return {p->value.x, p->value.y, p->value.z, p->value.w};
}

float ShaderProperties::GetFloat(int id, float fallback) const {
    const ShaderProperty* p = Find(id);
    if (!p || (p->type != ShaderPropertyType::Float && p->type != ShaderPropertyType::Int)) return fallback;
    return p->value.x;
}

int ShaderProperties::GetInt(int id, int fallback) const {
    const ShaderProperty* p = Find(id);
    if (!p) return fallback;
    if (p->type == ShaderPropertyType::Int) return p->intValue;
    // The cast drops the fraction toward zero: 2.9 reads as 2 and -2.9 as -2.
    if (p->type == ShaderPropertyType::Float) return static_cast<int>(p->value.x);
    return fallback;
}

Vector4 ShaderProperties::GetVector(int id, const Vector4& fallback) const {
    const ShaderProperty* p = Find(id);
    if (!p || (p->type != ShaderPropertyType::Color && p->type != ShaderPropertyType::Vector)) return fallback;
    return p->value;
}

std::shared_ptr<Texture> ShaderProperties::GetTexture(int id) const {
    const ShaderProperty* p = Find(id);
    return p && p->type == ShaderPropertyType::Texture ? p->texture : nullptr;
}

bool ShaderProperties::operator==(const ShaderProperties& other) const {
    // With equal sizes and unique ids, looking up each of our entries in the other list is enough;
    // no second pass is needed, and the order of setting does not matter.
    if (m_Entries.size() != other.m_Entries.size()) return false;
    for (const ShaderProperty& p : m_Entries) {
        const ShaderProperty* q = other.Find(p.id);
        if (!q || q->type != p.type || !q->value.Exact(p.value) || q->intValue != p.intValue || q->texture != p.texture)
            return false;
    }
    return true;
}

} // namespace engine
