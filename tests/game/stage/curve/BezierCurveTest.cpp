/*
 * Checks cubic Bezier paths from the bottom up: the curve arithmetic on plain values, then single
 * points that measure the segment to their successor, then a manager that joins segments into one
 * path. A point needs its handles, segment count and next point in place before Calc fills its
 * distance tables, which the tests then read directly and through position queries. Tests that
 * build scene objects or read the log open a TestWorld first, and its log also tells whether a
 * lookup ran into NaN. The point and path tests measure straight lines along z, where the expected
 * position is simply the distance travelled.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "game/stage/curve/BezierCurveManager.h"
#include "game/stage/curve/BezierCurvePoint.h"
#include "game/stage/curve/BezierCurvePointHandle.h"
#include "game/stage/curve/BezierCurveUtil.h"
#include "support/TestWorld.h"

using convoy::BezierCurve;
using convoy::BezierCurveManager;
using convoy::BezierCurvePoint;
using convoy::BezierCurvePointHandle;
using convoy::BezierCurveUtil;
using convoy::DistanceInterpolationData;
using engine::SceneObject;
using engine::Vector3;

namespace {

using Table = std::vector<DistanceInterpolationData>;

// Each axis is compared on its own, so a failure names the axis that drifted. The default
// tolerance absorbs float rounding on short segments; the path test passes a wider one.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A path point with its handles as children, placed in world space.
BezierCurvePoint& MakePoint(const Vector3& position, const Vector3& handle1, const Vector3& handle2,
                            int segment = 10) {
    auto& object = SceneObject::Create("Point");
    // The parent is placed before the handles exist. Moving it afterwards would carry the child
    // handles along and shift the world positions given for them.
    object.transform().SetPosition(position);
    auto& point = object.AddComponent<BezierCurvePoint>();
    auto& h1 = SceneObject::Create("Handle1", &object.transform()).AddComponent<BezierCurvePointHandle>();
    auto& h2 = SceneObject::Create("Handle2", &object.transform()).AddComponent<BezierCurvePointHandle>();
    h1.transform().SetPosition(handle1);
    h2.transform().SetPosition(handle2);
    point.SetHandles(&h1, &h2);
    point.SetSegment(segment);
    return point;
}

// Straight along z from `from` to `to` with evenly spaced handles, so parameter and distance agree.
void LinkStraight(BezierCurvePoint& from, BezierCurvePoint& to) {
    const Vector3 a = from.transform().position();
    const Vector3 b = to.transform().position();
    // The segment is shaped by the second handle of its start and the first handle of its end. For
    // z from 0 to 6 they land at 2 and 4. Whatever MakePoint placed there is overwritten, so
    // callers may pass zero vectors, but the link has to come before Calc.
    from.Handle2Trans()->SetPosition(Vector3::LerpUnclamped(a, b, 1.0f / 3.0f));
    to.Handle1Trans()->SetPosition(Vector3::LerpUnclamped(a, b, 2.0f / 3.0f));
    from.SetNextPoint(&to);
}

TEST(BezierCurveUtilTest, PointsLengthsAndRounding) {
    const BezierCurve curve(Vector3(0, 0, 0), Vector3(1, 2, 0), Vector3(3, 2, 0), Vector3(4, 0, 1));
    EXPECT_TRUE(BezierCurveUtil::GetPoint(curve, 0.0f).Exact(curve.P0));
    EXPECT_TRUE(BezierCurveUtil::GetPoint(curve, 1.0f).Exact(curve.P3));
    // At 0.5 the weights are 1, 3, 3 and 1 eighths: x = (0 + 3 + 9 + 4) / 8 = 2, y = (6 + 6) / 8 =
    // 1.5, z = 1 / 8.
    ExpectNear(BezierCurveUtil::GetPoint(curve, 0.5f), Vector3(2.0f, 1.5f, 0.125f));

    EXPECT_EQ(BezierCurveUtil::CalcLength(curve, 1), 0.0f); // a single sample
    // A zero or negative sample count also yields length 0 instead of failing.
    EXPECT_EQ(BezierCurveUtil::CalcLength(curve, 0), 0.0f);
    EXPECT_EQ(BezierCurveUtil::CalcLength(curve, -3), 0.0f);
    const BezierCurve straight(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2), Vector3(0, 0, 3));
    // Two samples are just the end points, so the length is a single chord of 3.
    EXPECT_NEAR(BezierCurveUtil::CalcLength(straight, 2), 3.0f, 1e-5f);

    // Rounding goes up to the fourth decimal, towards positive infinity and not away from zero:
    // 0.12341 becomes 0.1235 but -0.12341 becomes -0.1234. Values already on the grid stay put.
    const std::pair<float, float> rounding[] = {
        {0.12341f, 0.1235f}, {2.0f, 2.0f}, {-0.12341f, -0.1234f}, {0.0f, 0.0f}};
    for (const auto& [value, expected] : rounding)
        EXPECT_FLOAT_EQ(BezierCurveUtil::ToRoundUp(value), expected) << value;
}

TEST(BezierCurveUtilTest, DistanceTableLookUps) {
    const Table table{{0.0f, 0.0f}, {1.0f, 0.5f}, {2.0f, 1.0f}};
    struct Case {
        float distance;
        float byEquality;
        float t;
    };
    // Inside the table both look-ups interpolate between neighbouring entries: distance 1.5 is
    // halfway from 1 to 2, giving a parameter halfway from 0.5 to 1, so 0.75. They differ below
    // the first entry, where one answers 0 and the other 1.
    const Case cases[] = {
        {0.5f, 0.25f, 0.25f},
        {1.0f, 0.5f, 0.5f},
        {1.5f, 0.75f, 0.75f},
        {2.0f, 1.0f, 1.0f},
        {0.0f, 0.0f, 0.0f},
        {-1.0f, 0.0f, 1.0f}, // GetT: the first entry is already beyond, so prev and cur coincide
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(BezierCurveUtil::CalcCurveLengthByEquality(table, c.distance, false), c.byEquality)
            << c.distance;
        EXPECT_FLOAT_EQ(BezierCurveUtil::GetT(table, c.distance), c.t) << c.distance;
    }
    EXPECT_EQ(BezierCurveUtil::CalcCurveLengthByEquality(table, -1.0f, true), 0.0f);
    EXPECT_EQ(BezierCurveUtil::CalcCurveLengthByEquality({}, 1.0f, true), 0.0f);
    EXPECT_EQ(BezierCurveUtil::GetT({}, 1.0f), 0.0f);
    // Past the last entry GetT answers 1, unlike CalcCurveLengthByEquality, which answers NaN
    // there.
    EXPECT_EQ(BezierCurveUtil::GetT(table, 5.0f), 1.0f);
}

TEST(BezierCurveUtilTest, DistanceBeyondTheTableIsNaNAndLoggedOnlyWhenDebugging) {
    testing_support::TestWorld world;
    const Table table{{0.0f, 0.0f}, {1.0f, 0.5f}, {2.0f, 1.0f}};
    // The last argument controls the logging alone; the result is NaN with or without it.
    EXPECT_TRUE(std::isnan(BezierCurveUtil::CalcCurveLengthByEquality(table, 3.0f, false)));
    EXPECT_TRUE(world.log().Entries().empty());

    EXPECT_TRUE(std::isnan(BezierCurveUtil::CalcCurveLengthByEquality(table, 3.0f, true)));
    ASSERT_EQ(world.log().Entries().size(), 1u);
    EXPECT_EQ(world.log().Entries()[0].level, engine::LogLevel::Info);
    // The search ran off the end, so both indices rest on the last entry. The logged formula then
    // reads 0 * (1 / 0), zero times infinity, which is how the NaN arises.
    EXPECT_EQ(world.log().Entries()[0].message,
              "<color=red>Nan!!! 3, isBreak: False, prevIndex: 2, curIndex: 2:</color> ((1 - 1) * ((3 - 2) / (2 - 2)))");
}

TEST(BezierCurveUtilTest, EqualDistanceResampling) {
    // Parameter steps of 0.5 covering distances 0, 3, 4: equal distance steps of 2 land at
    // parameters 0, 1/3 and (by the last entry) 1.
    const Table in{{0.0f, 0.0f}, {3.0f, 0.5f}, {4.0f, 1.0f}};
    Table out(3);
    // The output's size sets the step: three entries over a total of 4 give steps of 2. Distance 2
    // is two thirds into the first interval, so its parameter is 0.5 * 2 / 3 = 1/3.
    BezierCurveUtil::CalcCurveLengthsByEquality(in, out);
    EXPECT_FLOAT_EQ(out[0].Distance, 0.0f);
    EXPECT_FLOAT_EQ(out[0].T, 0.0f);
    EXPECT_FLOAT_EQ(out[1].Distance, 2.0f);
    EXPECT_FLOAT_EQ(out[1].T, 1.0f / 3.0f);
    EXPECT_EQ(out[2].Distance, 4.0f);
    EXPECT_EQ(out[2].T, 1.0f);

    // Output of another size than the input is left alone; the nines are a marker that would show
    // a write.
    Table mismatched(2, DistanceInterpolationData(9, 9));
    BezierCurveUtil::CalcCurveLengthsByEquality(in, mismatched);
    EXPECT_EQ(mismatched[0].Distance, 9.0f);
}

TEST(BezierCurvePointTest, StraightSegmentMeasuresAndAnswersByDistance) {
    testing_support::TestWorld world;
    auto& a = MakePoint(Vector3(0, 0, 0), Vector3(0, 0, -1), Vector3(0, 0, 1));
    auto& b = MakePoint(Vector3(0, 0, 3), Vector3(0, 0, 2), Vector3(0, 0, 4));
    // The control points that count are at 0, 1, 2 and 3, evenly spaced, so z = 3t. The handles at
    // -1 and 4 face away from this segment and play no part in it.
    a.SetNextPoint(&b);
    a.Calc();
    b.Calc();

    EXPECT_NEAR(a.Length(), 3.0f, 1e-4f);
    // Ten steps need eleven samples, as both ends are included.
    ASSERT_EQ(a.DataList().size(), 11u);
    ASSERT_EQ(a.DataListByEquality().size(), 11u);
    EXPECT_EQ(a.DataList().back().T, 1.0f);
    EXPECT_EQ(a.DataListByEquality().back().T, 1.0f);
    // Both tables must close on the same distance. If the resampled one ended short, a query at
    // the very end could fall past it and turn into NaN.
    EXPECT_FLOAT_EQ(a.DataListByEquality().back().Distance, a.DataList().back().Distance);

    // The argument is a share of the segment and not a distance: 0.5 of a length of 3 is z = 1.5.
    ExpectNear(*a.GetPosA(0.5f), Vector3(0, 0, 1.5f));
    ExpectNear(*a.GetPosA(1.0f), Vector3(0, 0, 3));
    EXPECT_TRUE(a.GetPos(0.0f)->Exact(Vector3::zero));
    ExpectNear(*a.GetPos(1.0f), Vector3(0, 0, 3));
    EXPECT_TRUE(world.log().Entries().empty());

    // The last point of a path has no segment.
    EXPECT_EQ(b.Length(), 0.0f);
    // Without a next point the answer is an empty result, so callers have to test it before
    // dereferencing.
    EXPECT_FALSE(b.GetPos(0.5f));
    EXPECT_FALSE(b.GetPosA(0.5f));
}

TEST(BezierCurvePointTest, PositionBeyondTheSegmentLogsTheNaN) {
    testing_support::TestWorld world;
    auto& a = MakePoint(Vector3(0, 0, 0), Vector3(0, 0, -1), Vector3(0, 0, 1), 2);
    auto& b = MakePoint(Vector3(0, 0, 3), Vector3(0, 0, 2), Vector3(0, 0, 4), 2);
    a.SetNextPoint(&b);
    a.Calc();
    // A share of 1.5 asks for distance 4.5 on a segment of 3. The result is present but holds NaN,
    // so testing for presence alone does not catch an overrun.
    const auto pos = a.GetPosA(1.5f);
    ASSERT_TRUE(pos);
    EXPECT_TRUE(std::isnan(pos->z));
    EXPECT_EQ(world.log().Count("<color=red>Nan!!! "), 1);
    // Two steps give three entries, so the search stops at index 2, the last one.
    EXPECT_TRUE(world.log().Contains("isBreak: False, prevIndex: 2, curIndex: 2:</color>"));
}

TEST(BezierCurvePointTest, ValidationHandsColoursAndOwnershipToTheHandles) {
    testing_support::TestWorld world;
    auto& a = MakePoint(Vector3::zero, Vector3(0, 0, -1), Vector3(0, 0, 1));
    a.SetHandleColors(engine::Color(1, 0, 0), engine::Color(0, 0, 1));
    // The colours were stored on the point beforehand; after OnValidate both handles carry them
    // and point back to their owner.
    a.OnValidate();
    EXPECT_EQ(a.Handle1()->Color(), engine::Color(1, 0, 0));
    EXPECT_EQ(a.Handle2()->Color(), engine::Color(0, 0, 1));
    EXPECT_EQ(a.Handle1()->Point(), &a);
    EXPECT_EQ(a.Handle2()->Point(), &a);
}

TEST(BezierCurvePointTest, DebugLinesFollowTheSamplesWhenEnabled) {
    testing_support::TestWorld world;
    auto& a = MakePoint(Vector3::zero, Vector3::zero, Vector3::zero, 4);
    auto& b = MakePoint(Vector3(0, 0, 4), Vector3::zero, Vector3::zero, 4);
    LinkStraight(a, b);
    a.Calc();
    std::vector<BezierCurvePoint::DebugLine> lines;
    a.CollectDebugLines(lines);
    // Calculated samples alone yield no lines; the gizmo switch has to be on as well.
    EXPECT_TRUE(lines.empty());
    a.SetEnableGizmo(true);
    a.CollectDebugLines(lines);
    // Four steps make five samples and so four lines, running from the start of the segment to its
    // end.
    ASSERT_EQ(lines.size(), 4u);
    ExpectNear(lines.front().first, Vector3::zero);
    ExpectNear(lines.back().second, Vector3(0, 0, 4));
}

TEST(BezierCurveManagerTest, PositionsAlongAPathOfSegments) {
    testing_support::TestWorld world;
    // Segments of 1, 5 and 4 whose shares add up to just under 1 in float, so the very end of
    // the path is answered after the share list.
    const float stops[] = {0.0f, 1.0f, 6.0f, 10.0f};
    std::vector<engine::Ref<BezierCurvePoint>> points;
    for (float z : stops) points.emplace_back(&MakePoint(Vector3(0, 0, z), Vector3::zero, Vector3::zero));
    for (std::size_t i = 0; i + 1 < points.size(); ++i) LinkStraight(*points[i], *points[i + 1]);

    auto& manager = SceneObject::Create("Path").AddComponent<BezierCurveManager>();
    manager.SetPointList(points);
    // The points were linked but never calculated by this test, so the manager has to get them
    // measured itself. The list must be set before this call.
    manager.Init();
    // The count is that of segments, one less than the four points handed over.
    EXPECT_EQ(manager.PointCount(), 3);
    ASSERT_EQ(manager.RatioList().size(), 3u);
    EXPECT_NEAR(manager.Length(), 10.0f, 1e-3f);
    float sum = 0;
    for (float r : manager.RatioList()) sum += r;
    // Guards the premise of this test: if the shares reached 1, the query at the full length would
    // no longer take the path behind the list.
    ASSERT_LT(sum, 1.0f) << "the path no longer exercises the end of the share list";

    ExpectNear(manager.GetPos(manager.Length()), Vector3(0, 0, 10));
    EXPECT_TRUE(world.log().Entries().empty());
    ExpectNear(manager.GetPos(0.0f), Vector3::zero);
    // The manager takes a distance along the whole path. These fall inside each segment and on the
    // joint at 1; 5, for example, lies 4 units into the middle segment, which starts at 1.
    for (float z : {0.5f, 1.0f, 5.0f, 8.0f, 9.99f})
        ExpectNear(manager.GetPos(z), Vector3(0, 0, z), 1e-3f);
}

TEST(BezierCurveManagerTest, EmptyPathAnswersZero) {
    testing_support::TestWorld world;
    auto& manager = SceneObject::Create("Path").AddComponent<BezierCurveManager>();
    manager.Init();
    // With no points the same "points less one" count comes to -1, so code that uses it as a size
    // has to allow for that.
    EXPECT_EQ(manager.PointCount(), -1);
    EXPECT_TRUE(manager.GetPos(1.0f).Exact(Vector3::zero));
}

} // namespace
