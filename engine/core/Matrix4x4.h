#pragma once
// 4x4 float matrix, column-major: element (row, col) is m[col * 4 + row], so m can be handed to
// glUniformMatrix4fv with transpose = GL_FALSE. Vectors are columns: M * v, and A * B applies B first.
//
// Projections use OpenGL clip space (NDC z in [-1, 1]) but the engine's left-handed view space, where
// the camera looks down +z: view z = near maps to -1 and z = far to +1, and clip w = view z.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <iosfwd>

namespace engine {

struct Matrix4x4 {
    float m[16] = {}; // zero by default; use identity for "no transform"

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    float* data() { return m; }
    const float* data() const { return m; }

    constexpr Vector4 GetColumn(int col) const {
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    constexpr Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    void SetColumn(int col, const Vector4& v);
    void SetRow(int row, const Vector4& v);
    // The translation part (column 3).
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;

    // Element-wise with the vectors' tolerance per column.
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    // Full projective transform, dividing by w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform (ignores the bottom row): cheaper, for TRS matrices.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Rotation and scale only.
    Vector3 MultiplyVector(const Vector3& v) const;

    float Determinant() const;
    // General inverse; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    bool IsIdentity() const;

    // Translate * Rotate * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world transform placing something at from, its +z facing to (a camera's local-to-world).
    // The view matrix is LookAt(...).Inverse().
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up);

    static const Matrix4x4 zero, identity;
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat);

} // namespace engine
