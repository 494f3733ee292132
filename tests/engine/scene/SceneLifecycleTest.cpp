/*
 * Drives a small world frame by frame and checks when behaviours get their callbacks, when objects
 * are destroyed or activated, and how scenes, templates and routines fit into a frame. Recorder
 * appends its tag and the callback's name to the shared g_Calls, and a test compares that list
 * with the exact sequence it expects. The fixture empties the list before each test, and tests
 * empty it again before a step they want to see alone. Other helpers act from inside a callback or
 * keep a log of their own, so they leave g_Calls untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Shared by all recorders so that the order between different objects shows. AddComponent and
// SetActive write here too, not just Step, so clear it right before the part under test.
std::vector<std::string> g_Calls;

class Recorder : public Behaviour {
public:
    // On an active object Awake and OnEnable run inside AddComponent, so they are logged under
    // this default; a tag assigned to the returned reference shows only from the next callback on.
    std::string tag = "r";
    Ref<Recorder> peer;
    // A copy taken during Awake, so a test can tell later whether peer and its tag were already
    // set by then; it stays empty if peer was not.
    std::string peerTagAtAwake;
    void Awake() override {
        g_Calls.push_back(tag + ".Awake");
        if (peer) peerTagAtAwake = peer->tag;
    }
    void OnEnable() override { g_Calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_Calls.push_back(tag + ".Start"); }
    void FixedUpdate() override { g_Calls.push_back(tag + ".FixedUpdate"); }
    void Update() override { g_Calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_Calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_Calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_Calls.push_back(tag + ".OnDestroy"); }
};

// Creates its recorder from inside the Update walk, in its first frame only, because frames is
// compared before it is incremented.
class Spawner : public Behaviour {
public:
    int frames = 0;
    Ref<Recorder> spawned;
    void Update() override {
        if (frames++ == 0) {
            auto& r = SceneObject::Create("child").AddComponent<Recorder>();
            r.tag = "late";
            spawned = &r;
        }
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_Calls.clear(); }
    // Each step is one frame of 0.02 seconds, and the timings in the routine tests are worked out
    // from this.
    TestWorld world{0.02f};
};

TEST_F(LifecycleTest, CallsRunInFrameOrder) {
    auto& r = SceneObject::Create("a").AddComponent<Recorder>();
    (void)r;
    // Both callbacks have run before any step, as part of AddComponent.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_Calls.clear();
    world.Step();
    // The first frame has no FixedUpdate: Start has not run before the fixed step.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    g_Calls.clear();
    world.Step();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, BehaviourCreatedDuringUpdateStartsNextFrame) {
    auto& s = SceneObject::Create("spawner").AddComponent<Spawner>();
    world.Step();
    ASSERT_TRUE(s.spawned);
    // The exact match also shows that the new recorder got no Start, Update or LateUpdate in the
    // frame that created it.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"})); // tag is set after AddComponent
    g_Calls.clear();
    world.Step();
    EXPECT_EQ(g_Calls.front(), "late.Start");
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadEmptyAfterwards) {
    auto& obj = SceneObject::Create("victim");
    auto& r = obj.AddComponent<Recorder>();
    Ref<Recorder> ref(&r);
    Ref<SceneObject> objRef(&obj);
    world.Step();
    g_Calls.clear();
    Destroy(obj);
    EXPECT_TRUE(ref); // still there until the end of the frame
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    // The list holds no FixedUpdate, Update or LateUpdate: once marked by Destroy, the behaviour
    // is left out of that frame's loops and gets only its two closing callbacks.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

class Plain : public Component {};

// The object's behaviour list is what filtering its components would give, after every change.
TEST_F(LifecycleTest, BehaviourListFollowsTheComponentsInOrder) {
    auto& obj = SceneObject::Create("mixed");
    // Reads the components afresh on each call, so it must be called after the step that carries
    // out a Destroy, as the object still owns the component until then.
    auto expected = [&obj] {
        std::vector<Behaviour*> out;
        for (const auto& c : obj.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
        return out;
    };
    obj.AddComponent<Plain>();
    auto& first = obj.AddComponent<Recorder>();
    obj.AddComponent<Plain>();
    auto& second = obj.AddComponent<Spawner>();
    auto& third = obj.AddComponent<Recorder>();
    EXPECT_EQ(obj.behaviours(), (std::vector<Behaviour*>{&first, &second, &third}));
    Destroy(second);
    world.Step();
    EXPECT_EQ(obj.behaviours(), expected());
    EXPECT_EQ(obj.behaviours(), (std::vector<Behaviour*>{&first, &third}));
    // Removing a component that is no behaviour and adding a behaviour within one frame must leave
    // the list's order alone, with the new one last.
    Destroy(*obj.GetComponent<Plain>());
    auto& fourth = obj.AddComponent<Recorder>();
    world.Step();
    EXPECT_EQ(obj.behaviours(), expected());
    EXPECT_EQ(obj.behaviours().back(), &fourth);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    auto& parent = SceneObject::Create("parent");
    auto& child = SceneObject::Create("child", &parent.transform());
    Ref<SceneObject> childRef(&child);
    // Only the parent is passed to Destroy; the child's reference going empty shows that the whole
    // subtree goes with it.
    Destroy(parent);
    world.Step();
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    auto& obj = SceneObject::Create("sleeper");
    obj.SetActive(false);
    // On an inactive object AddComponent calls nothing, and neither does the step below; Awake is
    // put off until the first activation.
    obj.AddComponent<Recorder>();
    EXPECT_TRUE(g_Calls.empty());
    world.Step();
    EXPECT_TRUE(g_Calls.empty());
    obj.SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_Calls.clear();
    // Awake runs once in a lifetime, so switching off and on again gives only OnDisable and
    // OnEnable.
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, ChildWithInactiveSelfStaysAsleepWhenParentActivates) {
    auto& parent = SceneObject::Create("parent");
    parent.SetActive(false);
    auto& child = SceneObject::Create("child", &parent.transform());
    // The child's own flag is cleared as well, so activating the parent is not enough to wake it.
    child.SetActive(false);
    child.AddComponent<Recorder>();
    parent.SetActive(true);
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, TemplateWiresFieldsBeforeAwake) {
    Template<Recorder> tmpl("Pair", [](SceneObject& root) -> Recorder& {
        auto& other = SceneObject::Create("other", &root.transform()).AddComponent<Recorder>();
        other.tag = "other";
        auto& main = root.AddComponent<Recorder>();
        main.tag = "main";
        // This is set after AddComponent has returned, yet Awake must see it. With a plain
        // AddComponent on an active object Awake would have run already and peerTagAtAwake would
        // be empty; for a template it must wait until the whole builder has finished.
        main.peer = &other;
        return main;
    });
    Recorder* r = Instantiate(tmpl);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->peerTagAtAwake, "other");
    // The root handed to the builder carries the name given to the template.
    EXPECT_EQ(r->sceneObject().name(), "Pair");
}

TEST_F(LifecycleTest, SceneLoadHappensAtEndOfFrameAndKeepsPersistentObjects) {
    int builds = 0;
    SceneManager::RegisterScene("Level", [&](Scene&) {
        // Counts how often the builder runs, which tells an immediate load from a deferred one: 1
        // after LoadNow, still 1 after LoadScene, 2 after the step.
        ++builds;
        SceneObject::Create("level-object").AddComponent<Recorder>().tag = "level";
    });
    World::Get().LoadNow("Level");
    auto& keeper = SceneObject::Create("keeper");
    keeper.AddComponent<Recorder>().tag = "keeper";
    // Must come before the load that is to be survived; afterwards the object belongs to the
    // persistent scene, which the check below confirms.
    DontDestroyOnLoad(keeper);
    // Finds the level's recorder and not the keeper's because the level was built first.
    Ref<Recorder> level(FindObjectOfType<Recorder>());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->tag, "level");

    SceneManager::LoadScene("Level");
    // LoadScene has only asked for the load, so the old level is still in place until the step
    // ends.
    EXPECT_EQ(builds, 1);
    world.Step();
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(level);
    EXPECT_EQ(keeper.scene(), &World::Get().PersistentScene());
    // Creation order: the kept object was made before the new level's one.
    EXPECT_EQ(FindObjectOfType<Recorder>()->tag, "keeper");
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveObjects) {
    auto& a = SceneObject::Create("a");
    a.AddComponent<Recorder>().tag = "a";
    a.SetActive(false);
    SceneObject::Create("b").AddComponent<Recorder>().tag = "b";
    EXPECT_EQ(FindObjectOfType<Recorder>()->tag, "b");
    // Passing true lets inactive objects in, and a then wins over b because it was created first.
    EXPECT_EQ(FindObjectOfType<Recorder>(true)->tag, "a");
}

TEST_F(LifecycleTest, UnknownSceneIsAnErrorNotACrash) {
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Nowhere"));
    // The step shows that the failed request leaves nothing behind that would break the end of the
    // frame.
    world.Step();
}

// Outer waits for Inner and then for a time, so its log shows in which frame each part of a nested
// routine runs. The log belongs to the component and not to g_Calls.
class Looper : public Behaviour {
public:
    std::vector<std::string> log;
    Routine Inner() {
        log.push_back("inner-begin");
        co_await NextFrame{};
        log.push_back("inner-end");
    }
    Routine Outer() {
        log.push_back("outer-begin");
        // Inner starts at once, within the same call, and Outer goes on in the very step in which
        // Inner finishes.
        co_await Inner();
        log.push_back("outer-after-inner");
        co_await WaitForSeconds{0.1f};
        log.push_back("outer-end");
    }
};

TEST_F(LifecycleTest, RoutinesStepByFrameAndNest) {
    auto& l = SceneObject::Create("looper").AddComponent<Looper>();
    auto handle = l.StartRoutine(l.Outer());
    // StartRoutine has already run Outer and Inner up to the first NextFrame, with no step in
    // between.
    EXPECT_EQ(l.log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    world.Step();
    // One step ends Inner, resumes Outer and brings it to its timed wait, all in the same frame.
    EXPECT_EQ(l.log.back(), "outer-after-inner");
    world.Step(4); // 0.08 s of the 0.1 s wait
    EXPECT_EQ(l.log.back(), "outer-after-inner");
    EXPECT_TRUE(handle.IsRunning());
    // Now 0.12 s have passed. Checking at six steps and not at exactly five keeps the test clear
    // of rounding, as five times 0.02 only nominally makes 0.1.
    world.Step(2);
    EXPECT_EQ(l.log.back(), "outer-end");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(LifecycleTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    auto& l = SceneObject::Create("looper").AddComponent<Looper>();
    auto handle = l.StartRoutine(l.Outer());
    l.sceneObject().SetActive(false);
    world.Step(10);
    EXPECT_FALSE(handle.IsRunning());
    // The two entries are outer-begin and inner-begin, so neither routine moved on during the ten
    // steps.
    EXPECT_EQ(l.log.size(), 2u);

    // Activating the object does not bring the stopped routine back, so a new one is started for
    // the destruction half of the test.
    l.sceneObject().SetActive(true);
    handle = l.StartRoutine(l.Outer());
    Destroy(l.sceneObject());
    world.Step(10); // the suspended frames are freed with the owner, nothing resumes
    EXPECT_FALSE(handle.IsRunning());
}

// Runs `action` from its Update once armed; created between two recorders.
class Toggler : public Behaviour {
public:
    std::function<void()> action;
    int updates = 0;
    void Update() override {
        ++updates;
        // The exchange empties action before calling it, so it runs once, in the first Update
        // after arming, and the callable lives on in a temporary even if the call assigns a new
        // action.
        if (action) std::exchange(action, nullptr)();
    }
};

// Only LateUpdate: leaving out the phases it does nothing in must not cost it this one.
class LateOnly : public Behaviour {
public:
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};

// A change made during the Update walk holds for the behaviours the walk has not reached yet:
// one enabled ahead of the walk runs this frame, one behind it waits for the next Update.
TEST_F(LifecycleTest, ChangesDuringTheUpdateWalkApplyToWhatItHasNotReached) {
    struct Case {
        const char* name;
        // The first function prepares the state outside any walk and may be null; the second runs
        // from the toggler's Update, with early already visited and late still to come.
        std::function<void(Recorder&early, Toggler&self, Recorder&late)> before, during;
        std::vector<std::string> calls;
    };
    // The expected calls come from e and l alone. In the first case l has no FixedUpdate because
    // it was still disabled then, but it does get Update. In the second e misses Update because
    // the walk had passed its place, yet it joins LateUpdate. A destroyed l drops out of Update
    // and LateUpdate at once, while its OnDisable and OnDestroy wait for the end of the frame.
    const std::vector<Case> cases = {
        {"enable one ahead",
         [](Recorder&, Toggler&, Recorder& l) { l.SetEnabled(false); },
         [](Recorder&, Toggler&, Recorder& l) { l.SetEnabled(true); },
         {"e.FixedUpdate", "e.Update", "l.OnEnable", "l.Update", "e.LateUpdate", "l.LateUpdate"}},
        {"enable one behind",
         [](Recorder& e, Toggler&, Recorder&) { e.SetEnabled(false); },
         [](Recorder& e, Toggler&, Recorder&) { e.SetEnabled(true); },
         {"l.FixedUpdate", "e.OnEnable", "l.Update", "e.LateUpdate", "l.LateUpdate"}},
        {"disable one ahead",
         nullptr,
         [](Recorder&, Toggler&, Recorder& l) { l.SetEnabled(false); },
         {"e.FixedUpdate", "l.FixedUpdate", "e.Update", "l.OnDisable", "e.LateUpdate"}},
        {"activate the object of one ahead",
         [](Recorder&, Toggler&, Recorder& l) { l.sceneObject().SetActive(false); },
         [](Recorder&, Toggler&, Recorder& l) { l.sceneObject().SetActive(true); },
         {"e.FixedUpdate", "e.Update", "l.OnEnable", "l.Update", "e.LateUpdate", "l.LateUpdate"}},
        {"destroy one ahead",
         nullptr,
         [](Recorder&, Toggler&, Recorder& l) { Destroy(l.sceneObject()); },
         {"e.FixedUpdate", "l.FixedUpdate", "e.Update", "e.LateUpdate", "l.OnDisable", "l.OnDestroy"}},
        {"toggle itself and the one ahead",
         nullptr,
         [](Recorder&, Toggler& t, Recorder& l) {
             // The toggler leaves and rejoins the very walk that is calling it; the count of its
             // updates must still come out as one. The recorder ahead goes off and on too and must
             // get one Update, not two.
             t.SetEnabled(false);
             l.SetEnabled(false);
             t.SetEnabled(true);
             l.SetEnabled(true);
         },
         {"e.FixedUpdate", "l.FixedUpdate", "e.Update", "l.OnDisable", "l.OnEnable", "l.Update",
          "e.LateUpdate", "l.LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a world of its own, so recorders of one case cannot add calls to
        // the next.
        TestWorld fresh{0.02f};
        auto& early = SceneObject::Create("e").AddComponent<Recorder>();
        early.tag = "e";
        auto& toggler = SceneObject::Create("t").AddComponent<Toggler>();
        auto& late = SceneObject::Create("l").AddComponent<Recorder>();
        late.tag = "l";
        auto& lateOnly = SceneObject::Create("o").AddComponent<LateOnly>();
        // The first frame runs Start without FixedUpdate; after the second everything is in its
        // steady state, and the watched step goes through all the phases.
        fresh.Step(2);
        if (c.before) c.before(early, toggler, late);
        g_Calls.clear();
        toggler.updates = 0;
        // Capturing by reference is fine because the action is used up within the step below,
        // while these locals are alive.
        toggler.action = [&] { c.during(early, toggler, late); };
        fresh.Step();
        EXPECT_EQ(g_Calls, c.calls);
        EXPECT_EQ(toggler.updates, 1);
        // Two warm-up frames and the watched one, whatever the case changed in between.
        EXPECT_EQ(lateOnly.lateUpdates, 3);
    }
}

// Reads the effective state of its object at each callback.
class StateWatcher : public Behaviour {
public:
    std::vector<std::string> seen;
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Update() override { Note("Update"); }
    void Note(const char* what) {
        // Read at the moment of the callback, so the entry shows whether the state had already
        // changed by then: OnDisable should see off and OnEnable should see on.
        seen.push_back(std::string(what) + (sceneObject().activeInHierarchy() ? ":on" : ":off"));
    }
};

// The effective state is kept rather than worked out on each read, so every change on the
// chain (own flag, an ancestor's flag, a new parent) must reach the whole subtree at once.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeOnTheChain) {
    auto& root = SceneObject::Create("root");
    auto& a = SceneObject::Create("a", &root.transform());
    auto& b = SceneObject::Create("b", &a.transform());
    auto& c = SceneObject::Create("c", &root.transform());
    auto& d = SceneObject::Create("d", &c.transform());
    auto& other = SceneObject::Create("other");
    // Starts with one inactive branch, so that the first check already covers an object, d, whose
    // own flag is set but whose parent's is not.
    c.SetActive(false);
    const std::vector<SceneObject*> all = {&root, &a, &b, &c, &d, &other};
    // The plain definition to compare with: an object is active when its own flag and those of all
    // its ancestors are set.
    auto walked = [](const SceneObject& o) {
        for (const Transform* t = &o.transform(); t; t = t->parent())
            if (!t->sceneObject().activeSelf()) return false;
        return true;
    };
    // Each step builds on the state left by the ones before, so their order matters. For example,
    // a is switched off while root is off, and must stay off when root comes back; b is then moved
    // under c and turns on only with c.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"start", [] {}},
        {"root off", [&] { root.SetActive(false); }},
        {"a off under an inactive root", [&] { a.SetActive(false); }},
        {"root on", [&] { root.SetActive(true); }},
        {"a on", [&] { a.SetActive(true); }},
        {"b under the inactive c", [&] { b.transform().SetParent(&c.transform()); }},
        {"c on", [&] { c.SetActive(true); }},
        {"other off", [&] { other.SetActive(false); }},
        {"a with its subtree under the inactive other",
         [&] { a.transform().SetParent(&other.transform(), false); }},
        {"c to the top", [&] { c.transform().SetParent(nullptr); }},
        {"other on", [&] { other.SetActive(true); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        // Checks every object after every step, so a change that spills over into an unrelated
        // branch is caught as well.
        for (const SceneObject* o : all)
            EXPECT_EQ(o->activeInHierarchy(), walked(*o)) << o->name();
    }
}

TEST_F(LifecycleTest, ParentToggledOffAndOnWithinAFrameIsSeenByItsChildren) {
    auto& parent = SceneObject::Create("parent");
    // Created before the watcher, so the walk reaches it first and the watcher still has its
    // Update to come.
    auto& toggler = SceneObject::Create("t").AddComponent<Toggler>();
    auto& watcher = SceneObject::Create("w", &parent.transform()).AddComponent<StateWatcher>();
    world.Step();
    watcher.seen.clear();
    toggler.action = [&] {
        parent.SetActive(false);
        // The answer must change immediately, in the middle of the walk, and not at the end of the
        // frame.
        EXPECT_FALSE(watcher.isActiveAndEnabled());
        parent.SetActive(true);
    };
    world.Step();
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"OnDisable:off", "OnEnable:on", "Update:on"}));
    EXPECT_TRUE(watcher.isActiveAndEnabled());
}

// Behaviours switched off keep a resting place in the loops. Whatever mix of toggles, object
// toggles, destruction and sweeps of those places happens, each loop still calls exactly the
// behaviours taking part, once each, in creation order.
TEST_F(LifecycleTest, LoopsKeepCreationOrderThroughTogglesDestructionAndSweeps) {
    // Raw pointers that own nothing: entries 4 and 7 dangle after the step that follows their
    // Destroy, so they must not be used below that.
    std::vector<Recorder*> r;
    for (int i = 0; i < 8; ++i) {
        r.push_back(&SceneObject::Create("o" + std::to_string(i)).AddComponent<Recorder>());
        r.back()->tag = std::to_string(i);
    }
    world.Step(2);
    auto updates = [&] {
        g_Calls.clear();
        world.Step();
        std::vector<std::string> seen;
        // The leading dot keeps FixedUpdate and LateUpdate out, and the suffix is seven characters
        // long, so "3.Update" gives "3".
        for (const std::string& call : g_Calls)
            if (call.ends_with(".Update")) seen.push_back(call.substr(0, call.size() - 7));
        return seen;
    };
    using Names = std::vector<std::string>;

    r[2]->SetEnabled(false); // one resting place: too few to sweep
    EXPECT_EQ(updates(), (Names{"0", "1", "3", "4", "5", "6", "7"}));
    // Enabled again, and the object of 6 switched off and on within the same frame: each must be
    // back once, in its old position, and not twice or at the end.
    r[2]->SetEnabled(true);
    r[6]->sceneObject().SetActive(false);
    r[6]->sceneObject().SetActive(true);
    EXPECT_EQ(updates(), (Names{"0", "1", "2", "3", "4", "5", "6", "7"}));

    for (int i : {1, 3, 4, 5, 6})
        r[i]->SetEnabled(false);  // most of the list resting: swept
    Destroy(r[4]->sceneObject()); // resting, then freed
    EXPECT_EQ(updates(), (Names{"0", "2", "7"}));
    r[5]->SetEnabled(true);
    // The behaviour is enabled while its object is inactive, so it takes part only once the object
    // is activated again.
    r[1]->sceneObject().SetActive(false);
    r[1]->SetEnabled(true);
    r[1]->sceneObject().SetActive(true);
    Destroy(r[7]->sceneObject()); // taking part, then freed
    EXPECT_EQ(updates(), (Names{"0", "1", "2", "5"}));
    // Both rest since before the sweep and must go back between their neighbours by creation
    // order, not to the end of the list.
    r[3]->SetEnabled(true);
    r[6]->SetEnabled(true);
    EXPECT_EQ(updates(), (Names{"0", "1", "2", "3", "5", "6"}));
}

} // namespace
