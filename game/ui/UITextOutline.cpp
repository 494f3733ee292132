/*
 * Reads and writes outline width and colour as properties of a text's material. Both setters go
 * through OwnMaterial, which gives the text a private copy on first use, so other texts sharing
 * the original keep their look. The getters read whatever material is present and make no copy.
 */
#include "game/ui/UITextOutline.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "game/ui/TextOutline.h"

namespace convoy {

namespace {

constexpr std::string_view kInstanceSuffix = " (Instance)";
constexpr std::string_view kUiTextShader = "UI/Default";

engine::Material& OwnMaterial(engine::Text& text) {
    const std::shared_ptr<engine::Material>& current = text.material();
    // The name suffix marks a copy made earlier. "UI Text" becomes "UI Text (Instance)" on the
    // first write, and later writes reuse that material instead of copying again.
    if (current && current->name().ends_with(kInstanceSuffix)) return *current;
    std::shared_ptr<engine::Material> copy = current ? std::make_shared<engine::Material>(*current)
                                                     : engine::Material::Create(kUiTextShader, "UI Text");
    copy->SetName(copy->name() + std::string(kInstanceSuffix));
    text.SetMaterial(copy);
    return *copy;
}

} // namespace

void UITextOutline::SetWidth(engine::Text& text, float width) {
    OwnMaterial(text).SetFloat(TextOutline::WidthId(), width);
}

void UITextOutline::SetColor(engine::Text& text, engine::Color32 color) {
    OwnMaterial(text).SetColor(TextOutline::ColorId(), color);
}

float UITextOutline::Width(const engine::Text& text) {
    const auto& material = text.material();
    // A text without a material reports width 0.
    return material ? material->GetFloat(TextOutline::WidthId()) : 0.0f;
}

engine::Color32 UITextOutline::Color(const engine::Text& text) {
    const auto& material = text.material();
    return material ? engine::Color32(material->GetColor(TextOutline::ColorId())) : engine::Color32();
}

} // namespace convoy
