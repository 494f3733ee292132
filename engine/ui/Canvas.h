#pragma once
// The root of a UI tree: where it is drawn and in which order.
//
// ScreenSpaceOverlay: drawn over everything; its world space is the screen itself, in
//   pixels with the origin bottom-left, and its rectangle covers the screen divided by
//   the scale factor (so layouts are authored in reference pixels).
// ScreenSpaceCamera: the same rectangle placed planeDistance in front of worldCamera and
//   sized to fill its view; without a camera it behaves as an overlay.
// WorldSpace: a rectangle in the scene like any object; its size is its own sizeDelta.
//
// Root canvases draw (and catch touches) by sortingOrder, higher on top; overlays sit
// above camera and world canvases. A canvas under another canvas belongs to it unless it
// overrides sorting. Within a canvas, graphics draw in hierarchy order: later siblings and
// children on top of earlier ones.
//
// The root canvas drives its own RectTransform (size, position and scale) each time it
// is queried and once per frame before rendering.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Rect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    Canvas();

    RenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode) { m_RenderMode = mode; }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    // A nested canvas that sorts on its own instead of drawing inside its parent canvas.
    bool overrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool on) { m_OverrideSorting = on; }
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance) { m_PlaneDistance = distance; }
    // Reference pixels per world unit for sprites (as sprites are authored at 100).
    float referencePixelsPerUnit() const;

    // Screen pixels per canvas unit: from a CanvasScaler on the object when there is
    // one, else the value set here (1 by default). Nested canvases use their root's.
    float scaleFactor() const;
    void SetScaleFactor(float factor) { m_ScaleFactor = factor > 0 ? factor : 1.0f; }

    bool isRootCanvas() const;
    // The outermost canvas above (or this one).
    Canvas* rootCanvas() const;
    // The canvas that decides this one's draw and touch order: the nearest of this and
    // its ancestors that is a root or overrides sorting.
    Canvas* sortingCanvas() const;
    // The camera that sees this canvas: null for overlays (and camera mode without one).
    Camera* eventCamera() const;
    RectTransform& rectTransform() const;
    // The screen area the canvas covers, in pixels (screen-space canvases).
    Rect pixelRect() const;

    // Graphics this canvas draws, back to front; nested canvases that override sorting
    // are left to themselves. Reuses `out`.
    void GetGraphicsInDrawOrder(std::vector<Graphic*>& out) const;

    // Enabled canvases that sort on their own (roots and overriding nested ones), back
    // to front. Reuses `out`.
    static void GetSortingCanvasesInDrawOrder(std::vector<Canvas*>& out);
    // Lays out and places every canvas now, as happens once per frame before rendering.
    static void ForceUpdateCanvases();
    // Brings canvases up to date for hit tests between frames. The layout the last
    // ForceUpdateCanvases left still stands unless objects were made or freed or the screen
    // changed since; then it runs again. Otherwise only the root canvases are placed again,
    // as camera canvases follow a camera that may have moved since.
    static void UpdateCanvasesForHitTests();

    // Drives a root canvas's rectangle from the screen (or camera); no-op for world space.
    void UpdateRootRect() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // UpdateRootRect for a canvas known to be a root.
    void PlaceRoot() const;
    // scaleFactor and pixelRect for a root, without looking for one above.
    float RootScaleFactor() const;
    Rect RootPixelRect() const;

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    Ref<Camera> m_WorldCamera;
    float m_PlaneDistance = 100.0f;
    float m_ScaleFactor = 1.0f;
    mutable Ref<RectTransform> m_RectTransform;
};

} // namespace engine
