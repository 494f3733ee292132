/*
 * Pins down the conventions of the engine's math types with hand-worked values and round trips:
 * rounding, smoothing, vectors, rotations, matrices and colours. Many expectations hang together,
 * since the left-handed axes fix the signs of the rotations and the forward +Z axis fixes the
 * projections. Vector and quaternion == allow a small difference, so Exact or a bit comparison is
 * used where the precise value matters. Changing a convention here changes the result for code
 * that builds on these types.
 */
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

// Measures the distance between the two points, not each component, and the comparison is strict,
// so a tolerance of 0 would fail even for equal vectors.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_LT(Vector3::Distance(actual, expected), tolerance) << actual << " vs " << expected;
}

// Compares element by element and lets a difference equal to the tolerance pass, so a tolerance of
// 0 asks for equality.
void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

} // namespace

TEST(MathfTest, RoundingSendsHalvesToEven) {
    struct Case {
        float in;
        int out;
    };
    // 0.49999997f lies just below one half: adding 0.5 and flooring would give 1, because the
    // float sum rounds up to 1.0. 2.5000002f lies just above a tie and goes up to 3. 1e10f does
    // not fit an int and ends at the largest one.
    const Case cases[] = {{0.5f, 0},       {1.5f, 2},   {2.5f, 2},   {3.5f, 4},
                          {-0.5f, 0},      {-1.5f, -2}, {-2.5f, -2}, {0.49999997f, 0},
                          {2.5000002f, 3}, {-3.7f, -4}, {3.7f, 4},   {1e10f, 2147483647}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        // For 1e10f the expected int is the saturated limit, not the rounded value, so it cannot
        // be compared with the float result of Round.
        if (std::fabs(c.in) < 1e9f) {
            EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
        }
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathfTest, ScalarConventions) {
    // Zero counts as positive whichever sign bit it carries.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    // Equal bounds leave no range to divide by, and the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
    EXPECT_EQ(Mathf::Clamp(12.5f, 0, 10), 10.0f); // mixed int/float bounds stay a float clamp
    EXPECT_EQ(Mathf::Max(1, 7.5f, 3), 7.5f);
    EXPECT_EQ(Mathf::Min({4, -2, 9}), -2);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // The smallest positive float, which is not the tolerance of Approximately: 1.0f and 1.0f +
    // 1e-7f differ by far more and still count as equal.
    EXPECT_FLOAT_EQ(Mathf::Epsilon, 1.401298e-45f);
    // Negative inputs are where a plain fmod goes wrong.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // Rises to 3, then falls: 4 is one past the top, which gives 2.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, -350.0f), 0.0f);
    // The shorter way round wins: 190 degrees forward is 170 back.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 190.0f), -170.0f);
    // The short way from 350 to 10 is +20, so halfway is 350 + 10 = 360. The result is not wrapped
    // to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    const float dt = 1.0f / 60.0f;
    // At 80 units a second the value would run past a target only 10 away unless the damping stops
    // it there.
    for (float startVelocity : {0.0f, 80.0f}) {
        float value = 0.0f, velocity = startVelocity, previous = 0.0f;
        for (int frame = 0; frame < 180; ++frame) {
            // velocity is passed by reference and carries the motion from frame to frame, so it
            // has to outlive the loop body.
            value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, dt);
            ASSERT_LE(value, 10.0f) << "frame " << frame << " start velocity " << startVelocity;
            ASSERT_GE(value, previous);
            previous = value;
        }
        EXPECT_NEAR(value, 10.0f, 1e-3f);
    }

    float value = 0.0f, velocity = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        // With six arguments the fifth is the top speed: 2 units a second allows 2 / 60, about
        // 0.033, per frame. The factor 1.0001 in the check leaves room for float rounding.
        const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 2.0f, dt);
        EXPECT_LE(next - value, 2.0f * dt * 1.0001f);
        value = next;
    }
    // With five arguments the last is the time step. A step of 0 must return the current value and
    // not divide by it.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 1.0f, velocity, 0.5f, 0.0f), 3.0f); // paused frame
}

