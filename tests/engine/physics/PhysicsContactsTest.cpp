/*
 * Checks which contact callbacks reach which object, in what order and on which step. Make builds
 * an object with a collider and a ContactLog, the log turns each callback into a string, and Take
 * hands the strings over and empties the log, so a comparison covers only what came since the last
 * one. The later tests add Wrecker, which destroys, disables or creates objects inside a callback,
 * to check that contacts still end exactly once. Bodies, where used, are kinematic, so the
 * contacts push nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;
using Events = std::vector<std::string>;
using ::testing::UnorderedElementsAreArray;

namespace {

// Writes every contact callback as "<Kind> <other object>".
class ContactLog : public Behaviour {
public:
    Events log;
    Events Take() { return std::exchange(log, {}); }
    void OnTriggerEnter(Collider& o) override { log.push_back("TriggerEnter " + o.name()); }
    void OnTriggerStay(Collider& o) override { log.push_back("TriggerStay " + o.name()); }
    void OnTriggerExit(Collider& o) override { log.push_back("TriggerExit " + o.name()); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("CollisionEnter " + c.collider->name());
    }
    void OnCollisionStay(const Collision& c) override {
        log.push_back("CollisionStay " + c.collider->name());
    }
    void OnCollisionExit(const Collision& c) override {
        log.push_back("CollisionExit " + c.collider->name());
    }
};

// One fixed step per frame.
class PhysicsContacts : public ::testing::Test {
protected:
    TestWorld world{0.02f};

    // The object gets no Rigidbody, so two solids made here do not meet unless a test adds one.
    // The template argument picks the collider; a sphere is the default.
    template <class C = SphereCollider> C& Make(const std::string& name, Vector3 at, bool trigger) {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition(at);
        auto& c = o.AddComponent<C>();
        c.isTrigger = trigger;
        o.AddComponent<ContactLog>();
        return c;
    }
    static Events Take(Collider& c) { return c.GetComponent<ContactLog>()->Take(); }
};

// The zone reaches 1 and the mover's box 0.5, so they overlap while x is within 1.5 of the centre:
// 1.4 is in, 1.6 is out. The first step of a contact brings both Enter and Stay, the step it ends
// only Exit.
TEST_F(PhysicsContacts, TriggerStaysEveryStepAndExitsOnTheStepItEnds) {
    auto& zone = Make("zone", {0, 0, 0}, true);
    zone.radius = 1.0f;
    auto& mover = Make<BoxCollider>("mover", {-3, 0, 0}, false);
    struct Step {
        float x;
        Events zoneSees;
    };
    // Each row continues from the one before, so the last row shows that a contact which ended
    // begins again with a new Enter.
    const std::vector<Step> steps{
        {-3, {}},
        {-1.4f, {"TriggerEnter mover", "TriggerStay mover"}},
        {0, {"TriggerStay mover"}},
        {1.4f, {"TriggerStay mover"}},
        {1.6f, {"TriggerExit mover"}},
        {3, {}},
        {0, {"TriggerEnter mover", "TriggerStay mover"}},
    };
    for (const Step& s : steps) {
        mover.transform().SetPosition({s.x, 0, 0});
        world.Step();
        EXPECT_EQ(Take(zone), s.zoneSees) << "at x = " << s.x;
        // The mover must see the same kinds in the same order under the other name: "TriggerEnter
        // mover" becomes "TriggerEnter zone".
        Events moverSees;
        for (const std::string& e : s.zoneSees)
            moverSees.push_back(e.substr(0, e.find(' ')) + " zone");
        EXPECT_EQ(Take(mover), moverSees) << "at x = " << s.x;
    }
}

TEST_F(PhysicsContacts, LeavingEndsTheContactForTheSideThatRemains) {
    struct Way {
        std::string name;
        void (*leave)(Collider&);
        bool leaverHearsExit; // a disabled collider's object is still there to listen
    };
    const std::vector<Way> ways{
        {"disable", [](Collider& c) { c.SetEnabled(false); }, true},
        {"deactivate", [](Collider& c) { c.sceneObject().SetActive(false); }, false},
        {"destroy", [](Collider& c) { Destroy(c.sceneObject()); }, false},
        {"destroy collider", [](Collider& c) { Destroy(c); }, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        TestWorld fresh{0.02f};
        auto& stays = Make("stays", {0, 0, 0}, true);
        auto& leaves = Make("leaves", {0.5f, 0, 0}, false);
        // Fetched before the collider goes, as one of the ways destroys the collider and leaves
        // only its object and log to ask.
        ContactLog& leaverLog = *leaves.GetComponent<ContactLog>();
        world.Step();
        Take(stays);
        leaverLog.Take();

        way.leave(leaves);
        // The second step would show an Exit reported twice, or a Stay after the end.
        world.Step(2);
        EXPECT_EQ(Take(stays), Events{"TriggerExit leaves"});
        // The leaver's log outlives it only when its object stays.
        if (way.leaverHearsExit) {
            EXPECT_EQ(leaverLog.Take(), Events{"TriggerExit stays"});
        }
    }
}

TEST_F(PhysicsContacts, DisabledColliderComesBackWithAnEnter) {
    auto& a = Make("a", {0, 0, 0}, true);
    auto& b = Make("b", {0.5f, 0, 0}, false);
    world.Step();
    Take(a);
    b.SetEnabled(false);
    world.Step();
    b.SetEnabled(true);
    world.Step();
    // The log is not emptied after the middle step, so this one list also shows that the Exit came
    // before the new Enter.
    EXPECT_EQ(Take(a), (Events{"TriggerExit b", "TriggerEnter b", "TriggerStay b"}));
}

TEST_F(PhysicsContacts, IgnoredPairsNeverMeetAndIgnoringEndsAContact) {
    auto& a = Make("a", {0, 0, 0}, true);
    auto& b = Make("b", {0.5f, 0, 0}, false);
    // Both b and c overlap a. They are solids without a body, so they report nothing to each
    // other.
    auto& c = Make("c", {-0.5f, 0, 0}, false);
    PhysicsWorld::IgnoreCollision(a, b);
    // The arguments are swapped here: ignoring belongs to the pair, whichever collider is named
    // first.
    EXPECT_TRUE(PhysicsWorld::GetIgnoreCollision(b, a));
    world.Step();
    EXPECT_EQ(Take(a), (Events{"TriggerEnter c", "TriggerStay c"}));
    EXPECT_EQ(Take(b), Events{});

    // Both changes fall in one step: b, now allowed, enters, while c, now ignored, exits although
    // it still overlaps. The new contact is reported before the ended one.
    PhysicsWorld::IgnoreCollision(a, c);
    PhysicsWorld::IgnoreCollision(a, b, false);
    world.Step();
    EXPECT_EQ(Take(a), (Events{"TriggerEnter b", "TriggerStay b", "TriggerExit c"}));
}

TEST_F(PhysicsContacts, IgnoredLayersNeverMeet) {
    auto& a = Make("a", {0, 0, 0}, true);
    auto& b = Make("b", {0.5f, 0, 0}, false);
    a.sceneObject().layer = 3;
    b.sceneObject().layer = 9;
    PhysicsWorld::IgnoreLayerCollision(9, 3);
    world.Step();
    EXPECT_EQ(Take(a), Events{});
    PhysicsWorld::IgnoreLayerCollision(3, 9, false);
    world.Step();
    EXPECT_EQ(Take(a), (Events{"TriggerEnter b", "TriggerStay b"}));
}

// Neither side moves: only the layer changes, and the contact must follow it step by step.
TEST_F(PhysicsContacts, StandingCollidersFollowTheirLayerChanges) {
    auto& a = Make("a", {0, 0, 0}, true);
    auto& b = Make<BoxCollider>("b", {0.5f, 0, 0}, false);
    // Layers 3 and 9 are barred from each other. With a on 3, b on layer 0 meets it and b on 9
    // does not; a on 4 meets b on 9 until that pair is barred too.
    PhysicsWorld::IgnoreLayerCollision(3, 9);
    a.sceneObject().layer = 3;
    b.sceneObject().layer = 0;
    world.Step();
    EXPECT_EQ(Take(a), (Events{"TriggerEnter b", "TriggerStay b"}));
    b.sceneObject().layer = 9;
    world.Step();
    EXPECT_EQ(Take(a), (Events{"TriggerExit b"}));
    world.Step();
    EXPECT_EQ(Take(a), Events{});
    a.sceneObject().layer = 4; // the other side changing counts as well
    world.Step();
    EXPECT_EQ(Take(a), (Events{"TriggerEnter b", "TriggerStay b"}));
    PhysicsWorld::IgnoreLayerCollision(4, 9); // and so does the table
    world.Step();
    EXPECT_EQ(Take(a), (Events{"TriggerExit b"}));
    // Takes back both entries this test made, so they do not outlast it in the table.
    PhysicsWorld::IgnoreLayerCollision(4, 9, false);
    PhysicsWorld::IgnoreLayerCollision(3, 9, false);
}

TEST_F(PhysicsContacts, WhoReportsToWhom) {
    struct Pairing {
        std::string name;
        bool aTrigger, bTrigger;
        bool bBody, bKinematic;
        Events aSees;
    };
    // One trigger in the pair is enough for trigger callbacks, with or without a body. Two solids
    // need a body on at least one side, and a kinematic one will do.
    const std::vector<Pairing> table{
        {"two static solids", false, false, false, false, {}},
        {"static trigger, static solid", true, false, false, false, {"TriggerEnter b", "TriggerStay b"}},
        {"two static triggers", true, true, false, false, {"TriggerEnter b", "TriggerStay b"}},
        {"static solid, kinematic solid", false, false, true, true, {"CollisionEnter b", "CollisionStay b"}},
        {"static trigger, kinematic solid", true, false, true, true, {"TriggerEnter b", "TriggerStay b"}},
    };
    for (const Pairing& p : table) {
        SCOPED_TRACE(p.name);
        TestWorld fresh{0.02f};
        auto& a = Make<BoxCollider>("a", {0, 0, 0}, p.aTrigger);
        auto& b = Make<BoxCollider>("b", {0.5f, 0, 0}, p.bTrigger);
        if (p.bBody) b.sceneObject().AddComponent<Rigidbody>().isKinematic = p.bKinematic;
        world.Step();
        EXPECT_EQ(Take(a), p.aSees);
    }
}

TEST_F(PhysicsContacts, CollisionSeenFromEachSide) {
    auto& ground = Make<BoxCollider>("ground", {0, -0.5f, 0}, false);
    ground.size = {10, 1, 10};
    auto& crate = Make<BoxCollider>("crate", {0, 0.45f, 0}, false);
    auto& body = crate.sceneObject().AddComponent<Rigidbody>();
    // Kinematic, so the crate is not pushed out of the ground. Its velocity is there for
    // relativeVelocity: seen from the crate, the ground's 0 minus its own -2 gives 2 upwards.
    body.isKinematic = true;
    body.velocity = {0, -2, 0};

    struct Seen : Behaviour {
        std::vector<Collision> got;
        void OnCollisionEnter(const Collision& c) override { got.push_back(c); }
    };
    auto& groundSeen = ground.sceneObject().AddComponent<Seen>();
    auto& crateSeen = crate.sceneObject().AddComponent<Seen>();
    world.Step();
    ASSERT_EQ(groundSeen.got.size(), 1u);
    ASSERT_EQ(crateSeen.got.size(), 1u);
    const Collision& fromCrate = crateSeen.got[0];
    EXPECT_EQ(fromCrate.collider, &ground);
    EXPECT_EQ(fromCrate.rigidbody, nullptr);
    EXPECT_EQ(fromCrate.relativeVelocity, Vector3(0, 2, 0));
    ASSERT_EQ(fromCrate.contactCount(), 1);
    EXPECT_EQ(fromCrate.GetContact(0).normal, Vector3::up); // away from the ground, towards the crate
    // The crate's bottom is at 0.45 - 0.5 = -0.05 and the ground's top at 0; separation is
    // negative when the shapes overlap.
    EXPECT_NEAR(fromCrate.GetContact(0).separation, -0.05f, 1e-4f);
    EXPECT_NEAR(fromCrate.GetContact(0).point.y, 0.0f, 0.06f);
    const Collision& fromGround = groundSeen.got[0];
    EXPECT_EQ(fromGround.collider, &crate);
    EXPECT_EQ(fromGround.rigidbody, &body);
    EXPECT_EQ(fromGround.GetContact(0).normal, Vector3::down);
}

// Hull and turret overlap at the same spot but share the tank's body, so neither reports the
// other. Money, a solid without a body, meets the trigger hull as a trigger and the solid turret
// as a collision, the latter only because the tank's body stands behind the turret.
TEST_F(PhysicsContacts, ChildCollidersReportToTheirBodyAndIgnoreEachOther) {
    SceneObject& tank = SceneObject::Create("tank");
    tank.AddComponent<Rigidbody>().isKinematic = true;
    auto& tankLog = tank.AddComponent<ContactLog>();
    SceneObject& hull = SceneObject::Create("hull", &tank.transform());
    hull.AddComponent<BoxCollider>().isTrigger = true;
    auto& hullLog = hull.AddComponent<ContactLog>();
    SceneObject& turret = SceneObject::Create("turret", &tank.transform());
    turret.AddComponent<SphereCollider>();
    auto& money = Make("money", {0, 0, 0}, false);
    EXPECT_EQ(hull.GetComponent<Collider>()->attachedRigidbody(), tank.GetComponent<Rigidbody>());

    world.Step();
    // The two pairs may be reported in either order, so only the contents are compared.
    EXPECT_THAT(Take(money), UnorderedElementsAreArray({"TriggerEnter hull", "TriggerStay hull",
                                                        "CollisionEnter turret", "CollisionStay turret"}));
    EXPECT_EQ(hullLog.Take(), (Events{"TriggerEnter money", "TriggerStay money"}));
    // The tank has no collider of its own; the events of both children are passed up to it as the
    // object that holds their body.
    EXPECT_THAT(tankLog.Take(), UnorderedElementsAreArray({"TriggerEnter money", "TriggerStay money",
                                                           "CollisionEnter money", "CollisionStay money"}));
}

// Callbacks that tear things down mid-dispatch; run under the sanitizer build too.
class Wrecker : public Behaviour {
public:
    enum Mode { DestroyOther, DeactivateOther, DisableOtherCollider, SpawnOverlap };
    Mode mode = DestroyOther;
    void OnTriggerEnter(Collider& other) override {
        switch (mode) {
        case DestroyOther:
            Destroy(other.sceneObject());
            break;
        case DeactivateOther:
            other.sceneObject().SetActive(false);
            break;
        case DisableOtherCollider:
            other.SetEnabled(false);
            break;
        // Spawns a solid sphere at its own position, then switches mode, so that it spawns only
        // once and destroys the newcomer when that enters.
        case SpawnOverlap: {
            SceneObject& o = SceneObject::Create("spawned");
            o.transform().SetPosition(transform().position());
            o.AddComponent<SphereCollider>();
            mode = DestroyOther;
            break;
        }
        }
    }
};

// The four bullets sit between x = 0 and 0.3, all overlapping the drum, and as solids without
// bodies they do not meet one another. Each Enter takes away its own bullet while contacts of the
// same step are still to be reported.
TEST_F(PhysicsContacts, DrumTearsDownBulletsMidDispatch) {
    for (Wrecker::Mode mode :
         {Wrecker::DestroyOther, Wrecker::DeactivateOther, Wrecker::DisableOtherCollider}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TestWorld fresh{0.02f};
        auto& drum = Make<BoxCollider>("drum", {0, 0, 0}, true);
        drum.sceneObject().AddComponent<Wrecker>().mode = mode;
        std::vector<Ref<SceneObject>> bullets;
        for (int i = 0; i < 4; ++i) {
            auto& bullet = Make("bullet", {0.1f * static_cast<float>(i), 0, 0}, false);
            bullet.radius = 0.2f;
            bullets.push_back(&bullet.sceneObject());
        }
        world.Step(3);
        // One Enter per bullet, no Stay once a bullet is gone, one Exit each.
        EXPECT_THAT(Take(drum), UnorderedElementsAreArray({"TriggerEnter bullet", "TriggerEnter bullet",
                                                           "TriggerEnter bullet", "TriggerEnter bullet",
                                                           "TriggerExit bullet", "TriggerExit bullet",
                                                           "TriggerExit bullet", "TriggerExit bullet"}));
        // Of the three modes only destroying clears the Ref; a deactivated bullet, or one whose
        // collider is disabled, still exists.
        for (const auto& b : bullets)
            EXPECT_EQ(static_cast<bool>(b), mode != Wrecker::DestroyOther);
    }
}

TEST_F(PhysicsContacts, DestroyedSideExitsOnceWhenAFrameHoldsTwoSteps) {
    // A frame of 0.04 holds two fixed steps of 0.02.
    world.SetFrameDt(0.04f);
    auto& drum = Make<BoxCollider>("drum", {0, 0, 0}, true);
    drum.sceneObject().AddComponent<Wrecker>();
    Make("bullet", {0, 0, 0}, false);
    world.Step(); // step one destroys the bullet, step two (same frame) sees it gone
    EXPECT_EQ(Take(drum), (Events{"TriggerEnter bullet", "TriggerExit bullet"}));
    world.Step();
    EXPECT_EQ(Take(drum), Events{});
}

TEST_F(PhysicsContacts, BulletsDestroyTheDrumMidDispatch) {
    auto& drum = Make<BoxCollider>("drum", {0, 0, 0}, true);
    // These pointers stay valid through the steps because only the drum is destroyed; the bullets
    // and their logs live on.
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 4; ++i) {
        auto& bullet = Make("bullet", {0.1f * static_cast<float>(i), 0, 0}, false);
        bullet.sceneObject().AddComponent<Wrecker>();
        logs.push_back(bullet.GetComponent<ContactLog>());
    }
    Ref<SceneObject> drumObject(&drum.sceneObject());
    world.Step(2);
    EXPECT_FALSE(drumObject);
    // The first bullet to hear of the drum destroys it; the others never meet it.
    int heard = 0;
    // Which bullet comes first is left open, so the test counts those that heard something instead
    // of naming one.
    for (ContactLog* log : logs) {
        const Events got = log->Take();
        if (got.empty()) continue;
        ++heard;
        EXPECT_EQ(got, (Events{"TriggerEnter drum", "TriggerExit drum"}));
    }
    EXPECT_EQ(heard, 1);
}

TEST_F(PhysicsContacts, CollidersCreatedDuringDispatchJoinAtTheNextStep) {
    auto& drum = Make<BoxCollider>("drum", {0, 0, 0}, true);
    // The first Enter spawns a sphere inside the drum. It takes no part in the step that is
    // running, so the bullet's Stay is all that follows.
    drum.sceneObject().AddComponent<Wrecker>().mode = Wrecker::SpawnOverlap;
    Make("bullet", {0, 0, 0}, false);
    world.Step();
    EXPECT_EQ(Take(drum), (Events{"TriggerEnter bullet", "TriggerStay bullet"}));
    world.Step();
    // The spawned sphere meets the drum now and is destroyed on its Enter, so no Stay for it;
    // its exit comes as it is freed at the end of the frame.
    EXPECT_THAT(Take(drum), UnorderedElementsAreArray(
                                {"TriggerStay bullet", "TriggerEnter spawned", "TriggerExit spawned"}));
    // The spawned sphere is gone, and the bullet's older contact goes on undisturbed, since
    // Wrecker acts only on an Enter.
    world.Step();
    EXPECT_EQ(Take(drum), (Events{"TriggerStay bullet"}));
}

} // namespace
