#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle.
//
// Sits beside the object's Transform. The anchors (fractions of the parent's rectangle)
// and sizeDelta decide the size; the pivot is the point of the rectangle that sits at the
// object's local position; anchoredPosition is the pivot's offset from the anchor
// reference point (the anchors' rectangle at the pivot fraction). Units are canvas units:
// on a screen-space canvas one unit is one reference pixel (screen pixels divided by the
// canvas scale factor), y up.
//
// Position has two owners. The Transform keeps the local position, and game code and
// animation may move a UI object through it as with any object; the RectTransform keeps
// anchoredPosition, so that a child stays put relative to its anchors when its parent is
// resized. Every query (and the UI's per-frame pass) reconciles them: when the transform
// was moved since the last reconcile, its new position is adopted as the new
// anchoredPosition; otherwise the position is rewritten from anchoredPosition.
#include <array>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class SceneObject;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();

    // The object's RectTransform, added when it has none yet.
    static RectTransform& Of(SceneObject& object);

    Vector2 anchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(const Vector2& v);
    Vector2 anchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(const Vector2& v);
    Vector2 pivot() const { return m_Pivot; }
    void SetPivot(const Vector2& v);
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const Vector2& v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // Stretch to fill the parent with the given insets (all anchors 0..1).
    void Stretch(const Vector2& offsetMinInset = {}, const Vector2& offsetMaxInset = {});
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in this object's own space: minimum corner at -pivot * size.
    Rect rect() const;
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the rectangle in canvas units, measured from the
    // bottom-left corner of its root canvas (on an overlay canvas without scaling that is
    // screen pixels); world x, y when it is under no canvas.
    Rect canvasRect() const;

    // The parent's RectTransform, or null for a root (a top canvas or a loose object).
    RectTransform* parentRectTransform() const;

    // Screen point -> point in this rectangle's local plane. `camera` null means the
    // overlay convention (world space is screen pixels). False when the ray misses the plane.
    bool ScreenPointToLocalPoint(const Vector2& screenPoint, const Camera* camera, Vector2& localPoint) const;
    bool ContainsScreenPoint(const Vector2& screenPoint, const Camera* camera) const;

    // Reconciles this rectangle and its ancestors with their transforms (see the top).
    void Sync() const;
    // Also gives this rectangle, as rect() would.
    Rect SyncChain() const;
    // The same two for walks down a tree that already know the parent's rectangle (an empty
    // one when the parent has no RectTransform); a reconcile never changes a rectangle.
    void SyncWithin(const Rect& parentRect) const;
    Rect RectWithin(const Rect& parentRect) const;
    // The parent's rectangle, or an empty one when the parent has no RectTransform.
    Rect ParentRect() const;
    // The setters below are for code that already knows the parent's rectangle.
    // Sets anchorMin, anchorMax, pivot and sizeDelta exactly as the four setters in turn
    // would, reconciling once when none of them changes.
    void SetAnchorsPivotAndSizeWithin(const Rect& parentRect, const Vector2& anchorMin,
                                      const Vector2& anchorMax, const Vector2& pivot,
                                      const Vector2& sizeDelta);
    // Anchors both corners at `anchor`, then sets the size and the anchored position along
    // one axis, exactly as the four setters in turn would.
    void PlaceAlongAxisWithin(const Rect& parentRect, const Vector2& anchor, int axis, float size,
                              float anchoredPosition);

private:
    // ScreenPointToLocalPoint for a rectangle already reconciled.
    bool ProjectScreenPoint(const Vector2& screenPoint, const Camera* camera, Vector2& localPoint) const;
    Vector2 AnchorReference() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Vector2 ParentSize() const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100.0f, 100.0f};
    mutable Vector2 m_AnchoredPosition;
    mutable Vector2 m_Written; // local x, y as last written or adopted
    mutable bool m_Synced = false;
    mutable const Transform* m_CachedParent = nullptr;
    mutable Ref<RectTransform> m_CachedParentRect;
};

} // namespace engine