TEST(MathfTest, VectorSmoothDampStopsOnTarget) {
    const Vector3 target{4, -2, 7};
    Vector3 position, velocity{0, 30, 0};
    float previousDistance = Vector3::Distance(position, target);
    for (int frame = 0; frame < 240; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, 1.0f / 60.0f);
        const float distance = Vector3::Distance(position, target);
        // The starting velocity points away from the target in y, so the distance may grow at
        // first and is only required to shrink later.
        if (frame > 30) {
            ASSERT_LE(distance, previousDistance + 1e-6f) << "frame " << frame;
        }
        previousDistance = distance;
    }
    ExpectNear(position, target, 1e-3f);

    // Rushing in at speed must stop on the target, not sail past it.
    position = Vector3::zero;
    // At 400 units a second one frame would cover about 6.7, so two undamped frames would already
    // pass the target at 10.
    velocity = {400, 0, 0};
    for (int frame = 0; frame < 60; ++frame) {
        position = Vector3::SmoothDamp(position, {10, 0, 0}, velocity, 0.25f, 1.0f / 60.0f);
        ASSERT_LE(position.x, 10.0f) << "frame " << frame;
    }

    Vector2 p2, v2;
    for (int frame = 0; frame < 240; ++frame)
        p2 = Vector2::SmoothDamp(p2, {3, 4}, v2, 0.25f, 1.0f / 60.0f);
    EXPECT_LT(Vector2::Distance(p2, {3, 4}), 1e-3f);
}

TEST(VectorTest, TinyVectorsNormaliseToZero) {
    // Exact is needed because the tolerant == would also take a tiny vector left as it was for
    // zero.
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).Normalized().Exact(Vector3::zero));
    EXPECT_TRUE(Vector2(0, -5e-6f).Normalized().Exact(Vector2::zero));
    // The cut-off lies between 5e-6 and 1e-4: shorter vectors become zero, while this one is still
    // scaled to length 1.
    EXPECT_EQ(Vector3(1e-4f, 0, 0).Normalized(), Vector3::right);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).Normalized().Magnitude(), 1.0f);
}

TEST(VectorTest, ConventionsAndTolerantEquality) {
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right); // left-handed
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3 + 1e-6f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3 + 1e-4f));
    EXPECT_FALSE(Vector3(1, 2, 3).Exact(Vector3(1, 2, 3 + 1e-6f)));
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3(1, 0, 1)), 45.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    // A zero vector has no direction; the angle is defined as 0 instead of becoming NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), Vector3(3, 0, 0));
    // The allowed step of 3 is longer than the way left, so the move ends on the target.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3.0f), Vector3(1, 0, 0));
    // (0, 6, 8) has length 10, so a limit of 5 halves it and keeps its direction.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 6, 8}, 5.0f), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::Project({2, 3, 4}, {0, 5, 0}), Vector3(0, 3, 0));
    // The conversions are implicit: going to three dimensions sets z to 0, and going back to two
    // drops z.
    const Vector3 widened = Vector2(1, 2);
    EXPECT_TRUE(widened.Exact({1, 2, 0}));
    EXPECT_TRUE(Vector2(Vector3(1, 2, 3)).Exact({1, 2}));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    struct Case {
        // For {90, 90, 0} on forward, the X turn gives down, which the Y turn leaves alone. With Y
        // first, forward would become right and the X turn would leave that alone.
        Vector3 euler, input, expected;
    };
    // Each multi-axis row gives a different answer under any other order.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right}, {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{0, 0, 90}, Vector3::up, Vector3::left},       {{0, 0, 90}, Vector3::right, Vector3::up},
        {{90, 90, 0}, Vector3::forward, Vector3::down}, {{90, 0, 90}, Vector3::right, Vector3::forward},
        {{0, 90, 90}, Vector3::up, Vector3::forward},   {{-90, 0, 0}, Vector3::up, Vector3::back},
        {{0, -90, 0}, Vector3::forward, Vector3::left}, {{0, 180, 0}, Vector3::right, Vector3::left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.euler << " * " << c.input);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
    }
    // The rightmost factor acts first, so this product turns about Z, then X, then Y.
    const Quaternion composed = Quaternion::AngleAxis(45, Vector3::up) *
                                Quaternion::AngleAxis(30, Vector3::right) *
                                Quaternion::AngleAxis(60, Vector3::forward);
    EXPECT_EQ(Quaternion::Euler(30, 45, 60), composed);
}

