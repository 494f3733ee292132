/*
 * Keeps a list of living cameras in creation order and converts points between world, viewport and
 * screen. Matrices and sizes are worked out afresh on each call from the transform, the settings
 * and the target size, so a change takes effect at once. Screen conversions go through the
 * viewport ones, and both depend on pixelRect and aspect.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/PortableMath.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Holds plain pointers it does not own; the constructor adds and the destructor removes. Being a
// local static, it exists by the time the first camera needs it.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera::Camera() {
    RenderSystem::EnsureInstalled();
    Cameras().push_back(this);
}

Camera::~Camera() { std::erase(Cameras(), this); }

// A tagged camera wins even over an older untagged one; the first usable untagged camera is only
// the fallback.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        if (c->sceneObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Cameras())
        if (!c->IsDestroying() && c->isActiveAndEnabled()) out.push_back(c);
}

void Camera::SetTargetSize(int width, int height) {
    m_TargetWidth = std::max(width, 0);
    m_TargetHeight = std::max(height, 0);
}

// Each dimension falls back to the screen by itself: a target of 512 by 0 is 512 wide and as high
// as the screen.
int Camera::targetWidth() const { return m_TargetWidth > 0 ? m_TargetWidth : Screen::width(); }
int Camera::targetHeight() const { return m_TargetHeight > 0 ? m_TargetHeight : Screen::height(); }

// A rect of {0.5, 0, 0.5, 1} on a 1920x1080 target gives {960, 0, 960, 1080}, and so an aspect of
// about 0.89.
Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetWidth());
    const float h = static_cast<float>(targetHeight());
    return {m_Rect.x * w, m_Rect.y * h, m_Rect.width * w, m_Rect.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (m_Aspect > 0) return m_Aspect;
    const Rect px = pixelRect();
    return px.height > 0 ? px.width / px.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().Inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
    if (m_Orthographic) {
        const float halfH = m_OrthographicSize;
        const float halfW = halfH * aspect();
        return Matrix4x4::Ortho(-halfW, halfW, -halfH, halfH, m_Near, m_Far);
    }
    return Matrix4x4::Perspective(m_FieldOfView, aspect(), m_Near, m_Far);
}

// The returned z is the distance in view space, not clip depth. A point behind the camera still
// gets an x and y, so callers must check that z is positive.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(v, 1.0f);
    // A point in the camera's own plane has no projection; keep it finite.
    const float w = Mathf::Abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, v.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect px = pixelRect();
    return {px.x + viewport.x * px.width, px.y + viewport.y * px.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect px = pixelRect();
    return {px.width != 0 ? (screen.x - px.x) / px.width : 0.0f, px.height != 0 ? (screen.y - px.y) / px.height : 0.0f,
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// Undoes the projection by hand for a given distance z. With a 60 degree field of view, aspect 1
// and z = 10, viewport (1, 0.5) gives nx = 1 and ny = 0, so the local point is about (5.77, 0,
// 10). In perspective, z = 0 gives the camera's position for every x and y.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    const float z = viewport.z;
    Vector3 local;
    if (m_Orthographic) {
        local = {nx * m_OrthographicSize * aspect(), ny * m_OrthographicSize, z};
    } else {
        const float tanHalf = PortableMath::Tan(m_FieldOfView * Mathf::Deg2Rad * 0.5f);
        local = {nx * z * tanHalf * aspect(), ny * z * tanHalf, z};
    }
    return cameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// The given z is ignored. Orthographic rays are all parallel to forward; perspective rays spread
// from the camera's position, which needs a near distance other than 0, or origin and position
// coincide and leave no direction.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, m_Near});
    if (m_Orthographic) return Ray(origin, transform().forward());
    return Ray(origin, origin - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

} // namespace engine
