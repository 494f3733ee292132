/*
 * Samples one clip at the node's wrapped time and adds each curve's value, weighted, to the pose,
 * then queues the events crossed since the previous step.
 */
#include "engine/anim/AnimationClipPlayable.h"

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationSystem.h"

namespace engine {

AnimationClipPlayable::AnimationClipPlayable(AnimationGraph& graph, std::shared_ptr<AnimationClip> clip)
    : AnimationPlayable(graph, 0), m_Clip(std::move(clip)) {
    // Read once here, so a later change of the clip's length or wrap mode leaves this node's
    // duration as it was.
    if (m_Clip && m_Clip->wrapMode() == WrapMode::Once) SetDuration(m_Clip->length());
}

void AnimationClipPlayable::Accumulate(AnimationEvaluation& evaluation, float weight) {
    if (!m_Clip || weight <= 0 || !evaluation.pose) return;
    const std::vector<int>& targets = evaluation.pose->Bind(*m_Clip);
    const float t = m_Clip->WrapTime(GetTime());
    const auto& curves = m_Clip->curves();
    for (std::size_t i = 0; i < curves.size(); ++i) evaluation.pose->Add(targets[i], curves[i].curve.Evaluate(t), weight);
    if (evaluation.target)
        CollectCrossedEvents(m_Clip, GetPreviousTime(), GetTime(), *evaluation.target, AnimationSystem::pending());
}

} // namespace engine