TEST(QuaternionTest, EulerOfZeroAnglesKeepsEveryBit) {
    // The same rotation built from the engine's sine and cosine of every half angle.
    auto reference = [](const Vector3& d) {
        // Turns about one axis, with index 0, 1 or 2 for x, y or z. At 180 degrees the half angle
        // is 90, so that component becomes 1 and w is nearly 0.
        auto axis = [](float degrees, int index) {
            const float half = degrees * Mathf::Deg2Rad * 0.5f;
            Quaternion q{0, 0, 0, Mathf::Cos(half)};
            q[index] = Mathf::Sin(half);
            return q;
        };
        // The factors must be multiplied in this order and grouping; another grouping could round
        // differently and change the last bits.
        return axis(d.y, 1) * axis(d.x, 0) * axis(d.z, 2);
    };
    // The sine of -0.0 is -0.0, so a shortcut for zero angles can easily flip the sign of a zero
    // component. The rows mix both zeros, and 1e-30f is tiny but not zero.
    const Vector3 cases[] = {{0, 0, 0},       {-0.0f, 0, -0.0f}, {0, 37.5f, 0}, {0, -12.25f, -0.0f},
                             {-0.0f, 180, 0}, {45, 0, 0},        {0, 0, -90},   {10, 0, 20},
                             {1e-30f, 0, 0},  {30, 45, 60}};
    for (const Vector3& d : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << d);
        const Quaternion got = Quaternion::Euler(d);
        const Quaternion want = reference(d);
        // Comparing bits tells 0.0 from -0.0, which == on floats would take as equal.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got[i]), std::bit_cast<std::uint32_t>(want[i]))
                << "component " << i;
    }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // Within [0,360) and away from pitch +-90 the angles themselves come back.
    const Vector3 canonical[] = {{0, 0, 0}, {10, 20, 30}, {350, 200, 5}, {80, 300, 170}, {275, 45, 359}};
    // The pitch in each row is within 90 degrees of level (350 is -10, 275 is -85). Past that, the
    // same rotation reads back as a different set of angles.
    for (const Vector3& e : canonical)
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 2e-3f);
    EXPECT_NEAR(Quaternion::Euler(-30, 0, 0).eulerAngles().x, 330.0f, 1e-3f);
    // Gimbal lock: yaw and roll turn about the same axis, so roll reads back as 0 and yaw takes it all.
    ExpectNear(Quaternion::Euler(90, 30, 20).eulerAngles(), {90, 10, 0}, 2e-3f);
    // Looking straight down, roll counts against yaw, 30 - 20 = 10; looking straight up it adds,
    // 10 + 70 = 80. The pitch of -90 reads as 270.
    ExpectNear(Quaternion::Euler(-90, 10, 70).eulerAngles(), {270, 80, 0}, 2e-3f);

    // Anywhere else, including gimbal lock, the rotation comes back.
    std::vector<Quaternion> rotations = {Quaternion::Euler(90, 30, 20), Quaternion::Euler(-90, 10, 70),
                                         Quaternion::Euler(89.99f, 120, 40),
                                         Quaternion::Euler(400, -30, 720)};
    // The generator state is shared, so it is saved and put back for other users; the fixed seed
    // gives the same 200 rotations on every run.
    const Random::State saved = Random::GetState();
    Random::InitState(7);
    for (int i = 0; i < 200; ++i)
        rotations.push_back(Random::rotation());
    Random::SetState(saved);
    for (const Quaternion& q : rotations) {
        const Vector3 e = q.eulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(e[axis], 0.0f);
            // The range is half open: a full turn must read as 0, not 360.
            EXPECT_LT(e[axis], 360.0f);
        }
        // Different angles can describe one rotation, so the rebuilt rotation is compared and not
        // the numbers.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 0.05f) << q << " -> " << e;
    }
}

