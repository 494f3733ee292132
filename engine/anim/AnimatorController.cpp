/*
 * Builds and searches the layer and state lists of a controller. Layers and states are only ever
 * appended, so an index handed out stays valid, while a pointer from layer() can dangle once
 * another layer is added. Bad indices are answered with -1, null or no change.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"

namespace engine {

int AnimatorController::AddLayer(std::string name, float defaultWeight) {
    AnimatorControllerLayer layer;
    layer.name = std::move(name);
    layer.defaultWeight = defaultWeight;
    m_Layers.push_back(std::move(layer));
    return layerCount() - 1;
}

int AnimatorController::AddState(int layer, std::string name, std::shared_ptr<AnimationClip> clip, float speed) {
    if (layer == 0 && m_Layers.empty()) AddLayer("Base Layer");
    if (layer < 0 || layer >= layerCount()) return -1;
    auto& l = m_Layers[static_cast<std::size_t>(layer)];
    const int hash = Animator::StringToHash(name);
    // Compares hashes, not text, so a different name with an equal hash is refused too. The same
    // name in another layer is accepted.
    for (const auto& s : l.states)
        if (s.nameHash == hash) return -1;
    AnimatorState state;
    state.nameHash = hash;
    // Must come before `name` is moved from below. State "Run" in "Base Layer" hashes "Base
    // Layer.Run".
    state.fullPathHash = Animator::StringToHash(l.name + "." + name);
    state.name = std::move(name);
    state.clip = std::move(clip);
    state.speed = speed;
    l.states.push_back(std::move(state));
    return static_cast<int>(l.states.size()) - 1;
}

void AnimatorController::SetDefaultState(int layer, int stateIndex) {
    if (layer < 0 || layer >= layerCount()) return;
    auto& l = m_Layers[static_cast<std::size_t>(layer)];
    if (stateIndex >= 0 && stateIndex < static_cast<int>(l.states.size())) l.defaultState = stateIndex;
}

const AnimatorControllerLayer* AnimatorController::layer(int index) const {
    if (index < 0 || index >= layerCount()) return nullptr;
    return &m_Layers[static_cast<std::size_t>(index)];
}

int AnimatorController::FindState(int layer, int hash) const {
    const AnimatorControllerLayer* l = this->layer(layer);
    if (!l) return -1;
    // The first match wins, on either hash.
    for (std::size_t i = 0; i < l->states.size(); ++i)
        if (l->states[i].nameHash == hash || l->states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

} // namespace engine
