// The squad's formations for one to ten tanks, the kinds' fine offsets and the gun's spread
// patterns. Rows run from the front of the squad backwards, shifted forward as the squad
// grows so that its last row stays on screen under the run camera behind the squad root.
#include <array>
#include <vector>

#include "content/squad/Squad.h"

namespace convoy::content {

namespace {

using engine::Vector3;
using Point = UnitArrangementSystem::PointData;
using Arrangement = UnitArrangementSystem::ArrangementData;

// --- Tuning ----------------------------------------------------------------------------------
// Tanks per row, front first, for a squad of 1 to 10. Never more than three across, so the
// widest squad of the biggest tanks still has room to steer on the road.
const std::array<std::vector<int>, 10> kRows{{
    {1},
    {2},
    {1, 2},
    {2, 2},
    {2, 3},
    {3, 3},
    {2, 3, 2},
    {3, 2, 3},
    {3, 3, 3},
    {2, 3, 3, 2},
}};
constexpr float kColumnSpacing = 1.6f; // across, centre to centre
constexpr float kRowSpacing = 1.8f;    // front to back
// How far a deep squad is pulled forward, as a share of its depth: 0 keeps the front row on
// the squad root, 0.5 centres the squad on it.
constexpr float kDepthCentring = 0.4f;
// Bigger tanks open the formation up by this much of each slot's distance from the centre,
// Tank_1 to Tank_5, and in squads of seven or more they are drawn a little smaller.
constexpr std::array<float, 5> kKindSpread{0.0f, 0.04f, 0.06f, 0.1f, 0.16f};
constexpr std::array<float, 5> kKindCrowdScale{0.0f, 0.0f, -0.03f, -0.05f, -0.08f};
constexpr int kCrowdFrom = 7;
// Spread pattern 1: degrees either side of straight ahead.
constexpr float kThreeWayAngle = 15.0f;
// ---------------------------------------------------------------------------------------------

} // namespace

std::vector<Arrangement> MakeFormations() {
    std::vector<Arrangement> formations;
    for (const std::vector<int>& rows : kRows) {
        std::vector<Point> points;
        const float forward = static_cast<float>(rows.size() - 1) * kRowSpacing * kDepthCentring;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const int across = rows[row];
            for (int i = 0; i < across; ++i) {
                const float x =
                    (static_cast<float>(i) - static_cast<float>(across - 1) * 0.5f) * kColumnSpacing;
                const float z = forward - static_cast<float>(row) * kRowSpacing;
                points.emplace_back(Vector3(x, 0, z), Vector3::zero, Vector3::one);
            }
        }
        formations.emplace_back(std::move(points));
    }
    return formations;
}

std::vector<Arrangement> MakeKindOffsets(GameDefine::CharacterType kind) {
    const auto index = static_cast<std::size_t>(static_cast<int>(kind) - 1) % kKindSpread.size();
    const float spread = kKindSpread[index];
    std::vector<Arrangement> offsets;
    const std::vector<Arrangement> formations = MakeFormations();
    for (std::size_t f = 0; f < formations.size(); ++f) {
        const float scale = static_cast<int>(f) + 1 >= kCrowdFrom ? kKindCrowdScale[index] : 0.0f;
        std::vector<Point> points;
        for (const Point& slot : formations[f].PointDataList())
            points.emplace_back(Vector3(slot.Pos().x * spread, 0, slot.Pos().z * spread), Vector3::zero,
                                Vector3(scale, scale, scale));
        offsets.emplace_back(std::move(points));
    }
    return offsets;
}

std::vector<BulletShooter::DirectionData> MakeSpreadPatterns() {
    return {
        BulletShooter::DirectionData({{0, 0, 0}}),
        BulletShooter::DirectionData({{0, -kThreeWayAngle, 0}, {0, 0, 0}, {0, kThreeWayAngle, 0}}),
    };
}

} // namespace convoy::content