TEST(QuaternionTest, LookRotation) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
    // A zero direction gives nothing to look along and yields no rotation.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // The second direction is almost straight down and the last is straight up, where the default
    // up vector gives little or no help in choosing a roll.
    const Vector3 directions[] = {{1, 2, 3}, {0, -1, 0.001f}, {-4, 0.5f, -2}, Vector3::back, Vector3::up};
    for (const Vector3& dir : directions) {
        SCOPED_TRACE(testing::Message() << "forward " << dir);
        const Quaternion q = Quaternion::LookRotation(dir);
        ExpectNear(q * Vector3::forward, dir.Normalized());
        const Vector3 up = q * Vector3::up;
        EXPECT_NEAR(Vector3::Dot(up, dir.Normalized()), 0.0f, 1e-4f);
        // Near the vertical, "upright" has no clear meaning, so only the forward axis and the
        // right angle to it are checked there.
        if (std::fabs(dir.Normalized().y) < 0.99f) {
            EXPECT_GT(up.y, 0.0f);                            // stays upright
            EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-4f); // no roll
        }
    }
    ExpectNear(Quaternion::LookRotation(Vector3::forward, Vector3::right) * Vector3::up, Vector3::right);
}

TEST(QuaternionTest, CompositionInverseAndInterpolation) {
    const Quaternion a = Quaternion::Euler(10, 70, -20);
    const Quaternion b = Quaternion::Euler(-40, 5, 90);
    const Vector3 v{1, -2, 3};
    // In a product the right-hand rotation is applied first.
    ExpectNear((a * b) * v, a * (b * v));
    ExpectNear(Quaternion::Inverse(a) * (a * v), v);
    // Negating all four components gives the same rotation, and == treats the two as equal.
    EXPECT_EQ(a, Quaternion(-a.x, -a.y, -a.z, -a.w));

    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity, yaw90, 0.5f), Quaternion::Euler(0, 45, 0));
    const Quaternion flipped{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w}; // same rotation, far hemisphere
    // The dot product with identity is about -0.707, so the interpolation has to negate one end;
    // otherwise it would take the long way of 270 degrees.
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity, flipped, 0.5f), Quaternion::Euler(0, 45, 0));
    // Halfway between two rotations the normalised Lerp agrees with Slerp by symmetry; elsewhere
    // the two may differ.
    EXPECT_EQ(Quaternion::Lerp(Quaternion::identity, flipped, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, yaw90), 90.0f, 1e-3f);
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::RotateTowards(Quaternion::identity, yaw90, 30), Quaternion::identity),
        30.0f, 1e-3f);
    // 200 is more than the 90 degrees left, so the turn stops on the target.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity, yaw90, 200), yaw90);

    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3(1, 1, 0)) * Vector3::up,
               Vector3(1, 1, 0).Normalized());
    // The cross product of opposite vectors is zero and gives no axis, so one at right angles has
    // to be picked. Only the end direction is checked, because several axes would do.
    ExpectNear(Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::forward, Vector3::back);
}

TEST(MatrixTest, TRSAndInverseRoundTrip) {
    const Vector3 position{3, -1, 8};
    const Quaternion rotation = Quaternion::Euler(20, -35, 60);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 p{1, 2, -4};

    // TRS scales first, then rotates, then moves.
    ExpectNear(m.MultiplyPoint3x4(p), rotation * Vector3::Scale(scale, p) + position);
    // The last row of an affine matrix keeps w at 1, so the full version's division by w changes
    // nothing.
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));
    // Directions are scaled and rotated but not moved.
    ExpectNear(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p));
    EXPECT_EQ(m.GetPosition(), position);
    EXPECT_FLOAT_EQ(m(0, 3), position.x); // column-major: translation lives in m[12..14]
    EXPECT_FLOAT_EQ(m.m[12], position.x);

    const Matrix4x4 inv = m.Inverse();
    ExpectNear(inv * m, Matrix4x4::identity);
    ExpectNear(m * inv, Matrix4x4::identity);
    ExpectNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    // A rotation has determinant 1 and a translation adds nothing, so only the scale is left: 2 *
    // 0.5 * 3 = 3.
    EXPECT_NEAR(m.Determinant(), 3.0f, 1e-4f);
    ExpectNear(m.Transpose().Transpose(), m, 0.0f);
    EXPECT_FLOAT_EQ(m.Transpose()(3, 0), position.x);

    // Non-affine matrices need the full inverse, not the rigid shortcut.
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    ExpectNear(projection.Inverse() * projection, Matrix4x4::identity);

    Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
    // A scale of 0 in y flattens space, so there is no inverse; the zero matrix comes back instead
    // of infinities.
    EXPECT_EQ(singular.Inverse(), Matrix4x4::zero);
}

