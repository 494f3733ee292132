/*
 * Picks the live virtual camera for an output camera, blends to it when it changes and writes the
 * resulting pose and lens out. Brains register in a static list as they wake, and a single frame
 * hook steps those in LateUpdate mode; ManualUpdate does one step for either mode. Within a step
 * the camera choice and its events come first, then the blend clock, then the pipelines of the
 * cameras involved, and the output last, since each part reads what the one before it left.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

std::vector<Ref<CameraBrain>>& Brains() {
    static std::vector<Ref<CameraBrain>> brains;
    return brains;
}
std::uint64_t g_HookId = 0;

// Walks down a chain of interrupted blends, so that cameras of the older blends keep moving too. A
// blend that began from a running one has no from camera, only a nested blend. The same camera may
// be added twice; ManualUpdate filters that.
void CollectBlendCameras(const CameraBlend& blend, std::vector<VirtualCamera*>& out) {
    if (VirtualCamera* to = blend.toCamera()) out.push_back(to);
    if (VirtualCamera* from = blend.fromCamera()) out.push_back(from);
    if (const CameraBlend* nested = blend.fromBlend()) CollectBlendCameras(*nested, out);
}

bool Contains(const std::vector<Ref<VirtualCamera>>& list, const VirtualCamera* camera) {
    return std::any_of(list.begin(), list.end(), [camera](const Ref<VirtualCamera>& c) { return c.Get() == camera; });
}

} // namespace

CameraBrain::~CameraBrain() = default;

// Called on both Awake and OnEnable. The check keeps a single hook in place, as a second one would
// step every LateUpdate brain twice a frame.
void CameraBrain::InstallHook() {
    // FrameLoop::Reset drops every hook; the next brain puts it back.
    if (!FrameLoop::HasHook(g_HookId)) g_HookId = FrameLoop::AddHook(FramePhase::AfterLateUpdate, &LateUpdateAll);
}

void CameraBrain::LateUpdateAll() {
    auto& brains = Brains();
    std::erase_if(brains, [](const Ref<CameraBrain>& b) { return !b; });
    // By index: a brain's events may create another brain.
    for (std::size_t i = 0; i < brains.size(); ++i) {
        CameraBrain* brain = brains[i].Get();
        if (brain && brain->isActiveAndEnabled() && brain->m_UpdateMethod == UpdateMethod::LateUpdate)
            brain->ManualUpdate(Time::deltaTime());
    }
}

void CameraBrain::Awake() {
    auto& brains = Brains();
    std::erase_if(brains, [](const Ref<CameraBrain>& b) { return !b; });
    brains.emplace_back(this);
    // Start the output from the object's present pose and lens, so CurrentCameraState is
    // meaningful before any virtual camera has gone live.
    m_Output.rawPosition = transform().position();
    m_Output.rawOrientation = transform().rotation();
    if (Camera* camera = OutputCamera()) {
        m_Output.lens.fieldOfView = camera->fieldOfView();
        m_Output.lens.nearClipPlane = camera->nearClipPlane();
        m_Output.lens.farClipPlane = camera->farClipPlane();
        m_Output.lens.orthographicSize = camera->orthographicSize();
    }
    InstallHook();
}

void CameraBrain::OnEnable() { InstallHook(); }

Camera* CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

// With no outgoing camera the custom list is not consulted. Otherwise the highest score wins: 4
// for an exact pair, 3 for (from, any), 2 for (any, to), 1 for (any, any).
CameraBlendDefinition CameraBrain::LookupBlend(const VirtualCamera* from, const VirtualCamera& to) const {
    if (!from) return m_DefaultBlend;
    const std::string& fromName = from->name();
    const std::string& toName = to.name();
    const CustomBlend* best = nullptr;
    int bestScore = 0;
    for (const auto& c : m_CustomBlends) {
        const bool fromMatches = c.from.empty() || c.from == fromName;
        const bool toMatches = c.to.empty() || c.to == toName;
        if (!fromMatches || !toMatches) continue;
        // Exact pair, then (from, any), then (any, to), then (any, any).
        const int score = (c.from.empty() ? 0 : 2) + (c.to.empty() ? 0 : 1) + 1;
        // Strictly greater, so the earlier of two equal entries stays. The 1 in every score lets
        // even an (any, any) entry beat the initial 0 and replace the default blend.
        if (score > bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    return best ? best->blend : m_DefaultBlend;
}

bool CameraBrain::IsLive(const VirtualCamera& camera, bool dominantOnly) const {
    if (m_Active.Get() == &camera) return true;
    if (dominantOnly) return false;
    return m_Blend && m_Blend->Uses(camera);
}

// Every brain chooses from the same global set of enabled cameras. With priority and activation
// order of 10/3, 10/5 and 5/9, the second wins: priority decides first, the later activation
// breaks the tie.
VirtualCamera* CameraBrain::ChooseLiveCamera() const {
    static std::vector<VirtualCamera*> candidates; // reused: no allocation per frame
    candidates.clear();
    VirtualCamera::GetActiveCameras(candidates);
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : candidates) {
        if (!best || c->priority() > best->priority() ||
            (c->priority() == best->priority() && c->activationOrder() > best->activationOrder()))
            best = c;
    }
    return best;
}

void CameraBrain::ManualUpdate(float deltaTime) {
    VirtualCamera* previous = m_Active.Get();
    VirtualCamera* live = ChooseLiveCamera();

    bool started = false;
    // When no camera is active the last one stays in m_Active, so the output holds instead of
    // jumping.
    if (live && live != previous) {
        const CameraBlendDefinition definition = LookupBlend(previous, *live);
        // A null previous always counts as a cut, which is why the blend branch below can read
        // previous->state().
        const bool cut = !previous || definition.BlendTime() <= 0.0f;
        if (cut) {
            m_Blend.reset();
        } else if (m_Blend) {
            // Interrupted: blend on from wherever the running blend stands.
            const CameraState snapshot = m_Blend->State();
            m_Blend = std::make_unique<CameraBlend>(nullptr, std::move(m_Blend), *live, definition, snapshot);
        } else {
            m_Blend = std::make_unique<CameraBlend>(previous, nullptr, *live, definition, previous->state());
        }
        // A blend created in this step is not advanced until the next, so it does not lose its
        // first deltaTime.
        started = !cut;
        // Set before the events, so a handler asking for ActiveVirtualCamera gets the incoming
        // camera. The pipelines run after the events and therefore see what handlers changed.
        m_Active = live;
        CameraActivatedEvent.Raise(live, previous);
        if (cut) CameraCutEvent.Raise(this);
    }
    if (m_Blend && !started) {
        m_Blend->Advance(deltaTime);
        if (m_Blend->IsComplete()) m_Blend.reset();
    }

    m_ToUpdate.clear();
    if (VirtualCamera* active = m_Active.Get()) m_ToUpdate.push_back(active);
    if (m_Blend) CollectBlendCameras(*m_Blend, m_ToUpdate);
    m_UpdatedThisStep.clear();
    for (VirtualCamera* camera : m_ToUpdate) {
        // Each camera runs once per step. The active camera is normally also the blend's target,
        // and a second run would damp it and advance its noise clock twice.
        if (Contains(m_UpdatedThisStep, camera)) continue;
        m_UpdatedThisStep.emplace_back(camera);
        UpdateCamera(*camera, deltaTime);
    }
    // This step's list becomes the reference for the next; the older one is cleared and refilled
    // then, keeping its capacity.
    std::swap(m_UpdatedLastStep, m_UpdatedThisStep);

    if (m_Blend)
        m_Output = m_Blend->State();
    else if (VirtualCamera* active = m_Active.Get())
        m_Output = active->state();
    WriteOutput();
}

void CameraBrain::UpdateCamera(VirtualCamera& camera, float deltaTime) {
    // A disabled camera taking part in a blend holds its last state.
    if (!camera.isActiveAndEnabled()) return;
    // Must read the list of the previous step, before the swap. A camera missing from it has been
    // standing by, and its old damped position would make it glide in from a stale place.
    if (!Contains(m_UpdatedLastStep, &camera)) camera.SetPreviousStateIsValid(false);
    camera.UpdateCameraState(m_WorldUp, deltaTime);
}

void CameraBrain::WriteOutput() {
    // Until a first camera goes live, the output object's own transform and lens are left alone.
    if (!m_Active && !m_Blend) return;
    transform().SetPositionAndRotation(m_Output.finalPosition(), m_Output.finalOrientation());
    if (Camera* camera = OutputCamera()) {
        camera->SetFieldOfView(m_Output.lens.fieldOfView);
        camera->SetNearClipPlane(m_Output.lens.nearClipPlane);
        camera->SetFarClipPlane(m_Output.lens.farClipPlane);
        camera->SetOrthographicSize(m_Output.lens.orthographicSize);
    }
}

} // namespace engine
