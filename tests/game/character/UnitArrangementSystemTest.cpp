/*
 * Checks how UnitArrangementSystem puts units into the slots of a formation and measures the width
 * that results. FakeUnit supplies only the size, offsets and live flag the system asks a unit for,
 * and Squad builds the formation with its units as children. A test fills m_ArrangementDataList,
 * adds units, calls TryChange with an index into that list, and then compares local positions and
 * Width(). TryChange needs a live unit for each slot of the chosen arrangement, which is why the
 * lists grow by one slot per index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/character/Unit.h"
#include "game/character/UnitArrangementSystem.h"
#include "support/TestWorld.h"

namespace {

using convoy::Unit;
using convoy::UnitArrangementSystem;
using engine::Vector3;
using Point = UnitArrangementSystem::PointData;
using Arrangement = UnitArrangementSystem::ArrangementData;

// Plain public fields stand behind the overrides, so a test can lose a unit or give it offsets
// after it was added. The offsets come back by reference, so later edits to the vector are seen.
class FakeUnit : public engine::Behaviour, public Unit {
public:
    engine::Transform& UnitTransform() override { return transform(); }
    Vector3 Size() const override { return size; }
    const std::vector<Arrangement>& ArrangementOffsetList() const override { return offsets; }
    bool IsActive() const override { return active; }
    Vector3 size{1, 1, 1};
    std::vector<Arrangement> offsets;
    bool active = true;
};

// A slot on the x axis with no rotation and a scale of 1, so the expected positions and widths
// follow from x and the unit size alone.
Point Slot(float x) {
    return Point({x, 0, 0}, {0, 0, 0}, {1, 1, 1});
}

// Members are built in declaration order, so the world must stay ahead of the formation, whose
// initialiser creates a scene object. The references and pointers own nothing.
struct Squad {
    testing_support::TestWorld world;
    UnitArrangementSystem& formation =
        engine::SceneObject::Create("Squad").AddComponent<UnitArrangementSystem>();
    std::vector<FakeUnit*> units;
    void AddUnits(int n, Vector3 size = {1, 1, 1}) {
        for (int i = 0; i < n; ++i) {
            // Parented to the formation, so localPosition() can be compared with the slot
            // coordinates directly.
            auto& u = engine::SceneObject::Create("Unit", &formation.transform()).AddComponent<FakeUnit>();
            u.size = size;
            units.push_back(&u);
            formation.AddUnit(u);
        }
    }
};

TEST(FormationTest, WidthIsMeasuredFromTheCentreToEachOuterSlot) {
    struct Case {
        const char* name;
        std::vector<float> slots;
        float unitSize;
        float width;
    } cases[] = {
        {"one slot", {0}, 2, 2},
        {"three across", {-1.5f, 0, 1.5f}, 1, 4},
        // Both slots right of the centre: each is measured from x = 0, so 1.5 + 2.5.
        {"off centre", {1, 2}, 1, 4},
    };
    // Worked through for three across: the left slot reaches 1.5 + 0.5 = 2 from the centre and the
    // right one the same, giving 4. A lone unit of size 2 reaches 1 each way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Squad s;
        std::vector<Point> points;
        for (float x : c.slots)
            points.push_back(Slot(x));
        s.formation.m_ArrangementDataList = {Arrangement(points)};
        s.AddUnits(static_cast<int>(c.slots.size()), {c.unitSize, 1, 1});
        ASSERT_TRUE(s.formation.TryChange(0));
        EXPECT_FLOAT_EQ(s.formation.Width(), c.width);
        for (std::size_t i = 0; i < c.slots.size(); ++i)
            EXPECT_EQ(s.units[i]->transform().localPosition(), Vector3(c.slots[i], 0, 0));
    }
}

TEST(FormationTest, ALostUnitsSlotGoesToTheRearmostLiveUnit) {
    Squad s;
    s.AddUnits(5);
    s.units[1]->active = false;
    s.formation.m_ArrangementDataList = {Arrangement({Slot(0)}), Arrangement({Slot(0), Slot(1)}),
                                         Arrangement({Slot(0), Slot(1), Slot(2)}),
                                         Arrangement({Slot(0), Slot(1), Slot(2), Slot(3)})};
    // Unit 1 is lost, so unit 4 from the back fills slot 1 while units 0, 2 and 3 keep their
    // places; closing the gap by shifting would move all of them.
    const int expected[] = {0, 4, 2, 3};
    for (int slot = 0; slot < 4; ++slot) {
        Unit* unit = nullptr;
        ASSERT_TRUE(s.formation.TryGetUnit(slot, unit));
        EXPECT_EQ(unit, s.units[static_cast<std::size_t>(expected[slot])]) << "slot " << slot;
    }
    ASSERT_TRUE(s.formation.TryChange(3));
    EXPECT_EQ(s.units[4]->transform().localPosition(), Vector3(1, 0, 0));

    Unit* none = nullptr;
    // Five units were added, so 5 lies just past the end and -1 just before the start.
    EXPECT_FALSE(s.formation.TryGetUnit(5, none));
    EXPECT_FALSE(s.formation.TryGetUnit(-1, none));
}

TEST(FormationTest, BadIndexOrTooFewLiveUnitsLeaveWidthAlone) {
    Squad s;
    s.AddUnits(2);
    s.formation.m_ArrangementDataList = {Arrangement({Slot(0)}), Arrangement({Slot(-1), Slot(1)}),
                                         Arrangement({Slot(-2), Slot(0), Slot(2)})};
    ASSERT_TRUE(s.formation.TryChange(1));
    // Slots at -1 and 1 with units of size 1 reach 1.5 on each side, so 3.
    EXPECT_FLOAT_EQ(s.formation.Width(), 3);
    EXPECT_FALSE(s.formation.TryChange(-1)); // the squad lost its last tank
    EXPECT_FALSE(s.formation.TryChange(3));
    EXPECT_EQ(s.formation.CurrentArrangementIndex(), 1);
    // Three slots, two units: the two found slots are placed, then it gives up.
    EXPECT_FALSE(s.formation.TryChange(2));
    EXPECT_EQ(s.units[0]->transform().localPosition(), Vector3(-2, 0, 0));
    EXPECT_EQ(s.units[1]->transform().localPosition(), Vector3(0, 0, 0));
    // Still the width of arrangement 1, although the two units already stand in the places of
    // arrangement 2.
    EXPECT_FLOAT_EQ(s.formation.Width(), 3);
}

TEST(FormationTest, KindOffsetsAddToTheSlot) {
    Squad s;
    s.AddUnits(2);
    s.formation.m_ArrangementDataList = {Arrangement({Slot(0)}), Arrangement({Slot(-1), Slot(1)})};
    // Offsets for formation 1, slot 1 only; slot 0 and formation 0 fall back to the bare slot.
    s.units[1]->offsets = {Arrangement(),
                           Arrangement({Point(), Point({0, 0.2f, 0}, {0, 10, 0}, {0.1f, 0.1f, 0.1f})})};
    ASSERT_TRUE(s.formation.TryChange(1));
    const auto& t = s.units[1]->transform();
    EXPECT_EQ(t.localPosition(), Vector3(1, 0.2f, 0));
    // Scale offsets are added, not multiplied: 1 + 0.1 gives 1.1.
    EXPECT_EQ(t.localScale(), Vector3(1.1f, 1.1f, 1.1f));
    EXPECT_NEAR(t.localEulerAngles().y, 10, 1e-3f);
    // The slot's width takes the scaled size: 1 + 1.1 / 2 on the right.
    EXPECT_FLOAT_EQ(s.formation.Width(), 1.5f + 1.55f);
}

} // namespace