TEST(MatrixTest, ProjectionsLookDownPositiveZ) {
    const float zNear = 0.5f, zFar = 50.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, zNear, zFar);
    // Depth runs from -1 at the near plane to 1 at the far plane.
    ExpectNear(p.MultiplyPoint({0, 0, zNear}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, zFar}), {0, 0, 1});
    // At depth 1 the half height is tan(45) = 1 and the half width 2 * 1 = 2, so (2, 1) lands on
    // the corner (1, 1).
    ExpectNear(p.MultiplyPoint({2, 1, 1}), {1, 1, p.MultiplyPoint({0, 0, 1}).z}); // 90 deg fov, aspect 2
    EXPECT_GT((p * Vector4(0, 0, 5, 1)).w, 0.0f);

    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 9);
    // The bounds are left, right, bottom, top, near, far, so this point is the right, bottom, near
    // corner.
    ExpectNear(o.MultiplyPoint({4, -2, 1}), {1, -1, -1});
    ExpectNear(o.MultiplyPoint({-4, 2, 9}), {-1, 1, 1});

    const Vector3 eye{0, 5, -10}, target{0, 0, 0};
    // LookAt gives camera-to-world, not a view matrix: the origin maps to the eye, and the inverse
    // puts the target straight ahead on +Z at sqrt(125), about 11.18.
    const Matrix4x4 cameraToWorld = Matrix4x4::LookAt(eye, target);
    ExpectNear(cameraToWorld.MultiplyPoint3x4(Vector3::zero), eye);
    ExpectNear(cameraToWorld.Inverse().MultiplyPoint3x4(target), {0, 0, Vector3::Distance(eye, target)});
    EXPECT_GT(cameraToWorld.MultiplyVector(Vector3::up).y, 0.0f);
}

TEST(ColorTest, Color32ConversionClampsAndRoundsHalvesToEven) {
    struct Case {
        float channel;
        uint8_t byte;
    };
    // 0.5 * 255 = 127.5 is a tie and goes to the even 128; 2.5 goes to 2, 3.5 to 4 and 126.5 to
    // 126. Values outside 0 to 1 are clamped to 0 or 255.
    const Case cases[] = {{0.0f, 0},   {1.0f, 255},        {-0.3f, 0},         {1.7f, 255},
                          {0.5f, 128}, {2.5f / 255.0f, 2}, {3.5f / 255.0f, 4}, {126.5f / 255.0f, 126},
                          {0.2f, 51},  {0.999f, 255},      {0.001f, 0}};
    for (const Case& c : cases) {
        const Color32 converted = Color(c.channel, 0, 0, c.channel);
        EXPECT_EQ(int(converted.r), int(c.byte)) << c.channel;
        EXPECT_EQ(int(converted.a), int(c.byte)) << c.channel;
    }
    ASSERT_EQ(2.5f / 255.0f * 255.0f, 2.5f); // the half cases really are ties

    // Every byte value must survive the trip to float and back unchanged.
    for (int byte = 0; byte < 256; ++byte) {
        const Color32 c32(static_cast<uint8_t>(byte), 0, 0, 255);
        const Color c = c32;
        EXPECT_FLOAT_EQ(c.r, byte / 255.0f);
        EXPECT_EQ(Color32(c), c32) << byte;
    }
}

TEST(ColorTest, ArithmeticLerpAndHSV) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // Multiplication works channel by channel, alpha included: red 1 * 0.5 = 0.5 and alpha 1 * 1 =
    // 1.
    EXPECT_EQ(Color::red * Color::gray, Color(0.5f, 0, 0, 1));
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
    EXPECT_EQ(Color(Vector4(Color::cyan)), Color::cyan);

    const Color colors[] = {Color::red, Color::yellow, Color(0.2f, 0.7f, 0.4f), Color(0.9f, 0.1f, 0.6f),
                            Color::gray};
    for (const Color& c : colors) {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        // Gray has no hue of its own, but its saturation is 0, so whatever hue is reported does
        // not affect the way back.
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c) << c;
    }
    float h, s, v;
    Color::RGBToHSV(Color::blue, h, s, v);
    // Hue is a fraction of a full turn, so blue at 240 degrees is 240 / 360.
    EXPECT_FLOAT_EQ(h, 2.0f / 3.0f);
}
