#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Renderers register on construction and leave on destruction. Leaving only nulls the entry;
// the list is compacted at the start of the next walk, so destruction in bulk (a scene
// unload) stays linear and walks never see the list shift under them.
struct Registry {
    std::vector<Renderer*> all;
    std::vector<Renderer*> updated;
    // Beside `updated`: set between OnEnable and OnDisable. The update walk reads this dense
    // array and touches only those renderers, not the hundreds of pooled idle ones.
    std::vector<std::uint8_t> live;
    bool dirty = false;
    std::uint64_t hook = 0;
    std::shared_ptr<RenderBackend> backend = std::make_shared<NullRenderBackend>();
    bool keepDrawList = false;
    DrawList list;
    std::vector<Camera*> cameras;
};

Registry& R() {
    static Registry registry;
    return registry;
}

struct Plane {
    Vector3 normal;
    float distance;
};

void FrustumPlanes(const Matrix4x4& m, Plane (&planes)[6]) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i)
        planes[i] = {{rows[i].x, rows[i].y, rows[i].z}, rows[i].w};
}

bool Visible(const Bounds& b, const Plane (&planes)[6]) {
    for (const Plane& p : planes) {
        const float reach = Mathf::Abs(p.normal.x) * b.extents.x + Mathf::Abs(p.normal.y) * b.extents.y +
                            Mathf::Abs(p.normal.z) * b.extents.z;
        if (Vector3::Dot(p.normal, b.center) + p.distance + reach < 0) return false;
    }
    return true;
}

void Compact(std::vector<Renderer*>& list, std::size_t Renderer::*index) {
    std::size_t out = 0;
    for (Renderer* r : list) {
        if (!r) continue;
        r->*index = out;
        list[out++] = r;
    }
    list.resize(out);
}

RenderView MakeView(const Camera& camera) {
    RenderView v;
    v.camera = &camera;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.position = camera.transform().position();
    v.forward = camera.transform().forward();
    v.cullingMask = camera.cullingMask();
    const Rect px = camera.pixelRect();
    v.x = static_cast<int>(px.x);
    v.y = static_cast<int>(px.y);
    v.width = static_cast<int>(px.width);
    v.height = static_cast<int>(px.height);
    v.clearFlags = camera.clearFlags();
    v.backgroundColor = camera.backgroundColor();
    return v;
}

} // namespace

void RenderSystem::EnsureInstalled() {
    Registry& r = R();
    if (FrameLoop::HasHook(r.hook)) return;
    r.hook = FrameLoop::AddHook(FramePhase::Render, [] { RenderFrame(Time::deltaTime()); });
}

void RenderSystem::Register(Renderer& renderer) {
    EnsureInstalled();
    Registry& r = R();
    renderer.m_RegistryIndex = r.all.size();
    r.all.push_back(&renderer);
    if (renderer.m_WantsRenderPhaseUpdate) {
        renderer.m_UpdateRegistryIndex = r.updated.size();
        r.updated.push_back(&renderer);
        r.live.push_back(0);
    }
}

void RenderSystem::Unregister(Renderer& renderer) {
    Registry& r = R();
    if (renderer.m_RegistryIndex < r.all.size() && r.all[renderer.m_RegistryIndex] == &renderer)
        r.all[renderer.m_RegistryIndex] = nullptr;
    if (renderer.m_WantsRenderPhaseUpdate && renderer.m_UpdateRegistryIndex < r.updated.size() &&
        r.updated[renderer.m_UpdateRegistryIndex] == &renderer) {
        r.updated[renderer.m_UpdateRegistryIndex] = nullptr;
        r.live[renderer.m_UpdateRegistryIndex] = 0;
    }
    r.dirty = true;
}

void RenderSystem::SetLive(Renderer& renderer, bool live) {
    Registry& r = R();
    if (renderer.m_WantsRenderPhaseUpdate && renderer.m_UpdateRegistryIndex < r.updated.size() &&
        r.updated[renderer.m_UpdateRegistryIndex] == &renderer)
        r.live[renderer.m_UpdateRegistryIndex] = live ? 1 : 0;
}

std::size_t RenderSystem::rendererCount() {
    Registry& r = R();
    return static_cast<std::size_t>(std::count_if(r.all.begin(), r.all.end(), [](Renderer* x) { return x; }));
}

void RenderSystem::SetBackend(std::shared_ptr<RenderBackend> backend) {
    R().backend = backend ? std::move(backend) : std::make_shared<NullRenderBackend>();
}

RenderBackend& RenderSystem::backend() {
    return *R().backend;
}

void RenderSystem::SetKeepDrawList(bool on) {
    R().keepDrawList = on;
}
bool RenderSystem::keepDrawList() {
    return R().keepDrawList;
}
const DrawList& RenderSystem::drawList() {
    return R().list;
}

const DrawList& RenderSystem::BuildDrawList() {
    Registry& r = R();
    CompactRegistry();
    r.list.Clear(Screen::width(), Screen::height());
    Camera::GetAllCameras(r.cameras);
    // Few cameras: an insertion sort by depth keeps creation order for ties and allocates nothing.
    for (std::size_t i = 1; i < r.cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && r.cameras[j]->depth() < r.cameras[j - 1]->depth(); --j)
            std::swap(r.cameras[j], r.cameras[j - 1]);

    for (Camera* camera : r.cameras) {
        const RenderView view = MakeView(*camera);
        Plane planes[6];
        FrustumPlanes(view.viewProjection, planes);
        r.list.BeginPass(view);
        // CollectDraws never creates renderers, so the list is stable during this walk.
        for (Renderer* renderer : r.all) {
            if (!renderer || !renderer->ShouldDraw()) continue;
            const int layer = renderer->sceneObject().layer;
            if (layer >= 0 && layer < 32 && !(view.cullingMask & (1u << layer))) continue;
            if (!Visible(renderer->bounds(), planes)) continue;
            renderer->CollectDraws(r.list, view);
        }
        r.list.EndPass();
    }
    return r.list;
}

void RenderSystem::CompactRegistry() {
    Registry& r = R();
    if (!r.dirty) return;
    Compact(r.all, &Renderer::m_RegistryIndex);
    std::size_t out = 0;
    for (std::size_t i = 0; i < r.updated.size(); ++i)
        if (r.updated[i]) r.live[out++] = r.live[i];
    r.live.resize(out);
    Compact(r.updated, &Renderer::m_UpdateRegistryIndex);
    r.dirty = false;
}

void RenderSystem::RenderFrame(float deltaTime) {
    Registry& r = R();
    CompactRegistry();
    // Updates may create renderers (a stop callback plays a pooled effect); those join the end
    // of the list and are stepped in this pass too. Destroyed ones only leave null entries.
    for (std::size_t i = 0; i < r.updated.size(); ++i) {
        if (!r.live[i]) continue;
        Renderer* renderer = r.updated[i];
        if (renderer && renderer->isActiveAndEnabled()) renderer->RenderPhaseUpdate(deltaTime);
    }
    if (r.backend->needsDrawList() || r.keepDrawList)
        BuildDrawList();
    else
        r.list.Clear(Screen::width(), Screen::height());
    r.backend->Render(r.list);
}

} // namespace engine
