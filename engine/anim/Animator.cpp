/*
 * Plays the states of an AnimatorController on a scene object, with a current state and, during a
 * fade, a next state on each layer. Play and CrossFadeInFixedTime only queue a request; Update
 * starts it, advances the times, blends the layers into the pose, applies that and then promotes a
 * next state whose fade has run out. A state's previousTime and time bound the events to collect,
 * so they are made equal only after Accumulate has used them. ResetLayers rebuilds m_Layers from
 * the controller's defaults whenever the layer counts differ.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/AnimationEvaluation.h"
#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "engine/scene/SceneObject.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    // A name that hashes to 0 matches nothing, even where the info's own hashes are 0.
    return hash != 0 && (hash == shortNameHash || hash == fullPathHash);
}

int Animator::StringToHash(std::string_view name) {
    // CRC-32 (IEEE), so hashes are stable across runs and platforms.
    std::uint32_t crc = 0xFFFFFFFFu;
    // Reading the bytes as unsigned keeps those above 127 from being sign-extended into the upper
    // bits of the CRC.
    for (unsigned char c : name) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return static_cast<int>(~crc);
}

Animator::Animator() {
    AnimationSystem::Register(*this);
}

Animator::~Animator() {
    AnimationSystem::Unregister(*this);
}

AnimationPose& Animator::pose() {
    // Kept when the controller changes, so the resting values read by earlier clips stay in force.
    if (!m_Pose) m_Pose = std::make_unique<AnimationPose>(sceneObject());
    return *m_Pose;
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    m_Controller = std::move(controller);
    // Has to follow every change of m_Controller, because the system's tick skips animators whose
    // flag is 0.
    AnimationSystem::SetHasController(*this, m_Controller != nullptr);
    ResetLayers();
}

void Animator::ResetLayers() {
    m_Layers.clear();
    if (!m_Controller) return;
    for (int i = 0; i < m_Controller->layerCount(); ++i) {
        const AnimatorControllerLayer& l = *m_Controller->layer(i);
        LayerPlayback p;
        // A layer without states plays nothing, but still takes an entry so that indices match the
        // controller's.
        p.current.state = l.states.empty() ? -1 : l.defaultState;
        p.weight = i == 0 ? 1.0f : l.defaultWeight;
        m_Layers.push_back(p);
    }
}

int Animator::layerCount() const {
    return static_cast<int>(m_Layers.size());
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return m_Layers[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) return;
    m_Layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

const AnimatorState* Animator::StateAt(int layer, int state) const {
    if (!m_Controller) return nullptr;
    const AnimatorControllerLayer* l = m_Controller->layer(layer);
    if (!l || state < 0 || state >= static_cast<int>(l->states.size())) return nullptr;
    return &l->states[static_cast<std::size_t>(state)];
}

// The result is above 0 in every case, which lets Info divide by it.
double Animator::StateLength(int layer, int state) const {
    const AnimatorState* s = StateAt(layer, state);
    // A state without a clip (or with an empty one) counts passes of one second.
    if (!s || !s->clip || s->clip->length() <= 0) return 1.0;
    return s->clip->length();
}

AnimatorStateInfo Animator::Info(int layer, const StatePlayback& playback) const {
    AnimatorStateInfo info;
    const AnimatorState* s = StateAt(layer, playback.state);
    if (!s) return info;
    info.shortNameHash = s->nameHash;
    info.fullPathHash = s->fullPathHash;
    info.length = static_cast<float>(StateLength(layer, playback.state));
    // The playback time is not wrapped, so the whole part counts finished passes: 2.5 seconds into
    // a 2 second clip gives 1.25.
    info.normalizedTime = static_cast<float>(playback.time / info.length);
    info.speed = s->speed;
    info.loop = s->clip && s->clip->isLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, m_Layers[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, m_Layers[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && m_Layers[static_cast<std::size_t>(layer)].next.state >= 0;
}

bool Animator::HasState(int layer, int stateHash) const {
    return m_Controller && m_Controller->FindState(layer, stateHash) >= 0;
}

// A negative layer searches all of them in order and receives the index of the first match;
// otherwise only the given layer is searched.
bool Animator::Find(int stateHash, int& layer, int& state) const {
    if (!m_Controller) return false;
    if (layer >= 0) {
        state = m_Controller->FindState(layer, stateHash);
        return state >= 0;
    }
    for (int l = 0; l < m_Controller->layerCount(); ++l)
        if ((state = m_Controller->FindState(l, stateHash)) >= 0) {
            layer = l;
            return true;
        }
    return false;
}

void Animator::Queue(int stateHash, int layer, const Request& request) {
    // Syncs with a controller whose layer count has changed, so that the layer found below has an
    // entry. This restarts all layers at their defaults.
    if (m_Layers.size() != static_cast<std::size_t>(m_Controller ? m_Controller->layerCount() : 0))
        ResetLayers();
    int state = -1;
    if (!Find(stateHash, layer, state) || layer >= layerCount()) {
        Log::Warning(Format("Animator '{0}': no state with hash {1}", sceneObject().name(), stateHash));
        return;
    }
    LayerPlayback& l = m_Layers[static_cast<std::size_t>(layer)];
    // Each layer holds one request, so a later one before the next Update replaces it. A failed
    // lookup returns earlier and leaves a waiting request alone.
    l.hasRequest = true;
    l.request = request;
    l.request.state = state;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    Request r;
    // The match is exact, so callers have to pass the constant itself.
    if (normalizedTime == kKeepTime) {
        r.keepTime = true;
    } else {
        // Stays a fraction until Update, where the state and its length are known: 0.5 on a 4
        // second clip starts at 2 seconds.
        r.normalized = true;
        r.normalizedTime = normalizedTime;
    }
    Queue(stateHash, layer, r);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::CrossFadeInFixedTime(int stateHash, float fixedDuration, int layer, float fixedTimeOffset) {
    Request r;
    // A negative duration becomes 0, which Update treats as an immediate switch.
    r.fade = std::max(0.0f, fixedDuration);
    r.time = fixedTimeOffset;
    Queue(stateHash, layer, r);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedDuration, int layer,
                                    float fixedTimeOffset) {
    CrossFadeInFixedTime(StringToHash(stateName), fixedDuration, layer, fixedTimeOffset);
}

void Animator::Accumulate(int layer, const StatePlayback& playback, float weight) {
    const AnimatorState* s = StateAt(layer, playback.state);
    // A state without a clip adds no weight, so during a fade its share goes to the layers below
    // or the resting values.
    if (!s || !s->clip || weight <= 0) return;
    AnimationPose& p = pose();
    const std::vector<int>& targets = p.Bind(*s->clip);
    const float t = s->clip->WrapTime(playback.time);
    const auto& curves = s->clip->curves();
    for (std::size_t i = 0; i < curves.size(); ++i)
        p.Add(targets[i], curves[i].curve.Evaluate(t), weight);
    // Takes the unwrapped times, since wrapped ones would run backwards at a loop: a step from 1.9
    // to 2.1 on a 2 second looping clip crosses its end.
    CollectCrossedEvents(s->clip, playback.previousTime, playback.time, sceneObject(),
                         AnimationSystem::pending());
}

void Animator::Update(float deltaTime) {
    if (!m_Controller) return;
    if (m_Layers.size() != static_cast<std::size_t>(m_Controller->layerCount())) ResetLayers();
    // Holds events back until the layers are finished with, so a receiver that calls SetController
    // does not clear m_Layers during the loops below. Inside the system's tick they wait for its
    // outer batch.
    AnimationSystem::BeginBatch();
    const double step = static_cast<double>(deltaTime) * m_Speed;

    for (int li = 0; li < layerCount(); ++li) {
        LayerPlayback& l = m_Layers[static_cast<std::size_t>(li)];
        if (l.hasRequest) {
            const Request& r = l.request;
            double start = r.time;
            // Keeping the time only makes sense for the state already playing; another state
            // starts at 0.
            if (r.keepTime && r.state == l.current.state)
                start = l.current.time;
            else if (r.keepTime)
                start = 0;
            else if (r.normalized)
                start = r.normalizedTime * StateLength(li, r.state);
            // A jump fires no events: the previous time moves with it.
            const StatePlayback target{r.state, start, start};
            // With no current state there is nothing to fade from, so the request switches at
            // once. Otherwise it takes the next slot, replacing the state of a fade still under
            // way.
            if (r.fade <= 0 || l.current.state < 0) {
                l.current = target;
                l.next = {};
                l.fadeDuration = l.fadeElapsed = 0;
            } else {
                l.next = target;
                l.fadeDuration = r.fade;
                l.fadeElapsed = 0;
            }
            l.hasRequest = false;
        }
        // Requests are handled first, so a state started in this call already advances: from 0
        // with a step of 0.02 it is sampled at 0.02, and its events count from 0.
        if (const AnimatorState* s = StateAt(li, l.current.state)) l.current.time += step * s->speed;
        if (const AnimatorState* s = StateAt(li, l.next.state)) {
            l.next.time += step * s->speed;
            // The absolute step lets a fade progress during backwards playback too; at speed 0 it
            // stands still.
            l.fadeElapsed += static_cast<float>(std::fabs(step));
        }
    }

    AnimationPose& p = pose();
    p.Begin();
    for (int li = 0; li < layerCount(); ++li) {
        LayerPlayback& l = m_Layers[static_cast<std::size_t>(li)];
        const float layerWeight = li == 0 ? 1.0f : l.weight;
        // A next state is set only with a fade above 0, so the division holds. After 0.1 of 0.4
        // seconds f is 0.25, leaving the current state 0.75.
        const float f = l.next.state >= 0 ? std::clamp(l.fadeElapsed / l.fadeDuration, 0.0f, 1.0f) : 0.0f;
        if (layerWeight > 0) {
            Accumulate(li, l.current, 1 - f);
            Accumulate(li, l.next, f);
        }
        p.CommitLayer(layerWeight);
    }
    p.Apply(m_ApplyRootMotion);

    // Layers at weight 0 are included, so events they passed in silence do not fire once their
    // weight rises.
    for (auto& l : m_Layers) {
        l.current.previousTime = l.current.time;
        l.next.previousTime = l.next.time;
        if (l.next.state >= 0 && l.fadeElapsed >= l.fadeDuration) {
            // This step was already blended with f at 1, so the promotion causes no visible
            // change. The next state brings its time along.
            l.current = l.next;
            l.next = {};
            l.fadeDuration = l.fadeElapsed = 0;
        }
    }
    AnimationSystem::EndBatch();
}

void Animator::OnEnable() {
    // The frame hook may have been removed since construction, and without it no tick would reach
    // this animator.
    AnimationSystem::EnsureHook();
}

void Animator::OnDisable() {
    // Drops waiting requests as well, but writes nothing to the object, which keeps its last
    // animated values.
    if (!m_KeepStateOnDisable) ResetLayers();
}

} // namespace engine
