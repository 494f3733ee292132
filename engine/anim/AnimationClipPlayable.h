#pragma once
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayable.h"

namespace engine {

// Plays one clip. Its duration is the clip's length for Once clips and infinite otherwise,
// so IsDone turns true at the end of a non-looping clip.
class AnimationClipPlayable final : public AnimationPlayable {
public:
    const std::shared_ptr<AnimationClip>& clip() const { return m_Clip; }

protected:
    void Accumulate(AnimationEvaluation& evaluation, float weight) override;

private:
    friend class AnimationGraph; // nodes are made by their graph only, which keeps their state
    AnimationClipPlayable(AnimationGraph& graph, std::shared_ptr<AnimationClip> clip);

    std::shared_ptr<AnimationClip> m_Clip;
};

} // namespace engine
