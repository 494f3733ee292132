/*
 * Works out a UI rectangle from its parent's rectangle and keeps its local position in agreement
 * with the Transform. No rectangle is stored: rect() asks for the parent's, which asks for its own
 * parent's, up to an object whose parent has no RectTransform. SyncWithin() is where a position is
 * adopted from the Transform or written to it, and the setters run it before and after changing a
 * field. World and screen queries depend on the position of each ancestor, so they go through
 * SyncChain() first.
 */
#include "engine/ui/RectTransform.h"

#include <cstring>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Layouts set the same values every frame; a reconcile after setting what is already there
// would change nothing, so it is left out. Bit for bit, so that -0 and NaN count as changes.
bool SameBits(const Vector2& a, const Vector2& b) {
    return std::memcmp(&a, &b, sizeof(Vector2)) == 0;
}
} // namespace

RectTransform::RectTransform() {
    UISystem::EnsureInstalled();
}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* parent = transform().parent();
    if (!parent) return nullptr;
    // Every rectangle asks for its parent's, up to the canvas, several times per layout.
    // The parent pointer is only compared; the Ref says whether the answer still stands.
    if (parent == m_CachedParent)
        if (RectTransform* cached = m_CachedParentRect.Get(); cached && !cached->IsDestroying())
            return cached;
    // Only a live result counts as cached. A parent without a RectTransform is asked again on each
    // call, so one added to it later is found.
    RectTransform* found = parent->sceneObject().GetComponent<RectTransform>();
    m_CachedParent = parent;
    m_CachedParentRect = found;
    return found;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = parentRectTransform();
    return parent ? parent->rect() : Rect{};
}

Vector2 RectTransform::ParentSize() const {
    return ParentRect().size();
}

Vector2 RectTransform::AnchorReference() const {
    return AnchorReference(ParentRect());
}

// The anchors' rectangle at the pivot fraction, in the parent's own space. With a parent from
// (-50, -50) to (50, 50), anchors at 0 and 1 and a pivot of 0.5 give (0, 0); both anchors at (1,
// 1) give (50, 50) whatever the pivot.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    const Vector2 lo = pr.position() + pr.size() * m_AnchorMin;
    const Vector2 hi = pr.position() + pr.size() * m_AnchorMax;
    return lo + (hi - lo) * m_Pivot;
}

Rect RectTransform::rect() const {
    return RectWithin(ParentRect());
}

// Reads no position, so it is right even before a reconcile. Anchors 0 to 1 across a parent 200
// wide with a sizeDelta of -20 give a width of 180, and a pivot of 0.5 puts xMin at -90.
Rect RectTransform::RectWithin(const Rect& parentRect) const {
    const Vector2 size = (m_AnchorMax - m_AnchorMin) * parentRect.size() + m_SizeDelta;
    return Rect(-(m_Pivot * size), size);
}

void RectTransform::Sync() const {
    SyncWithin(ParentRect());
}

// The first call adopts the position the Transform already has, so an object placed before it got
// its RectTransform stays where it was. Only x and y are managed; z is passed through.
void RectTransform::SyncWithin(const Rect& parentRect) const {
    Transform& t = transform();
    const Vector3 local = t.localPosition();
    const Vector2 reference = AnchorReference(parentRect);
    const Vector2 current{local.x, local.y};
    // Moved through the Transform (or never reconciled): the transform wins.
    if (!m_Synced || !current.Exact(m_Written)) m_AnchoredPosition = current - reference;
    // Worked out again even after adopting, because subtracting the reference and adding it back
    // can round to a slightly different number. m_Written must match what the transform ends up
    // with, or the next reconcile would take the difference for a move.
    const Vector2 wanted = reference + m_AnchoredPosition;
    if (!wanted.Exact(current)) t.SetLocalPosition({wanted.x, wanted.y, local.z});
    m_Written = wanted;
    m_Synced = true;
}

