/*
 * Implements the matrix arithmetic, the inverse, and the builders for transforms and projections.
 * Builders fill elements through (row, col) access, while the vector products index the
 * column-major array directly, with m[4] being row 0, column 1. Transforms start from Rotate or
 * identity, so their bottom row stays 0, 0, 0, 1; Perspective starts from zeros because its bottom
 * row must differ. Determinant and Inverse share one set of 2x2 minors. Results are built in a
 * fresh matrix, and only SetColumn and SetRow change the object itself.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>
#include <ostream>

#include "engine/core/PortableMath.h"

namespace engine {

void Matrix4x4::SetColumn(int col, const Vector4& v) {
    for (int row = 0; row < 4; ++row)
        (*this)(row, col) = v[row];
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
    for (int col = 0; col < 4; ++col)
        (*this)(row, col) = v[col];
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            // Row of this times column of o, so each column of the result is this matrix applied
            // to the same column of o.
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += (*this)(row, k) * o(k, col);
            r(row, col) = sum;
        }
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Leaves the tolerance to Vector4's own comparison, unlike IsIdentity, which compares elements
// exactly.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int col = 0; col < 4; ++col)
        if (GetColumn(col) != o.GetColumn(col)) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    // There is no guard for w = 0: such a point gives infinite or NaN coordinates. With a
    // Perspective matrix that is a point at view z = 0, so callers must rule it out first.
    const float invW = 1.0f / r.w;
    return {r.x * invW, r.y * invW, r.z * invW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    // Adds column 3 as it stands, which equals w = 1 without the divide. With a projection matrix
    // the result would lack its perspective division.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    // Column 3 is left out, so directions and offsets are unaffected by translation.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

namespace {

// The twelve 2x2 minors shared by the determinant and the adjugate (Laplace expansion by the
// top and bottom row pairs).
struct Minors {
    // The s values come from rows 0 and 1, the c values from rows 2 and 3. Indices 0 to 5 stand
    // for the column pairs 01, 02, 03, 12, 13 and 23 in both sets.
    float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
    explicit Minors(const Matrix4x4& a) {
        s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
        s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
        s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
        s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
        s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
        s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
        c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
        c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
        c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
        c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
        c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
        c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    }
    // Each s is paired with the c of the two remaining columns, signed by the column order. For a
    // diagonal of 2, 3, 4, 5 only s0 * c5 = 6 * 20 = 120 remains.
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

} // namespace

float Matrix4x4::Determinant() const {
    return Minors(*this).Determinant();
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors k(*this);
    const float det = k.Determinant();
    // Tests for exact zero, not a tolerance: a uniform scale of 0.001 has a determinant near 1e-9
    // and is still invertible. The finite check stops an overflowed or NaN determinant from
    // spreading through the result.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    const float inv = 1.0f / det;
    const Matrix4x4& a = *this;
    Matrix4x4 r;
    // Adjugate over determinant. The first two result columns use the c minors and the last two
    // the s minors, with signs alternating like a chessboard. For the diagonal 2, 3, 4, 5 this
    // element is 3 * 20 / 120 = 0.5.
    r(0, 0) = (a(1, 1) * k.c5 - a(1, 2) * k.c4 + a(1, 3) * k.c3) * inv;
    r(0, 1) = (-a(0, 1) * k.c5 + a(0, 2) * k.c4 - a(0, 3) * k.c3) * inv;
    r(0, 2) = (a(3, 1) * k.s5 - a(3, 2) * k.s4 + a(3, 3) * k.s3) * inv;
    r(0, 3) = (-a(2, 1) * k.s5 + a(2, 2) * k.s4 - a(2, 3) * k.s3) * inv;
    r(1, 0) = (-a(1, 0) * k.c5 + a(1, 2) * k.c2 - a(1, 3) * k.c1) * inv;
    r(1, 1) = (a(0, 0) * k.c5 - a(0, 2) * k.c2 + a(0, 3) * k.c1) * inv;
    r(1, 2) = (-a(3, 0) * k.s5 + a(3, 2) * k.s2 - a(3, 3) * k.s1) * inv;
    r(1, 3) = (a(2, 0) * k.s5 - a(2, 2) * k.s2 + a(2, 3) * k.s1) * inv;
    r(2, 0) = (a(1, 0) * k.c4 - a(1, 1) * k.c2 + a(1, 3) * k.c0) * inv;
    r(2, 1) = (-a(0, 0) * k.c4 + a(0, 1) * k.c2 - a(0, 3) * k.c0) * inv;
    r(2, 2) = (a(3, 0) * k.s4 - a(3, 1) * k.s2 + a(3, 3) * k.s0) * inv;
    r(2, 3) = (-a(2, 0) * k.s4 + a(2, 1) * k.s2 - a(2, 3) * k.s0) * inv;
    r(3, 0) = (-a(1, 0) * k.c3 + a(1, 1) * k.c1 - a(1, 2) * k.c0) * inv;
    r(3, 1) = (a(0, 0) * k.c3 - a(0, 1) * k.c1 + a(0, 2) * k.c0) * inv;
    r(3, 2) = (-a(3, 0) * k.s3 + a(3, 1) * k.s1 - a(3, 2) * k.s0) * inv;
    r(3, 3) = (a(2, 0) * k.s3 - a(2, 1) * k.s1 + a(2, 2) * k.s0) * inv;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(col, row) = (*this)(row, col);
    return r;
}

bool Matrix4x4::IsIdentity() const {
    // Exact comparison, so a matrix with even slight rounding drift is not identity, while
    // negative zeros still pass.
    for (int i = 0; i < 16; ++i)
        if (m[i] != identity.m[i]) return false;
    return true;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, and saves
    // two full products. The translation is written afterwards, so it is never scaled.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    Matrix4x4 r = identity;
    r(0, 3) = v.x;
    r(1, 3) = v.y;
    r(2, 3) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    // The formulas below hold for unit quaternions only; another length would mix scaling into the
    // rotation.
    const Quaternion q = Quaternion::Normalize(rotation);
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = identity;
    // Each column is where that axis ends up. For 90 degrees about z, zz and wz are 0.5, so column
    // 0 is (0, 1, 0): x turns to y.
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 r = identity;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // The cotangent of half the vertical angle: 90 degrees gives 1, so a point as high as it is
    // deep lands on the edge of the view.
    const float f = 1.0f / PortableMath::Tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zFar - zNear;
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With near 1 and far 3 these two terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives
    // 3 / 3 = 1. The planes must differ, or depth is zero.
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = -2.0f * zFar * zNear / depth;
    // Copies view z into w for the later divide; element (3, 3) must stay zero for this.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity;
    // Scale and offset map each range onto [-1, 1]: for left 0 and right 800 they are 0.0025 and
    // -1, so x = 800 lands on 1. Each pair of bounds must differ.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // Unit scale keeps this a pure rotation and translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat) {
    // Prints by rows, as matrices are written on paper, although storage runs by columns.
    for (int row = 0; row < 4; ++row) {
        os << (row == 0 ? "[" : " ");
        for (int col = 0; col < 4; ++col)
            os << mat(row, col) << (col < 3 ? ", " : "");
        os << (row == 3 ? "]" : "\n");
    }
    return os;
}

} // namespace engine
