#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/core/PortableMath.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool Counts(const Canvas* c) {
    return c && !c->IsDestroying() && c->enabled();
}

void CollectGraphics(const SceneObject& object, bool top, std::vector<Graphic*>& out) {
    if (!object.activeSelf()) return;
    // Canvases and graphics are behaviours; that list, in component order, leaves out the
    // RectTransform and the other plain components that every UI object holds. One pass: a
    // behaviour is never both, and graphics already taken are given back when a canvas found
    // later on the object turns out to hide them.
    const std::size_t first = out.size();
    bool canvasSeen = top;
    for (Behaviour* b : object.behaviours()) {
        if (auto* g = ComponentCast<Graphic>(b)) {
            if (!g->IsDestroying() && g->enabled()) out.push_back(g);
        } else if (!canvasSeen) {
            if (const Canvas* nested = ComponentCast<Canvas>(b); nested && !nested->IsDestroying()) {
                canvasSeen = true;
                // An overriding canvas draws on its own; a disabled one hides what it holds.
                if (nested->overrideSorting() || !nested->enabled()) {
                    out.resize(first);
                    return;
                }
            }
        }
    }
    // The walk starts from an object active in the hierarchy and only enters active ones.
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectGraphics(t.GetChild(i)->sceneObject(), false, out);
}

// Parents first, each handing its rectangle down rather than every child asking up the chain.
void SyncSubtree(const SceneObject& object, const Rect& parentRect) {
    Rect own;
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        rt->SyncWithin(parentRect);
        own = rt->RectWithin(parentRect);
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        SyncSubtree(t.GetChild(i)->sceneObject(), own);
}

} // namespace

Canvas::Canvas() {
    UISystem::EnsureInstalled();
}

void Canvas::OnEnable() {
    RectTransform::Of(sceneObject());
    UISystem::RegisterCanvas(*this);
    UpdateRootRect();
}

void Canvas::OnDisable() {
    UISystem::UnregisterCanvas(*this);
}

Camera* Canvas::worldCamera() const {
    return m_WorldCamera.Get();
}
void Canvas::SetWorldCamera(Camera* camera) {
    m_WorldCamera = camera;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Counts(t->sceneObject().GetComponent<Canvas>())) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->sceneObject().GetComponent<Canvas>(); Counts(c)) root = c;
    return root;
}

Canvas* Canvas::sortingCanvas() const {
    if (m_OverrideSorting) return const_cast<Canvas*>(this);
    Canvas* found = const_cast<Canvas*>(this);
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->sceneObject().GetComponent<Canvas>(); Counts(c)) {
            found = c;
            if (c->overrideSorting()) return c;
        }
    return found;
}

float Canvas::scaleFactor() const {
    return rootCanvas()->RootScaleFactor();
}

float Canvas::RootScaleFactor() const {
    if (m_RenderMode != RenderMode::WorldSpace)
        if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            return scaler->CurrentScaleFactor();
    return m_ScaleFactor;
}

float Canvas::referencePixelsPerUnit() const {
    const Canvas* root = rootCanvas();
    if (const auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        return scaler->referencePixelsPerUnit;
    return 100.0f;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->m_RenderMode) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root->worldCamera();
    case RenderMode::WorldSpace:
        return root->worldCamera() ? root->worldCamera() : Camera::main();
    }
    return nullptr;
}

RectTransform& Canvas::rectTransform() const {
    // Asked for several times a frame; the Ref says whether the one found still stands (and
    // the object check keeps a copied canvas from using its original's).
    if (RectTransform* cached = m_RectTransform.Get();
        cached && !cached->IsDestroying() && &cached->sceneObject() == &sceneObject())
        return *cached;
    RectTransform& found = RectTransform::Of(sceneObject());
    m_RectTransform = &found;
    return found;
}

Rect Canvas::pixelRect() const {
    return rootCanvas()->RootPixelRect();
}

