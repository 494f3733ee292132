#include "engine/anim/AnimationEvaluation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// A jump across many loops still fires every pass, but a runaway time cannot hang the frame.
constexpr double kMaxPasses = 1000;
} // namespace

void CollectCrossedEvents(const std::shared_ptr<const AnimationClip>& clip, double from, double to,
                          SceneObject& target, std::vector<PendingAnimationEvent>& out) {
    if (!clip || from == to || clip->events().empty()) return;
    const bool forward = to > from;
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    const bool includeZero = forward && from == 0;
    auto crossed = [&](double at) {
        if (forward) return (at > lo || (includeZero && at == lo)) && at <= hi;
        return at >= lo && at < hi;
    };
    const std::size_t first = out.size();
    const auto& snapshot = clip->eventSnapshot();
    const std::vector<AnimationEvent>& events = *snapshot;
    auto push = [&](std::size_t index, double at) {
        out.push_back({Ref<SceneObject>(&target), clip, snapshot, index, at});
    };

    const double len = clip->length();
    if (!clip->isLooping() || len <= 0) {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (crossed(events[i].time)) push(i, events[i].time);
    } else {
        const bool pingPong = clip->wrapMode() == WrapMode::PingPong;
        double k0 = std::floor(lo / len);
        const double k1 = std::floor(hi / len);
        if (k1 - k0 > kMaxPasses) k0 = k1 - kMaxPasses;
        for (double k = k0; k <= k1; ++k) {
            const bool backwardPass = pingPong && std::fmod(std::fabs(k), 2.0) == 1.0;
            for (std::size_t i = 0; i < events.size(); ++i) {
                const AnimationEvent& e = events[i];
                // A ping-pong turn point belongs to the forward pass only, or it would fire twice.
                if (backwardPass && (e.time <= 0 || e.time >= len)) continue;
                const double at = k * len + (backwardPass ? len - e.time : e.time);
                if (crossed(at)) push(i, at);
            }
        }
    }
    // Delivery order follows the direction of play. A stable insertion sort: a few events at
    // most, and this runs for every playing clip every frame, so it must not allocate.
    for (std::size_t i = first + 1; i < out.size(); ++i) {
        PendingAnimationEvent e = std::move(out[i]);
        std::size_t j = i;
        for (; j > first && (forward ? e.at < out[j - 1].at : e.at > out[j - 1].at); --j)
            out[j] = std::move(out[j - 1]);
        out[j] = std::move(e);
    }
}

} // namespace engine
