#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using engine::SceneObject;

namespace {

struct IProbe {
    virtual ~IProbe() = default;
    virtual int Probe() const = 0;
};
struct IOther {
    virtual ~IOther() = default;
};

// The interface second, so that it sits at an offset inside the object.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {};
};
class Probed : public engine::Behaviour, public Padding, public IProbe {
public:
    int Probe() const override { return value; }
    int value = 0;
};
class ProbedFirst : public IProbe, public engine::Behaviour {
public:
    int Probe() const override { return 7; }
};
class Plain : public engine::Behaviour {};
class Sealed final : public engine::Behaviour {};

// Lookups are remembered per type: repeated lookups, other instances and other types that
// share a base must all get what a dynamic_cast gives.
TEST(ComponentCastTest, RepeatedLookupsMatchDynamicCastForEveryLayout) {
    testing_support::TestWorld world;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto& a = SceneObject::Create("A");
        auto& plain = a.AddComponent<Plain>();
        auto& probed = a.AddComponent<Probed>();
        probed.value = round;
        auto& b = SceneObject::Create("B");
        auto& first = b.AddComponent<ProbedFirst>();
        auto& sealed = b.AddComponent<Sealed>();

        IProbe* fromA = a.GetComponent<IProbe>();
        ASSERT_EQ(fromA, dynamic_cast<IProbe*>(&probed));
        EXPECT_EQ(fromA->Probe(), round);
        EXPECT_EQ(b.GetComponent<IProbe>(), dynamic_cast<IProbe*>(&first));
        EXPECT_EQ(a.GetComponent<IOther>(), nullptr);
        EXPECT_EQ(a.GetComponent<engine::Behaviour>(), &plain);
        // A final type is told by its identity, and misses on every other type.
        EXPECT_EQ(b.GetComponent<Sealed>(), &sealed);
        EXPECT_EQ(a.GetComponent<Sealed>(), nullptr);
        EXPECT_EQ(engine::ComponentCast<Sealed>(static_cast<engine::Component*>(&first)), nullptr);
        EXPECT_EQ(engine::ComponentCast<IProbe>(static_cast<engine::Component*>(&plain)), nullptr);
        std::vector<IProbe*> all;
        a.GetComponents(all);
        b.GetComponents(all);
        EXPECT_EQ(all, (std::vector<IProbe*>{fromA, dynamic_cast<IProbe*>(&first)}));
    }
}

template <int N> class Numbered : public engine::Behaviour, public Padding {};

// Folded in halves: clang nests a fold expression at most 256 deep.
template <int Base, int... N>
void AddNumbered(SceneObject& object, std::vector<engine::Component*>& made,
                 std::integer_sequence<int, N...>) {
    (made.push_back(&object.AddComponent<Numbered<Base + N>>()), ...);
}

// More component types than the cast's table holds: the ones beyond it are answered the
// slow way, and still right.
TEST(ComponentCastTest, MoreTypesThanTheTableHoldsStillCastRight) {
    testing_support::TestWorld world;
    auto& object = SceneObject::Create("many");
    std::vector<engine::Component*> made;
    AddNumbered<0>(object, made, std::make_integer_sequence<int, 150>{});
    AddNumbered<150>(object, made, std::make_integer_sequence<int, 150>{});
    for (int round = 0; round < 2; ++round)
        for (engine::Component* c : made) {
            EXPECT_EQ(engine::ComponentCast<Padding>(c), dynamic_cast<Padding*>(c));
            EXPECT_EQ(engine::ComponentCast<engine::Behaviour>(c), dynamic_cast<engine::Behaviour*>(c));
            EXPECT_EQ(engine::ComponentCast<IProbe>(c), nullptr);
        }
}

} // namespace