Rect RectTransform::SyncChain() const {
    // Parents first: a child's reconcile reads its parent's rectangle, and its world
    // position reads the parents' positions.
    thread_local std::vector<const RectTransform*> chain;
    // The vector is shared by all calls on this thread. Entries below base belong to a call
    // further out, so a nested one appends and trims only its own part.
    const std::size_t base = chain.size();
    for (const RectTransform* rt = this; rt; rt = rt->parentRectTransform())
        chain.push_back(rt);
    // Each rectangle hands its own down instead of the next one asking up the chain again.
    Rect parentRect;
    // The chain was filled from this rectangle upwards, so it is walked from the back; the topmost
    // one gets the empty rectangle. Elements are reached by index because a nested call may make
    // the vector reallocate.
    for (std::size_t i = chain.size(); i > base; --i) {
        chain[i - 1]->SyncWithin(parentRect);
        parentRect = chain[i - 1]->RectWithin(parentRect);
    }
    chain.resize(base);
    return parentRect;
}

// The first reconcile adopts a move made through the Transform while the old anchors still hold;
// measured against the new ones it would give a wrong anchoredPosition. The second moves the
// transform to the new reference point. The other setters follow the same order.
void RectTransform::SetAnchorMin(const Vector2& v) {
    Sync();
    if (SameBits(m_AnchorMin, v)) return;
    m_AnchorMin = v;
    Sync();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    Sync();
    if (SameBits(m_AnchorMax, v)) return;
    m_AnchorMax = v;
    Sync();
}
void RectTransform::SetPivot(const Vector2& v) {
    Sync();
    if (SameBits(m_Pivot, v)) return;
    m_Pivot = v;
    Sync();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    Sync();
    if (SameBits(m_SizeDelta, v)) return;
    m_SizeDelta = v;
    Sync();
}

void RectTransform::SetAnchorsPivotAndSizeWithin(const Rect& parentRect, const Vector2& anchorMin,
                                                 const Vector2& anchorMax, const Vector2& pivot,
                                                 const Vector2& sizeDelta) {
    // A reconcile right after another changes nothing, so the setters' leading ones are
    // only needed after a field has changed.
    SyncWithin(parentRect);
    Vector2* fields[] = {&m_AnchorMin, &m_AnchorMax, &m_Pivot, &m_SizeDelta};
    const Vector2* values[] = {&anchorMin, &anchorMax, &pivot, &sizeDelta};
    // A reconcile follows each changed field, so the transform passes through the same positions
    // as with separate setter calls.
    for (int i = 0; i < 4; ++i) {
        if (SameBits(*fields[i], *values[i])) continue;
        *fields[i] = *values[i];
        SyncWithin(parentRect);
    }
}

// The anchor applies to both axes, while size and position change only on the given one (0 is x, 1
// is y).
void RectTransform::PlaceAlongAxisWithin(const Rect& parentRect, const Vector2& anchor, int axis, float size,
                                         float anchoredPosition) {
    SyncWithin(parentRect);
    if (!SameBits(m_AnchorMin, anchor)) {
        m_AnchorMin = anchor;
        SyncWithin(parentRect);
    }
    if (!SameBits(m_AnchorMax, anchor)) {
        m_AnchorMax = anchor;
        SyncWithin(parentRect);
    }
    Vector2 size2 = m_SizeDelta;
    size2[axis] = size;
    if (!SameBits(m_SizeDelta, size2)) {
        m_SizeDelta = size2;
        SyncWithin(parentRect);
    }
    // Read after the reconciles above, so that a move adopted there survives on the other axis.
    Vector2 position = m_AnchoredPosition;
    position[axis] = anchoredPosition;
    if (!SameBits(m_AnchoredPosition, position)) {
        m_AnchoredPosition = position;
        SyncWithin(parentRect);
    }
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    Sync();
    if (SameBits(m_AnchoredPosition, v)) return;
    m_AnchoredPosition = v;
    Sync();
}

// With a sizeDelta of 100, a pivot of 0.5 and an anchoredPosition of 0, offsetMin is -50 and
// offsetMax is 50.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - m_SizeDelta * m_Pivot;
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + m_SizeDelta * (Vector2::one - m_Pivot);
}

// Moves the lower-left corner and leaves offsetMax alone. From offsetMin -50 with sizeDelta 100,
// pivot 0.5 and position 0, setting -30 gives an offset of 20, a sizeDelta of 80 and a position of
// 10; offsetMax is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
    const Vector2 offset = v - offsetMin();
    Sync();
    m_SizeDelta -= offset;
    m_AnchoredPosition += offset * (Vector2::one - m_Pivot);
    Sync();
}

