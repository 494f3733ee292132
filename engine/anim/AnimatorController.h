#pragma once
// The state machine asset an Animator plays: layers of named states, each playing one clip.
// There are no authored transitions; the owner moves between states with Play and
// CrossFade, which is all the game's controllers ask of it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip; // may be empty: the state then holds the pose
    float speed = 1;
    int nameHash = 0;                    // Animator::StringToHash(name)
    int fullPathHash = 0;                // of "<layer name>.<state name>"
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1; // the first layer always plays at weight 1
    std::vector<AnimatorState> states;
    int defaultState = 0;    // entered on enable
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : m_Name(std::move(name)) {}
    static std::shared_ptr<AnimatorController> Create(std::string name = {}) {
        return std::make_shared<AnimatorController>(std::move(name));
    }

    const std::string& name() const { return m_Name; }

    // Returns the new layer's index.
    int AddLayer(std::string name, float defaultWeight = 1);
    // Adds a state to a layer (the first layer is made on demand) and returns its index in
    // the layer, or -1 for a bad layer or a name the layer already has.
    int AddState(int layer, std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1);
    void SetDefaultState(int layer, int stateIndex);

    int layerCount() const { return static_cast<int>(m_Layers.size()); }
    const AnimatorControllerLayer* layer(int index) const;
    // Index in the layer of the state whose short or full-path hash is `hash`, else -1.
    int FindState(int layer, int hash) const;

private:
    std::string m_Name;
    std::vector<AnimatorControllerLayer> m_Layers;
};

} // namespace engine
