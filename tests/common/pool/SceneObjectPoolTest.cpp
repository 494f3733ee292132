/*
 * Pins down how a scene object pool tracks the instances it makes from a template. An entry is
 * active once handed out and inactive once released; a hand-out takes the first inactive entry and
 * makes a new one only when there is none and the maximum allows it. Prepared, removed and
 * destroyed instances are covered as well. The tests run in a test world, and stepping it carries
 * out pending destruction.
 */
#include "common/pool/SceneObjectPool.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using convoy::SceneObjectPool;
using engine::SceneObject;
using testing_support::TestWorld;

namespace {

class Bullet : public engine::Behaviour {};

// Each instance is a root object with one Bullet on it; the pool hands out the Bullet, not the
// object.
engine::Template<Bullet> BulletTemplate() {
    return engine::Template<Bullet>("Bullet",
                                    [](SceneObject& root) -> Bullet& { return root.AddComponent<Bullet>(); });
}

using List = std::vector<Bullet*>;

TEST(SceneObjectPoolTest, RefusesAtTheMaximumAndReusesAReleasedInstance) {
    TestWorld world;
    SceneObjectPool<Bullet> pool(BulletTemplate(), 2, 2);
    Bullet* a = pool.GetInstance();
    Bullet* b = pool.GetInstance();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Both entries are in use and the maximum is 2, so the answer is null rather than a third
    // instance.
    EXPECT_EQ(pool.GetInstance(), nullptr);
    EXPECT_EQ(pool.List(), (List{a, b}));

    pool.Release(a);
    EXPECT_EQ(pool.GetInstance(), a);
    EXPECT_EQ(pool.List(), (List{a, b}));
    // List keeps the order of creation, while ActiveList takes a reused instance at its end: a
    // left and came back, so b is now first.
    EXPECT_EQ(pool.ActiveList(), (List{b, a}));
    EXPECT_TRUE(pool.InactiveList().empty());
    // Instances are made at the root, named after the template.
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(a->sceneObject().name(), "Bullet");
}

TEST(SceneObjectPoolTest, OldestInactiveInstanceIsHandedOutFirst) {
    TestWorld world;
    SceneObjectPool<Bullet> pool(BulletTemplate(), INT_MAX, 0);
    Bullet* first = pool.GetInstance();
    pool.GetInstance();
    Bullet* third = pool.GetInstance();
    pool.Release(first);
    pool.Release(third);
    EXPECT_EQ(pool.InactiveList(), (List{first, third}));

    // The first and third entries are free; the first is taken and no fourth is made, so the total
    // stays 3.
    EXPECT_EQ(pool.GetInstance(), first);
    EXPECT_EQ(pool.InactiveList(), (List{third}));
    EXPECT_EQ(pool.CountAll(), 3);
}

// A long mixed run of hand-outs, releases and removals: each hand-out is still the first
// inactive entry in the pool's own order (or a new one), and each release marks its own entry.
TEST(SceneObjectPoolTest, HandOutsAndReleasesFollowThePoolOrderThroughAnyMix) {
    TestWorld world;
    SceneObjectPool<Bullet> pool(BulletTemplate(), INT_MAX, 0);
    List out;
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        // A fixed seed makes the run the same each time. Unsigned overflow simply wraps, and the
        // result comes from the upper bits because the low bits of such a generator repeat
        // quickly.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        const unsigned op = next(10);
        // Half the values of op hand out, 5 to 8 release and 9 removes. With nothing out there is
        // nothing to give back, so the step hands out whatever op says.
        if (op < 5 || out.empty()) {
            Bullet* expected = nullptr;
            // Looked up before GetInstance, which marks the entry active and would hide it from
            // this search.
            for (const auto& data : pool.DataList())
                if (!data.IsActive) {
                    expected = data.Element;
                    break;
                }
            const int before = pool.CountAll();
            Bullet* got = pool.GetInstance();
            ASSERT_NE(got, nullptr);
            if (expected)
                EXPECT_EQ(got, expected);
            else
                EXPECT_EQ(pool.CountAll(), before + 1);
            out.push_back(got);
        } else {
            const std::size_t at = next(static_cast<unsigned>(out.size()));
            Bullet* b = out[at];
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(at));
            if (op == 9) {
                // Remove only drops the entry, so the object has to be destroyed separately.
                pool.Remove(b);
                engine::Destroy(b->sceneObject());
                // Skips the count check below; the next step that does not remove compares the
                // counts again.
                continue;
            }
            pool.Release(b);
            for (const auto& data : pool.DataList())
                EXPECT_TRUE(data.Element != b || !data.IsActive);
        }
        EXPECT_EQ(pool.CountActive(), static_cast<int>(out.size()));
    }
}

