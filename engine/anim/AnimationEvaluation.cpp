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
    auto push = [&](const AnimationEvent& e, double at) { out.push_back({Ref<SceneObject>(&target), clip, e, at}); };

    const double len = clip->length();
    if (!clip->isLooping() || len <= 0) {
        for (const auto& e : clip->events())
            if (crossed(e.time)) push(e, e.time);
    } else {
        const bool pingPong = clip->wrapMode() == WrapMode::PingPong;
        double k0 = std::floor(lo / len);
        const double k1 = std::floor(hi / len);
        if (k1 - k0 > kMaxPasses) k0 = k1 - kMaxPasses;
        for (double k = k0; k <= k1; ++k) {
            const bool backwardPass = pingPong && std::fmod(std::fabs(k), 2.0) == 1.0;
            for (const auto& e : clip->events()) {
                // A ping-pong turn point belongs to the forward pass only, or it would fire twice.
                if (backwardPass && (e.time <= 0 || e.time >= len)) continue;
                const double at = k * len + (backwardPass ? len - e.time : e.time);
                if (crossed(at)) push(e, at);
            }
        }
    }
    // Delivery order follows the direction of play (only sorted when there is something to
    // order: this runs for every playing clip every frame and must not allocate).
    if (out.size() - first > 1)
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [forward](const PendingAnimationEvent& a, const PendingAnimationEvent& b) {
                         return forward ? a.at < b.at : a.at > b.at;
                     });
}

} // namespace engine