Rect Canvas::RootPixelRect() const {
    if (m_RenderMode == RenderMode::ScreenSpaceCamera && worldCamera()) return worldCamera()->pixelRect();
    return Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void Canvas::UpdateRootRect() const {
    if (isRootCanvas()) PlaceRoot();
}

void Canvas::PlaceRoot() const {
    if (m_RenderMode == RenderMode::WorldSpace) return;
    RectTransform& rt = rectTransform();
    Transform& t = transform();
    const float scale = RootScaleFactor();
    const Camera* camera = m_RenderMode == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    const Rect pixels = RootPixelRect();
    Vector3 position{pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f, 0};
    Quaternion rotation = Quaternion::identity;
    float worldPerCanvasUnit = scale;
    if (camera) {
        const Transform& ct = camera->transform();
        position = ct.position() + ct.forward() * m_PlaneDistance;
        rotation = ct.rotation();
        const float viewHeight =
            camera->orthographic()
                ? 2.0f * camera->orthographicSize()
                : 2.0f * m_PlaneDistance * PortableMath::Tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        worldPerCanvasUnit = viewHeight / std::max(pixels.height, 1.0f) * scale;
    }
    // The canvas's own pose and size never change its parent's rectangle: one look-up serves
    // both reconciles.
    const Rect parentRect = rt.ParentRect();
    rt.SetAnchorsPivotAndSizeWithin(parentRect, Vector2::zero, Vector2::zero, {0.5f, 0.5f},
                                    pixels.size() / scale);
    // The pose is set twice a frame and mostly to what it already is; setting it anyway would
    // mark everything under the canvas as moved and have their world poses worked out afresh.
    // The local values are the ones SetPosition and SetRotation would store; compared bit for
    // bit, so that -0 and NaN count as changes.
    const Transform* parent = t.parent();
    const Vector3 localPosition = parent ? parent->InverseTransformPoint(position) : position;
    const Quaternion localRotation = parent ? Quaternion::Inverse(parent->rotation()) * rotation : rotation;
    const Vector3 localScale{worldPerCanvasUnit, worldPerCanvasUnit, worldPerCanvasUnit};
    if (!SameBits(t.localPosition(), localPosition)) t.SetLocalPosition(localPosition);
    if (!SameBits(t.localRotation(), localRotation)) t.SetLocalRotation(localRotation);
    if (!SameBits(t.localScale(), localScale)) t.SetLocalScale(localScale);
    rt.SyncWithin(parentRect);
}

void Canvas::GetGraphicsInDrawOrder(std::vector<Graphic*>& out) const {
    out.clear();
    if (sceneObject().activeInHierarchy()) CollectGraphics(sceneObject(), true, out);
}

void Canvas::GetSortingCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    // Camera and world canvases first (by camera depth), overlays over them; then by order.
    // Worked out once per canvas and moved along with it in the sort: the root canvas is a walk
    // up the tree, left out for a canvas just found to be a root itself.
    thread_local std::vector<std::tuple<int, float, int>> keys;
    keys.clear();
    for (const Ref<Canvas>& ref : UISystem::canvases()) {
        Canvas* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        const Canvas* root = c;
        if (c->m_OverrideSorting)
            root = c->rootCanvas();
        else if (!c->isRootCanvas())
            continue;
        const bool overlay = root->m_RenderMode == RenderMode::ScreenSpaceOverlay ||
                             (root->m_RenderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera());
        const Camera* cam = overlay ? nullptr : c->eventCamera();
        out.push_back(c);
        keys.emplace_back(overlay ? 1 : 0, cam ? cam->depth() : 0.0f, c->m_SortingOrder);
    }
    // A stable insertion sort: a handful of canvases, and std::stable_sort would take a
    // temporary buffer from the heap on every pointer event.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        const auto k = keys[i];
        std::size_t j = i;
        for (; j > 0 && k < keys[j - 1]; --j) {
            out[j] = out[j - 1];
            keys[j] = keys[j - 1];
        }
        out[j] = c;
        keys[j] = k;
    }
}

namespace {
struct LastUpdate {
    std::uint64_t generation = ~std::uint64_t{0};
    int screenWidth = 0, screenHeight = 0;
    float dpi = 0;
};
LastUpdate g_LastUpdate;
} // namespace

void Canvas::UpdateCanvasesForHitTests() {
    const LastUpdate& last = g_LastUpdate;
    if (last.generation != Object::Generation() || last.screenWidth != Screen::width() ||
        last.screenHeight != Screen::height() || last.dpi != Screen::dpi()) {
        ForceUpdateCanvases();
        return;
    }
    for (const Ref<Canvas>& ref : UISystem::canvases())
        if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) c->PlaceRoot();
}

void Canvas::ForceUpdateCanvases() {
    thread_local std::vector<Canvas*> roots;
    roots.clear();
    for (const Ref<Canvas>& ref : UISystem::canvases())
        if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Root canvases hold separate trees, so each step can take them all in turn.
    thread_local std::vector<RectTransform*> rects;
    rects.clear();
    for (Canvas* c : roots) {
        c->PlaceRoot();
        rects.push_back(&c->rectTransform());
    }
    LayoutRebuilder::RebuildSubtrees(rects);
    for (Canvas* c : roots)
        SyncSubtree(c->sceneObject(), c->rectTransform().ParentRect());
    g_LastUpdate = {Object::Generation(), Screen::width(), Screen::height(), Screen::dpi()};
}

} // namespace engine
