#pragma once
// A camera: projection settings, and the conversions between world, viewport (0..1 from the
// bottom left, z = distance along the view direction) and screen pixels (from the bottom
// left). View space is left-handed and looks down +z; the view matrix ignores the object's
// scale.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Rect.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera", else the first
    // enabled camera on an active object, in creation order; null when there is none.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static void GetAllCameras(std::vector<Camera*>& out);

    float fieldOfView() const { return m_FieldOfView; } // vertical, degrees
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float nearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float d) { m_Near = d; }
    float farClipPlane() const { return m_Far; }
    void SetFarClipPlane(float d) { m_Far = d; }
    bool orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool on) { m_Orthographic = on; }
    // Half the vertical view height in world units.
    float orthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }

    CameraClearFlags clearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    Color backgroundColor() const { return m_Background; }
    void SetBackgroundColor(const Color& color) { m_Background = color; }
    // Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    // Bit i set: objects on layer i are drawn.
    unsigned cullingMask() const { return m_CullingMask; }
    void SetCullingMask(unsigned mask) { m_CullingMask = mask; }
    // The part of the target drawn into, as fractions of its size from the bottom left.
    const Rect& rect() const { return m_Rect; }
    void SetRect(const Rect& rect) { m_Rect = rect; }
    // rect() in pixels.
    Rect pixelRect() const;

    // Size of what the camera draws into: the screen (engine/input/Screen.h) unless a
    // target size is set.
    void SetTargetSize(int width, int height);
    void ClearTargetSize() { SetTargetSize(0, 0); }
    int targetWidth() const;
    int targetHeight() const;
    // Size of the pixel rect.
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the camera's pixel rect, unless set; ResetAspect goes back to that.
    float aspect() const;
    void SetAspect(float aspect) { m_Aspect = aspect; }
    void ResetAspect() { m_Aspect = 0; }

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

private:
    float m_FieldOfView = 60;
    float m_Near = 0.3f;
    float m_Far = 1000;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5;
    CameraClearFlags m_ClearFlags = CameraClearFlags::Skybox;
    Color m_Background{0.19215687f, 0.3019608f, 0.4745098f, 0};
    float m_Depth = 0;
    unsigned m_CullingMask = ~0u;
    Rect m_Rect{0, 0, 1, 1};
    int m_TargetWidth = 0;
    int m_TargetHeight = 0;
    float m_Aspect = 0;
};

} // namespace engine
