/*
 * Turns a property name into its id through Shader::PropertyToID and calls the id overload, so a
 * name and its id address the same entry.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"

namespace engine {

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& color) {
    SetColor(Shader::PropertyToID(name), color);
}
void MaterialPropertyBlock::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& value) {
    SetVector(Shader::PropertyToID(name), value);
}

} // namespace engine