TEST(SceneObjectPoolTest, PreparedInstanceIsHandedOutBeforeANewOne) {
    TestWorld world;
    SceneObjectPool<Bullet> pool(BulletTemplate(), 1, 0);
    Bullet* prepared = pool.Preparation();
    ASSERT_NE(prepared, nullptr);
    EXPECT_TRUE(pool.InactiveList().empty()); // only released instances are listed there
    EXPECT_TRUE(pool.ActiveList().empty());
    EXPECT_EQ(pool.GetInstance(), prepared);
    EXPECT_EQ(pool.List(), (List{prepared}));
    // The maximum applies to GetInstance only.
    EXPECT_NE(pool.Preparation(), nullptr);
    EXPECT_EQ(pool.CountAll(), 2);
}

TEST(SceneObjectPoolTest, ReleaseOfAStrangerChangesNothing) {
    TestWorld world;
    SceneObjectPool<Bullet> pool(BulletTemplate(), INT_MAX, 0);
    Bullet* mine = pool.GetInstance();
    Bullet& stranger = SceneObject::Create("Stranger").AddComponent<Bullet>();
    pool.Release(&stranger);
    EXPECT_TRUE(pool.InactiveList().empty());
    ASSERT_EQ(pool.DataList().size(), 1u);
    EXPECT_TRUE(pool.DataList()[0].IsActive);
    EXPECT_EQ(pool.ActiveList(), (List{mine}));
}

TEST(SceneObjectPoolTest, RemovedInstanceLeavesEveryListAndIsNeverHandedOutAgain) {
    TestWorld world;
    SceneObjectPool<Bullet> pool(BulletTemplate(), INT_MAX, 0);
    Bullet* a = pool.GetInstance();
    engine::Ref<Bullet> aRef(a);
    pool.Release(a);
    pool.Remove(a);
    EXPECT_TRUE(pool.List().empty());
    EXPECT_TRUE(pool.InactiveList().empty());
    EXPECT_TRUE(pool.DataList().empty());

    Bullet* b = pool.GetInstance();
    // a is still alive, so a different address proves a new instance and not a reused one.
    EXPECT_NE(b, a);
    world.Step();
    EXPECT_TRUE(aRef); // Remove does not destroy
    EXPECT_TRUE(aRef->sceneObject().activeSelf());
}

TEST(SceneObjectPoolTest, MaximumZeroNeverMakesAnInstance) {
    TestWorld world;
    SceneObjectPool<Bullet> pool(BulletTemplate(), 0, 0);
    // Compared afterwards to show that no object was made and thrown away on the way to null.
    const std::size_t before = engine::Object::LiveCount();
    EXPECT_EQ(pool.GetInstance(), nullptr);
    EXPECT_EQ(pool.CountAll(), 0);
    EXPECT_EQ(engine::Object::LiveCount(), before);
}

TEST(SceneObjectPoolTest, InstanceDestroyedBehindThePoolsBackIsHandedOutAsNullAndStaysActive) {
    TestWorld world;
    SceneObjectPool<Bullet> pool(BulletTemplate(), INT_MAX, 0);
    Bullet* a = pool.GetInstance();
    pool.Release(a);
    engine::Destroy(a->sceneObject());
    world.Step();
    EXPECT_FALSE(pool.IsAlive(a));

    // The dead entry is the first inactive one, so it is picked and marked active, and this one
    // call yields null.
    EXPECT_EQ(pool.GetInstance(), nullptr);
    ASSERT_EQ(pool.DataList().size(), 1u);
    EXPECT_TRUE(pool.DataList()[0].IsActive);
    // The dead entry is never handed out again; the pool grows instead.
    Bullet* b = pool.GetInstance();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(pool.IsAlive(b));
    EXPECT_EQ(pool.CountAll(), 2);
}

TEST(SceneObjectPoolTest, DisposeDestroysEveryLiveInstanceAndEmptiesThePool) {
    TestWorld world;
    SceneObjectPool<Bullet> pool(BulletTemplate(), INT_MAX, 0);
    engine::Ref<Bullet> active(pool.GetInstance());
    engine::Ref<Bullet> released(pool.GetInstance());
    // One instance is active, one released and one already destroyed, so Dispose has to cope with
    // a dead entry.
    Bullet* gone = pool.GetInstance();
    pool.Release(released.Get());
    engine::Destroy(gone->sceneObject());
    world.Step();

    pool.Dispose();
    EXPECT_EQ(pool.CountAll(), 0);
    EXPECT_TRUE(pool.List().empty());
    EXPECT_TRUE(pool.ActiveList().empty());
    world.Step();
    EXPECT_FALSE(active);
    EXPECT_FALSE(released);
}

TEST(SceneObjectPoolTest, EmptyTemplateMakesNoEntries) {
    TestWorld world;
    // With practically no limit on the count, only the empty template can be the reason for null.
    SceneObjectPool<Bullet> pool(engine::Template<Bullet>(), INT_MAX, 0);
    EXPECT_EQ(pool.GetInstance(), nullptr);
    EXPECT_EQ(pool.Preparation(), nullptr);
    EXPECT_EQ(pool.CountAll(), 0);
    EXPECT_TRUE(world.log().Contains("the template is empty"));
}

} // namespace
