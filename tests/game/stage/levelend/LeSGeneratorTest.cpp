/*
 * Checks how a table of rows becomes the stretch of road behind the goal line. Create takes a
 * width, a length for one unit of timing and the rows; each row yields a road section, three drums
 * across its far end and a label, and an optional template adds a run-out road closed by a
 * barrier. The results are read back from the generator's lists, whose drums run in section order
 * and from left to right. SetActive then switches the drums of the current build, and another
 * Create replaces that build. Each test opens a TestWorld before creating scene objects.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/stage/levelend/LeSGenerator.h"
#include "support/TestWorld.h"
#include "tests/game/stage/CourseFixtures.h"

using namespace convoy;
using engine::Color32;
using engine::SceneObject;
using engine::Vector3;
using Row = LevelEndSequenceDataTable::Data;

namespace {

// Sets just the three columns these tests vary; white is the default for tests that ignore colour.
Row MakeRow(float timing, int value, engine::Color color = engine::Color::white) {
    Row row;
    row.Timing = timing;
    row.Value = value;
    row.BaseColor = color;
    return row;
}

engine::Template<engine::TextMesh> Label() {
    return engine::Template<engine::TextMesh>("Label", [](SceneObject& root) -> engine::TextMesh& {
        // The odd z of 99 is a marker: a label that kept its template depth would stand out, while
        // x and y are expected to survive.
        root.transform().SetLocalPosition({0.5f, 0.1f, 99});
        return root.AddComponent<engine::TextMesh>();
    });
}

// A generator standing where the goal line ends, with a barrier when asked for.
LeSGenerator& MakeGenerator(bool withBarrier = false) {
    auto& generator = SceneObject::Create("LeSGenerator").AddComponent<LeSGenerator>();
    // The generator stands away from the origin, so pieces placed in world instead of local
    // coordinates would be off by 242 in the position checks.
    generator.transform().SetPosition({0, 0, 242});
    generator.m_RoadTemplate = course_fixtures::Road();
    generator.m_DrumTemplate = course_fixtures::Drum(course_fixtures::Riders());
    generator.m_TextTemplate = Label();
    // Without a barrier template no run-out or barrier is built, which lets the other tests count
    // nothing but sections.
    if (withBarrier) {
        generator.m_EndBarrierTemplate = course_fixtures::Drum(course_fixtures::Riders());
        generator.m_EndRoadLength = 8.0f;
    }
    return generator;
}

// The tint is read from the renderer's property block for material slot 0, not from the material.
// Comparing as bytes hides float noise and clamps channels above 1.
Color32 Tint(const engine::Renderer& renderer) {
    engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block, 0);
    return Color32(block.GetColor(Road::COLOR_ID));
}

} // namespace

TEST(LeSGeneratorTest, ThreeEqualSections) {
    testing_support::TestWorld world;
    LeSGenerator& generator = MakeGenerator();
    // Timings 1, 2 and 3 at 12 units each put the section ends at 12, 24 and 36.
    generator.Create(9.0f, 12.0f, {MakeRow(1, 10), MakeRow(2, 20), MakeRow(3, 30)});

    const auto& roads = generator.CreateRoadList();
    const auto& drums = generator.CreateDrumGimmickList();
    const auto& labels = generator.CreateTextList();
    ASSERT_EQ(roads.size(), 3u);
    ASSERT_EQ(drums.size(), 9u);
    ASSERT_EQ(labels.size(), 3u);
    // Centres of three lanes, each 3 wide, on a road 9 wide.
    const float drumX[] = {-3, 0, 3};
    const char* texts[] = {"x1", "x2", "x3"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const float start = 12.0f * static_cast<float>(i), end = start + 12.0f;
        EXPECT_EQ(roads[i]->transform().localPosition().z, start);
        EXPECT_EQ(roads[i]->transform().parent(), &generator.transform());
        EXPECT_EQ(roads[i]->Length(), 12.0f);
        EXPECT_EQ(roads[i]->Width(), 9.0f);
        for (int k = 0; k < 3; ++k) {
            // Three drums per section, so section 1 owns indices 3 to 5.
            const DrumGimmick& drum = *drums[static_cast<std::size_t>(i * 3 + k)];
            EXPECT_EQ(drum.transform().localPosition(), Vector3(drumX[k], 0, end));
            EXPECT_EQ(drum.Value(), 10 * (i + 1));
            EXPECT_EQ(drum.RidingObjectType(), DrumGimmick::RidingType::Money);
            // The declared riding type and the object actually mounted are checked separately, as
            // one could be right without the other.
            EXPECT_NE(dynamic_cast<MoneyDrumRiding*>(drum.RidingObject()), nullptr);
        }
        // The label keeps its own x and y and stands over the middle of its section.
        EXPECT_EQ(labels[i]->transform().localPosition(), Vector3(0.5f, 0.1f, start + 6.0f));
        EXPECT_EQ(labels[i]->text(), texts[i]);
    }
    // The drums wait for the stage to switch them on; their labels already show the count.
    EXPECT_FALSE(drums[0]->IsActive());
}

TEST(LeSGeneratorTest, TimingIsCumulativeAndLabelsCountRows) {
    testing_support::TestWorld world;
    LeSGenerator& generator = MakeGenerator();
    // A timing marks where a section ends, not how long it is: at 10 units each, timings 1 and 3
    // give sections from 0 to 10 and from 10 to 30.
    generator.Create(9.0f, 10.0f, {MakeRow(1, 500), MakeRow(3, 7)});
    const auto& roads = generator.CreateRoadList();
    ASSERT_EQ(roads.size(), 2u);
    EXPECT_EQ(roads[1]->transform().localPosition().z, 10.0f);
    EXPECT_EQ(roads[1]->Length(), 20.0f);
    // Index 3 is the first drum of the second section, standing at that section's end.
    EXPECT_EQ(generator.CreateDrumGimmickList()[3]->transform().localPosition().z, 30.0f);
    // s * 0.5 + L * i * 0.5, which is not the middle (20) of an unequal section.
    EXPECT_EQ(generator.CreateTextList()[1]->transform().localPosition().z, 25.0f);
    // The text counts rows from 1; the row's value of 7 does not appear in it.
    EXPECT_EQ(generator.CreateTextList()[1]->text(), "x2");
}

TEST(LeSGeneratorTest, EachSectionTakesItsColourOnBordersAndCentre) {
    testing_support::TestWorld world;
    LeSGenerator& generator = MakeGenerator();
    // The channels cover rounding and clamping: 0.5 * 255 = 127.5 becomes 128, 0.2 becomes 51, 0.4
    // becomes 102, and 1.5 is held at 255.
    generator.Create(9.0f, 12.0f,
                     {MakeRow(1, 1, {1.0f, 0.5f, 0.0f, 1.0f}), MakeRow(2, 1, {0.2f, 0.4f, 1.5f, 1.0f})});
    const Color32 expected[] = {{255, 128, 0, 255}, {51, 102, 255, 255}};
    for (int i = 0; i < 2; ++i) {
        const Road& road = *generator.CreateRoadList()[static_cast<std::size_t>(i)];
        EXPECT_EQ(Tint(*road.m_CenterRenderer), expected[i]);
        EXPECT_EQ(Tint(*road.m_LeftRenderer), expected[i]);
        EXPECT_EQ(Tint(*road.m_RightRenderer), expected[i]);
    }
}

TEST(LeSGeneratorTest, SetActiveSwitchesTheDrumsOfTheLastBuild) {
    testing_support::TestWorld world;
    LeSGenerator& generator = MakeGenerator();
    generator.SetActive(true); // before any build: only the flag
    EXPECT_TRUE(generator.IsActive());
    // An empty table is a valid build: with no barrier template either, nothing at all is put
    // under the generator.
    generator.Create(9.0f, 12.0f, {});
    EXPECT_TRUE(generator.CreateRoadList().empty());
    EXPECT_TRUE(generator.CreateDrumGimmickList().empty());
    EXPECT_TRUE(generator.CreateTextList().empty());
    EXPECT_EQ(generator.transform().childCount(), 0);

    generator.Create(9.0f, 12.0f, {MakeRow(1, 3)});
    // Switched on again after the build, because the earlier call had no drums to reach.
    generator.SetActive(true);
    for (const auto& drum : generator.CreateDrumGimmickList()) {
        EXPECT_TRUE(drum->IsActive());
        EXPECT_TRUE(drum->IsUpdateActive());
        // The hit area has to follow the drum, or a drum that is switched on could not be hit.
        EXPECT_TRUE(drum->m_HitAreaList[0]->IsActive());
    }
    generator.SetActive(false);
    EXPECT_FALSE(generator.CreateDrumGimmickList()[2]->IsUpdateActive());
}

TEST(LeSGeneratorTest, ASecondCreateDestroysTheFirstBuild) {
    testing_support::TestWorld world;
    LeSGenerator& generator = MakeGenerator(true);
    // Two sections make six drums, so index 5 below is the last drum of this build and label 1 its
    // last label.
    generator.Create(9.0f, 12.0f, {MakeRow(1, 3), MakeRow(2, 3)});
    engine::Ref<Road> road = generator.CreateRoadList()[0];
    engine::Ref<DrumGimmick> drum = generator.CreateDrumGimmickList()[5];
    engine::Ref<engine::TextMesh> label = generator.CreateTextList()[1];
    engine::Ref<DrumGimmick> barrier = generator.EndBarrier();
    generator.Create(9.0f, 12.0f, {MakeRow(1, 4)});
    // The step lets the destruction take effect before the references are tested; a reference
    // turns false once its object is gone.
    world.Step();
    EXPECT_FALSE(road);
    EXPECT_FALSE(drum);
    EXPECT_FALSE(label);
    EXPECT_FALSE(barrier);
    // Three drums and not nine: the lists hold the new build alone. The child count below shows
    // the same for the scene, where leftovers of the first build would add twelve more.
    EXPECT_EQ(generator.CreateDrumGimmickList().size(), 3u);
    // One section, its run-out and the barrier.
    EXPECT_EQ(generator.transform().childCount(), 1 + 3 + 1 + 1 + 1);
}

// The road behind the last wall ends in a money wall no bullet breaks: however the squad got
// past the walls, its last tank ends the run on money.
TEST(LeSGeneratorTest, TheRoadEndsInAnUnbreakableMoneyBarrier) {
    // The end is the last timing times 12, so two rows give 24 and an empty table gives 0: the
    // run-out and barrier are built even without sections.
    struct Case {
        std::vector<Row> rows;
        float end;
        Color32 runOutColour;
    };
    const Case cases[] = {
        {{MakeRow(1, 3, {1, 0, 0, 1}), MakeRow(2, 3, {0, 0, 1, 1})}, 24.0f, {0, 0, 255, 255}},
        {{}, 0.0f, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        // A fresh world for each case keeps the objects of one build out of the next.
        testing_support::TestWorld world;
        LeSGenerator& generator = MakeGenerator(true);
        generator.Create(9.0f, 12.0f, c.rows);
        Road* runOut = generator.EndRoad();
        DrumGimmick* barrier = generator.EndBarrier();
        ASSERT_NE(runOut, nullptr);
        ASSERT_NE(barrier, nullptr);
        EXPECT_EQ(runOut->transform().localPosition().z, c.end);
        EXPECT_EQ(runOut->Length(), 8.0f);
        EXPECT_EQ(runOut->Width(), 9.0f);
        // The run-out continues the colour of the last section, blue here. With no rows there is
        // no section to take it from, so the colour is left unchecked.
        if (!c.rows.empty()) {
            EXPECT_EQ(Tint(*runOut->m_CenterRenderer), c.runOutColour);
        }
        // The barrier stands in the middle of the road at the far end of the run-out: 24 + 8 = 32
        // in the first case, 8 in the second.
        EXPECT_EQ(barrier->transform().localPosition(), Vector3(0, 0, c.end + 8.0f));
        // The largest int, so bullets cannot realistically count it down.
        EXPECT_EQ(barrier->Value(), INT_MAX);
        EXPECT_EQ(barrier->RidingObjectType(), DrumGimmick::RidingType::Money);
        // Not one of the section drums, but switched with them.
        EXPECT_EQ(generator.CreateDrumGimmickList().size(), c.rows.size() * 3);
        generator.SetActive(true);
        EXPECT_TRUE(barrier->IsActive());
        EXPECT_TRUE(barrier->IsUpdateActive());
    }
}