// The mirror case: growth is shared out by the pivot so that offsetMin stays. In the same example,
// setting 70 gives sizeDelta 120 and position 10, and offsetMin is 10 - 60 = -50.
void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = v - offsetMax();
    Sync();
    m_SizeDelta += offset;
    m_AnchoredPosition += offset * m_Pivot;
    Sync();
}

void RectTransform::Stretch(const Vector2& offsetMinInset, const Vector2& offsetMaxInset) {
    SetAnchorMin(Vector2::zero);
    SetAnchorMax(Vector2::one);
    SetOffsetMin(offsetMinInset);
    // An inset counts inwards, so 10 from the right or top is an offsetMax of -10.
    SetOffsetMax(-offsetMaxInset);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 sd = m_SizeDelta;
    // Takes off the part of the size that the anchors already supply. For 150 in a parent 200 wide
    // with anchors at 0.25 and 0.75, sizeDelta becomes 50. With spread anchors the size follows
    // later changes of the parent.
    sd[i] = size - ParentSize()[i] * (m_AnchorMax[i] - m_AnchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    Sync();
    m_AnchorMin[axis] = end ? 1.0f : 0.0f;
    m_AnchorMax[axis] = end ? 1.0f : 0.0f;
    m_SizeDelta[axis] = size;
    // The pivot's distance from the edge, negative when counted from the top or right. For Right
    // with inset 10, size 40 and pivot 0.5 it is -30, which puts the right side at -10; for Left
    // it is 30.
    m_AnchoredPosition[axis] = end ? -inset - size * (1.0f - m_Pivot[axis]) : inset + size * m_Pivot[axis];
    Sync();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    SyncChain();
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Transform& t = transform();
    for (auto& c : corners)
        c = t.TransformPoint(c);
    return corners;
}

Rect RectTransform::canvasRect() const {
    const std::array<Vector3, 4> world = GetWorldCorners();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    // The canvas's local origin lies at its pivot, not its corner. For an 800 by 600 canvas with a
    // centred pivot the minimum is (-400, -300), so its local (0, 0) comes out as (400, 300).
    const Vector2 origin = root ? root->rectTransform().rect().min() : Vector2::zero;
    Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (const Vector3& w : world) {
        const Vector2 p = root ? Vector2(root->transform().InverseTransformPoint(w)) - origin : Vector2(w);
        lo = Vector2::Min(lo, Vector2(p));
        hi = Vector2::Max(hi, Vector2(p));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint, const Camera* camera,
                                            Vector2& localPoint) const {
    SyncChain();
    return ProjectScreenPoint(screenPoint, camera, localPoint);
}

// Intersects the ray with the plane through the transform's position. Callers must have reconciled
// the chain first. localPoint is left untouched when the result is false.
bool RectTransform::ProjectScreenPoint(const Vector2& screenPoint, const Camera* camera,
                                       Vector2& localPoint) const {
    const Transform& t = transform();
    Vector3 origin, direction;
    if (camera) {
        const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
        origin = ray.origin;
        direction = ray.direction;
    } else {
        // Overlay: world space is the screen, seen along +z from any depth.
        origin = Vector3(screenPoint.x, screenPoint.y, 0);
        direction = Vector3::forward;
    }
    const Vector3 normal = t.rotation() * Vector3::back;
    const float denom = Vector3::Dot(direction, normal);
    // The ray runs along the plane, and dividing by this would give a useless distance.
    if (Mathf::Abs(denom) < 1e-8f) return false;
    const float distance = Vector3::Dot(t.position() - origin, normal) / denom;
    // Behind the camera's ray there is nothing to hit. An overlay has no viewpoint, so its
    // rectangles may lie at a negative z and still count.
    if (camera && distance < 0) return false;
    localPoint = Vector2(t.InverseTransformPoint(origin + direction * distance));
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint, const Camera* camera) const {
    // The reconcile works out the rectangle on its way down; rect() would walk up for it again.
    const Rect own = SyncChain();
    Vector2 local;
    return ProjectScreenPoint(screenPoint, camera, local) && own.Contains(local);
}

} // namespace engine
