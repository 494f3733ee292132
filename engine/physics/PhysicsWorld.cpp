#include "engine/physics/PhysicsWorld.h"

// Design notes.
//
// Registration: colliders and bodies join in OnEnable and leave in OnDisable, so the lists
// hold exactly what takes part. Removal swaps with the last entry; each object keeps its
// index. Per-step arrays (shapes, proxy info, the broad phase's boxes) are rebuilt from those
// lists every step and reuse their storage, as do the pair, contact and event buffers.
//
// Contacts: a record per overlapping pair, keyed by the two colliders' ids (slot and
// generation, so a reused slot never inherits a contact). Each step builds the new records
// next to last step's and looks every pair up in last step's index: found means Stay, not
// found means Enter; last step's records nobody looked up are the Exits. `entered` says the
// Enter really went out (its colliders were still there when its turn came), and only such
// records ever produce an Exit. Each collider counts its entered records, so a collider
// leaving with no contacts costs nothing.
//
// Leaving mid-frame: a collider that is disabled, deactivated or destroyed ends its entered
// contacts at once (OnDisable runs before the object is freed, so both sides can still be
// named). Outside a dispatch those exits go out immediately; inside one they join the end
// of the event list being walked.
//
// Dispatch: events are collected first and then walked by index, since callbacks may add
// more. Every call first checks through ids that the receiver and the other side still
// exist (a look that stands while no object is made or freed). Nothing is freed during a
// dispatch (destruction waits for the end of the frame), so the raw pointers in the per-step
// arrays stay valid, but they are only used after the id check all the same.

#include <algorithm>
#include <bit>
#include <cmath>
#include <new>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/NarrowPhase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

constexpr int kSolverIterations = 4;

struct PairKey {
    ObjectId a, b;
    friend bool operator==(const PairKey&, const PairKey&) = default;
};

PairKey MakeKey(ObjectId x, ObjectId y) {
    return x.slot < y.slot ? PairKey{x, y} : PairKey{y, x};
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
        const std::uint64_t a = (static_cast<std::uint64_t>(k.a.slot) << 32) | k.a.generation;
        const std::uint64_t b = (static_cast<std::uint64_t>(k.b.slot) << 32) | k.b.generation;
        return static_cast<std::size_t>(Mix(a ^ Mix(b + 0x9E3779B97F4A7C15ull)));
    }
};

enum class EventKind : std::uint8_t { Enter, Stay, Exit };

// Ref without the lookup on construction: the step already knows each collider's id, and
// touching every collider again to read it would cost a cache miss per pair.
template <class T> struct Handle {
    T* ptr = nullptr;
    ObjectId id;
    Handle() = default;
    Handle(T* p, ObjectId i) : ptr(p), id(i) {}
    static Handle Of(T* p) { return p ? Handle(p, p->Id()) : Handle(); }
    T* Get() const { return ptr && Object::Resolve(id) == ptr ? ptr : nullptr; }
};

struct ContactRecord {
    PairKey key;
    Handle<Collider> a, b;
    bool trigger = false;
    bool entered = false; // the Enter went out; an Exit is owed
    bool seen = false;    // found again by the step after this one
};

struct PendingEvent {
    EventKind kind = EventKind::Stay;
    bool trigger = false;
    std::int32_t record = -1; // the record an Enter or Stay belongs to
    Handle<Collider> a, b;
    Handle<Rigidbody> bodyA, bodyB;
    Vector3 point, normal; // normal from a towards b
    float separation = 0;
};

struct ProxyInfo {
    SceneObject* object = nullptr;
    ObjectId id;            // the collider's
    std::int32_t body = -1; // slot of the body taking part, or -1
    std::uint32_t layer = 0;
    bool trigger = false;
    bool dynamic = false;
    bool hasIgnores = false;
    BroadPhase::Kind kind = BroadPhase::Skip; // as the broad phase has it from the last step
};

struct SolvePair {
    std::int32_t a, b;
    Manifold manifold;
};

// Open-addressing map from a pair key to its record, rebuilt each step.
class ContactIndex {
public:
    void Build(const std::vector<ContactRecord>& records) {
        const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, records.size() * 2));
        m_Slots.assign(capacity, -1);
        m_Mask = capacity - 1;
        for (std::size_t i = 0; i < records.size(); ++i) {
            std::size_t at = PairKeyHash{}(records[i].key) & m_Mask;
            while (m_Slots[at] >= 0)
                at = (at + 1) & m_Mask;
            m_Slots[at] = static_cast<std::int32_t>(i);
        }
    }
    std::int32_t Find(const std::vector<ContactRecord>& records, const PairKey& key) const {
        if (m_Slots.empty()) return -1;
        for (std::size_t at = PairKeyHash{}(key)&m_Mask;; at = (at + 1) & m_Mask) {
            const std::int32_t i = m_Slots[at];
            if (i < 0) return -1;
            if (records[static_cast<std::size_t>(i)].key == key) return i;
        }
    }
    void Clear() { m_Slots.clear(); }

private:
    std::vector<std::int32_t> m_Slots;
    std::size_t m_Mask = 0;
};

struct State {
    State() { std::fill(std::begin(layerMatrix), std::end(layerMatrix), ~0u); }

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;

    std::vector<WorldShape> shapes;
    std::vector<ProxyInfo> info;
    std::vector<ProxyPair> pairs;
    std::vector<Vector3> shifts;
    std::vector<SolvePair> solve;
    BroadPhase broad;

    std::vector<ContactRecord> contacts, previous;
    ContactIndex index, previousIndex;
    std::vector<PendingEvent> events;
    Collision collision;

    std::unordered_set<PairKey, PairKeyHash> ignored;
    std::uint32_t layerMatrix[32]; // bit j of row i: layers i and j meet
    bool layersIgnored = false;    // layers are only read once some pair of them is ignored
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t bodyEpoch = 1;
    std::uint64_t hook = 0;
    bool simulating = false;
    bool dispatching = false;
    // The object table's generation when the colliders of the event being delivered were
    // last found alive: until it moves (something made or freed) they still are.
    std::uint64_t aliveAt = 0;
    PhysicsWorld::Stats stats;
};

// Never destroyed: colliders freed during static teardown may still come asking.
State& S() {
    static State* state = new State;
    return *state;
}

void EnsureHook(State& s) {
    if (FrameLoop::HasHook(s.hook)) return;
    // First use, or the frame loop was reset: whatever was in contact is gone with it.
    s.contacts.clear();
    s.previous.clear();
    s.index.Clear();
    s.previousIndex.Clear();
    s.ignored.clear();
    s.hook =
        FrameLoop::AddHook(FramePhase::FixedStep, [] { PhysicsWorld::Simulate(Time::fixedDeltaTime()); });
}

bool Receives(const SceneObject& o) {
    return !o.IsDestroying() && o.activeInHierarchy();
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// Everything that touches the colliders' and bodies' bookkeeping lives here: they befriend
// PhysicsWorld, and so its members.
struct PhysicsWorld::Impl {
    // ---- registration ----

    static void AddCollider(State& s, Collider& c) {
        EnsureHook(s);
        if (c.m_Proxy >= 0) return;
        c.m_Proxy = static_cast<std::int32_t>(s.colliders.size());
        c.m_BodyEpoch = 0;
        s.colliders.push_back(&c);
    }

    static void RemoveCollider(State& s, Collider& c) {
        if (c.m_Proxy < 0) return;
        Collider* last = s.colliders.back();
        s.colliders[static_cast<std::size_t>(c.m_Proxy)] = last;
        last->m_Proxy = c.m_Proxy;
        s.colliders.pop_back();
        c.m_Proxy = -1;
    }

    static void AddBody(State& s, Rigidbody& body) {
        EnsureHook(s);
        ++s.bodyEpoch;
        if (body.m_Slot >= 0) return;
        body.m_Slot = static_cast<std::int32_t>(s.bodies.size());
        s.bodies.push_back(&body);
    }

    static void RemoveBody(State& s, Rigidbody& body) {
        ++s.bodyEpoch;
        if (body.m_Slot < 0) return;
        Rigidbody* last = s.bodies.back();
        s.bodies[static_cast<std::size_t>(body.m_Slot)] = last;
        last->m_Slot = body.m_Slot;
        s.bodies.pop_back();
        body.m_Slot = -1;
    }

    static bool TakesPart(const Collider& c) { return c.m_Proxy >= 0 && !c.IsDestroying(); }

    static Rigidbody* FindBody(const Collider& c) {
        for (const Transform* t = &c.transform(); t; t = t->parent())
            for (const auto& component : t->sceneObject().components())
                if (auto* body = ComponentCast<Rigidbody>(component.get()); body && !body->IsDestroying())
                    return body;
        return nullptr;
    }

    static Rigidbody* BodyOf(State& s, const Collider& c) { return BodyOf(s, c, c.transform()); }

    static Rigidbody* BodyOf(State& s, const Collider& c, const Transform& t) {
        const Transform* parent = t.parent();
        if (c.m_BodyEpoch != s.bodyEpoch || c.m_BodyParent != parent) {
            c.m_Body = FindBody(c);
            c.m_BodyEpoch = s.bodyEpoch;
            c.m_BodyParent = parent;
        }
        return c.m_Body;
    }

    static PendingEvent ExitOf(State& s, const ContactRecord& r) {
        PendingEvent e;
        e.kind = EventKind::Exit;
        e.trigger = r.trigger;
        e.a = r.a;
        e.b = r.b;
        if (Collider* a = r.a.Get()) e.bodyA = Handle<Rigidbody>::Of(BodyOf(s, *a));
        if (Collider* b = r.b.Get()) e.bodyB = Handle<Rigidbody>::Of(BodyOf(s, *b));
        return e;
    }

    static void Touch(Collider* c, int delta) {
        if (c) c->m_Touching += delta;
    }

    // Ends c's entered contacts; with `notify`, both sides hear about it.
    static void EndContactsOf(State& s, Collider& c, bool notify) {
        if (c.m_Touching <= 0) return;
        if (notify && !s.dispatching) s.events.clear();
        for (ContactRecord& r : s.contacts) {
            if (!r.entered) continue;
            Collider* a = r.a.Get();
            Collider* b = r.b.Get();
            if (a != &c && b != &c) continue;
            r.entered = false;
            Touch(a, -1);
            Touch(b, -1);
            if (notify) s.events.push_back(ExitOf(s, r));
        }
        c.m_Touching = 0;
        if (notify && !s.dispatching && !s.events.empty()) Dispatch(s);
    }

    // ---- the step ----

    static void Integrate(State& s, float dt) {
        for (Rigidbody* body : s.bodies) {
            if (body->IsDestroying()) continue;
            if (body->isKinematic) {
                body->m_Acceleration = {};
                continue;
            }
            Vector3 acceleration = body->m_Acceleration;
            if (body->useGravity) acceleration += s.gravity;
            body->m_Acceleration = {};
            body->velocity += acceleration * dt;
            if (body->drag > 0) body->velocity *= 1.0f / (1.0f + body->drag * dt);
            if (body->velocity.SqrMagnitude() == 0) continue;
            Transform& t = body->transform();
            t.SetPosition(t.position() + body->velocity * dt);
        }
    }

    // Most colliders (road, drums, gates) never move: their pose from the last step stands.
    static bool PoseStill(const Collider& c, const Transform& t) {
        if (!c.m_PoseKnown) return false;
        for (const Transform* p = &t; p; p = p->parent())
            if (p->changedAt() > c.m_PoseAt) return false;
        return true;
    }

    // Worked out straight into the collider, which keeps it for the steps it stands.
    static void UpdatePose(Collider& c, const Transform& t) {
        WorldShape::PoseOf(t, c.m_PosePosition, c.m_PoseRotation, c.m_PoseScale);
        c.m_PoseAt = Transform::clock();
        c.m_PoseKnown = true;
    }

    // A collider in the same slot as last step, with the same kind, pose and settings, keeps
    // last step's shape and box: both are worked out from nothing else.
    static void BuildProxies(State& s) {
        const std::size_t n = s.colliders.size();
        s.shapes.resize(n);
        s.info.resize(n);
        s.broad.Begin(n);
        for (std::size_t i = 0; i < n; ++i) {
            Collider* c = s.colliders[i];
            // Colliders lie all over the heap: ask for the ones a few slots ahead early.
            if (i + 8 < n) __builtin_prefetch(s.colliders[i + 8]);
            const auto proxy = static_cast<std::int32_t>(i);
            ProxyInfo& info = s.info[i];
            const ObjectId id = c->Id();
            const bool fresh = info.id != id;
            info.id = id;
            if (c->IsDestroying()) {
                info.kind = BroadPhase::Skip;
                s.broad.Set(proxy, {}, BroadPhase::Skip, true);
                continue;
            }
            const Transform& t = c->transform();
            Rigidbody* body = BodyOf(s, *c, t);
            const bool bodyActive = body && body->m_Slot >= 0 && !body->IsDestroying();
            info.object = &c->sceneObject();
            info.body = bodyActive ? body->m_Slot : -1;
            const std::uint32_t oldLayer = info.layer;
            info.layer = s.layersIgnored ? static_cast<std::uint32_t>(info.object->layer) & 31u : 0;
            info.trigger = c->isTrigger;
            info.dynamic = bodyActive && !body->isKinematic;
            info.hasIgnores = c->m_HasIgnores;
            const BroadPhase::Kind kind =
                !info.trigger && !bodyActive ? BroadPhase::Static : BroadPhase::Moving;

            // Settings are only compared while the pose stands: a moving shape is remade anyway.
            const bool still = PoseStill(*c, t);
            if (still) {
                Collider::ShapeSettings settings;
                const bool known = c->GetShapeSettings(settings);
                const bool same = known && c->m_SettingsKnown && settings.Same(c->m_Settings);
                if (same && !fresh && info.kind == kind && info.layer == oldLayer) continue;
                c->m_Settings = settings;
                c->m_SettingsKnown = known;
            } else {
                c->m_SettingsKnown = false;
            }

            if (!still) UpdatePose(*c, t);
            // Made in place: copying a returned shape would read it back before its stores land.
            ::new (&s.shapes[i])
                WorldShape(c->ComputeWorldShape(c->m_PosePosition, c->m_PoseRotation, c->m_PoseScale));
            const Bounds b = s.shapes[i].Aabb();
            const Aabb box{b.min(), b.max()};
            if (!Finite(box.min) || !Finite(box.max)) {
                info.kind = BroadPhase::Skip;
                s.broad.Set(proxy, {}, BroadPhase::Skip, true);
                continue;
            }
            info.kind = kind;
            s.broad.Set(proxy, box, kind, fresh, static_cast<std::uint8_t>(info.layer));
        }
        s.shifts.assign(s.bodies.size(), Vector3{});
    }

    static bool Meets(const State& s, std::int32_t i, std::int32_t j) {
        const ProxyInfo& a = s.info[static_cast<std::size_t>(i)];
        const ProxyInfo& b = s.info[static_cast<std::size_t>(j)];
        if (a.object == b.object) return false;
        if (a.body >= 0 && a.body == b.body) return false;
        if (!a.trigger && !b.trigger && a.body < 0 && b.body < 0) return false;
        if ((s.layerMatrix[a.layer] & (1u << b.layer)) == 0) return false;
        if ((a.hasIgnores || b.hasIgnores) && !s.ignored.empty() && s.ignored.count(MakeKey(a.id, b.id)))
            return false;
        return true;
    }

    static void FindContacts(State& s) {
        std::swap(s.contacts, s.previous);
        std::swap(s.index, s.previousIndex);
        s.contacts.clear();
        s.solve.clear();
        s.events.clear();
        for (const ProxyPair& pair : s.pairs) {
            if (!Meets(s, pair.a, pair.b)) continue;
            const auto ia = static_cast<std::size_t>(pair.a), ib = static_cast<std::size_t>(pair.b);
            Manifold m;
            if (!NarrowPhase::Collide(s.shapes[ia], s.shapes[ib], m)) continue;
            const Handle<Collider> ca(s.colliders[ia], s.info[ia].id), cb(s.colliders[ib], s.info[ib].id);
            const PairKey key = MakeKey(ca.id, cb.id);
            bool entered = false;
            if (const std::int32_t prev = s.previousIndex.Find(s.previous, key); prev >= 0) {
                ContactRecord& old = s.previous[static_cast<std::size_t>(prev)];
                old.seen = true;
                entered = old.entered;
            }
            const bool trigger = s.info[ia].trigger || s.info[ib].trigger;
            const auto record = static_cast<std::int32_t>(s.contacts.size());
            s.contacts.push_back({key, ca, cb, trigger, entered, false});

            PendingEvent e;
            e.trigger = trigger;
            e.record = record;
            e.a = ca;
            e.b = cb;
            if (s.info[ia].body >= 0)
                e.bodyA = Handle<Rigidbody>::Of(s.bodies[static_cast<std::size_t>(s.info[ia].body)]);
            if (s.info[ib].body >= 0)
                e.bodyB = Handle<Rigidbody>::Of(s.bodies[static_cast<std::size_t>(s.info[ib].body)]);
            e.point = m.point;
            e.normal = m.normal;
            e.separation = -m.depth;
            if (!entered) {
                e.kind = EventKind::Enter;
                s.events.push_back(e);
            }
            e.kind = EventKind::Stay;
            s.events.push_back(e);

            if (!trigger && (s.info[ia].dynamic || s.info[ib].dynamic))
                s.solve.push_back({pair.a, pair.b, m});
        }
        for (const ContactRecord& r : s.previous) {
            if (r.seen || !r.entered) continue;
            Touch(r.a.Get(), -1);
            Touch(r.b.Get(), -1);
            s.events.push_back(ExitOf(s, r));
        }
        s.previous.clear();
        s.index.Build(s.contacts);
        s.stats.candidatePairs = static_cast<int>(s.pairs.size());
        s.stats.contacts = static_cast<int>(s.contacts.size());
    }

    static float InverseMass(const State& s, const ProxyInfo& p) {
        if (!p.dynamic) return 0.0f;
        const float mass = s.bodies[static_cast<std::size_t>(p.body)]->mass;
        return mass > 0 ? 1.0f / mass : 1.0f;
    }

    static Vector3& ShiftOf(State& s, const ProxyInfo& p) {
        return s.shifts[static_cast<std::size_t>(p.body)];
    }

    // Pushes dynamic bodies out of what they sank into, a few passes so that a body resting on
    // two pieces of road is not lifted twice.
    static void Solve(State& s) {
        if (s.solve.empty()) return;
        for (int pass = 0; pass < kSolverIterations; ++pass) {
            bool pushed = false;
            for (const SolvePair& sp : s.solve) {
                const ProxyInfo& pa = s.info[static_cast<std::size_t>(sp.a)];
                const ProxyInfo& pb = s.info[static_cast<std::size_t>(sp.b)];
                const Vector3 shiftA = pa.dynamic ? ShiftOf(s, pa) : Vector3{};
                const Vector3 shiftB = pb.dynamic ? ShiftOf(s, pb) : Vector3{};
                Manifold m = sp.manifold;
                if (shiftA.SqrMagnitude() > 0 || shiftB.SqrMagnitude() > 0) {
                    WorldShape a = s.shapes[static_cast<std::size_t>(sp.a)];
                    WorldShape b = s.shapes[static_cast<std::size_t>(sp.b)];
                    a.Translate(shiftA);
                    b.Translate(shiftB);
                    if (!NarrowPhase::Collide(a, b, m)) continue;
                }
                if (m.depth <= 0) continue;
                const float wa = InverseMass(s, pa), wb = InverseMass(s, pb);
                const float total = wa + wb;
                if (total <= 0) continue;
                if (pa.dynamic) {
                    ShiftOf(s, pa) -= m.normal * (m.depth * wa / total);
                    Rigidbody& body = *s.bodies[static_cast<std::size_t>(pa.body)];
                    const float into = Vector3::Dot(body.velocity, m.normal);
                    if (into > 0) body.velocity -= m.normal * into;
                }
                if (pb.dynamic) {
                    ShiftOf(s, pb) += m.normal * (m.depth * wb / total);
                    Rigidbody& body = *s.bodies[static_cast<std::size_t>(pb.body)];
                    const float into = Vector3::Dot(body.velocity, m.normal);
                    if (into < 0) body.velocity -= m.normal * into;
                }
                pushed = true;
            }
            if (!pushed) break;
        }
        for (std::size_t k = 0; k < s.bodies.size(); ++k) {
            if (s.shifts[k].SqrMagnitude() == 0) continue;
            Transform& t = s.bodies[k]->transform();
            t.SetPosition(t.position() + s.shifts[k]);
        }
    }

    // ---- dispatch ----

    static void Call(Behaviour& to, const PendingEvent& e, Collider& other, const Collision& collision) {
        if (e.trigger) {
            switch (e.kind) {
            case EventKind::Enter:
                to.OnTriggerEnter(other);
                break;
            case EventKind::Stay:
                to.OnTriggerStay(other);
                break;
            case EventKind::Exit:
                to.OnTriggerExit(other);
                break;
            }
        } else {
            switch (e.kind) {
            case EventKind::Enter:
                to.OnCollisionEnter(collision);
                break;
            case EventKind::Stay:
                to.OnCollisionStay(collision);
                break;
            case EventKind::Exit:
                to.OnCollisionExit(collision);
                break;
            }
        }
    }

    // Every awake behaviour of `object`, disabled ones included, checking before each call that
    // both colliders are still there (a live collider means a live object) and the receiver
    // still listens.
    static bool StillThere(State& s, const Handle<Collider>& a, const Handle<Collider>& b) {
        const std::uint64_t now = Object::Generation();
        if (now == s.aliveAt) return true;
        if (!a.Get() || !b.Get()) return false;
        s.aliveAt = now;
        return true;
    }

    static void SendTo(State& s, SceneObject& object, const Handle<Collider>& self,
                       const Handle<Collider>& other, const PendingEvent& e) {
        const std::vector<Behaviour*>& behaviours = object.behaviours();
        for (std::size_t i = 0; i < behaviours.size(); ++i) {
            Behaviour* behaviour = behaviours[i];
            if (!behaviour->HasAwoken() || behaviour->IsDestroying()) continue;
            if (!StillThere(s, self, other) || !Receives(object)) return;
            Call(*behaviour, e, *other.ptr, s.collision);
            ++s.stats.events;
        }
    }

    static void Deliver(State& s, const PendingEvent& e, bool toA, Collider& receiver, Collider& other,
                        Rigidbody* ownBody, Rigidbody* otherBody) {
        // A collider destroyed on its own still has an object that may want to hear the exit.
        if (!Receives(receiver.sceneObject())) return;
        if (!e.trigger) {
            Collision& c = s.collision;
            c.collider = &other;
            c.rigidbody = otherBody;
            c.relativeVelocity =
                (otherBody ? otherBody->velocity : Vector3{}) - (ownBody ? ownBody->velocity : Vector3{});
            if (e.kind == EventKind::Exit) {
                c.contacts.clear();
            } else {
                c.contacts.resize(1);
                ContactPoint& p = c.contacts[0];
                p.point = e.point;
                p.normal = toA ? -e.normal : e.normal;
                p.separation = e.separation;
                p.thisCollider = &receiver;
                p.otherCollider = &other;
            }
        }
        const Handle<Collider>& self = toA ? e.a : e.b;
        const Handle<Collider>& them = toA ? e.b : e.a;
        SceneObject& object = receiver.sceneObject();
        SendTo(s, object, self, them, e);
        if (ownBody && &ownBody->sceneObject() != &object && Receives(ownBody->sceneObject()))
            SendTo(s, ownBody->sceneObject(), self, them, e);
    }

    static void Dispatch(State& s) {
        s.dispatching = true;
        // Callbacks may append (colliders leaving mid-dispatch), so walk by index.
        for (std::size_t i = 0; i < s.events.size(); ++i) {
            const PendingEvent e = s.events[i];
            Collider* a = e.a.Get();
            Collider* b = e.b.Get();
            if (!a || !b) continue;
            if (e.kind != EventKind::Exit) {
                if (!TakesPart(*a) || !TakesPart(*b)) continue;
                ContactRecord& r = s.contacts[static_cast<std::size_t>(e.record)];
                if (e.kind == EventKind::Enter) {
                    r.entered = true;
                    Touch(a, +1);
                    Touch(b, +1);
                } else if (!r.entered) {
                    continue;
                }
            }
            Rigidbody* bodyA = e.bodyA.Get();
            Rigidbody* bodyB = e.bodyB.Get();
            s.aliveAt = Object::Generation();
            Deliver(s, e, true, *a, *b, bodyA, bodyB);
            if (StillThere(s, e.a, e.b)) Deliver(s, e, false, *b, *a, bodyB, bodyA);
        }
        s.events.clear();
        s.dispatching = false;
    }

    static void Simulate(State& s, float dt) {
        if (s.simulating || s.dispatching) {
            Log::Warning("PhysicsWorld::Simulate called from inside a physics step; ignored");
            return;
        }
        s.simulating = true;
        s.stats = {};
        Integrate(s, dt);
        BuildProxies(s);
        s.broad.Sweep(s.pairs, s.layersIgnored ? s.layerMatrix : nullptr);
        FindContacts(s);
        Solve(s);
        s.stats.colliders = static_cast<int>(s.colliders.size());
        s.stats.bodies = static_cast<int>(s.bodies.size());
        s.simulating = false;
        Dispatch(s);
    }

    // ---- queries ----

    static bool Queried(const Collider& c, int layerMask, bool hitTriggers) {
        if (c.IsDestroying() || (c.isTrigger && !hitTriggers)) return false;
        const auto layer = static_cast<std::uint32_t>(c.sceneObject().layer) & 31u;
        return (static_cast<std::uint32_t>(layerMask) & (1u << layer)) != 0;
    }
};

void PhysicsWorld::Register(Collider& c) {
    Impl::AddCollider(S(), c);
}

void PhysicsWorld::Unregister(Collider& c) {
    State& s = S();
    Impl::RemoveCollider(s, c);
    Impl::EndContactsOf(s, c, true);
}

void PhysicsWorld::Release(Collider& c) {
    State& s = S();
    Impl::RemoveCollider(s, c);
    Impl::EndContactsOf(s, c, false);
    Forget(c);
}

void PhysicsWorld::Forget(Collider& c) {
    if (!c.m_HasIgnores) return;
    c.m_HasIgnores = false;
    const ObjectId id = c.Id();
    std::erase_if(S().ignored, [id](const PairKey& k) { return k.a == id || k.b == id; });
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& c) {
    return Impl::BodyOf(S(), c);
}

void PhysicsWorld::Register(Rigidbody& body) {
    Impl::AddBody(S(), body);
}
void PhysicsWorld::Unregister(Rigidbody& body) {
    Impl::RemoveBody(S(), body);
}
void PhysicsWorld::Release(Rigidbody& body) {
    Impl::RemoveBody(S(), body);
}

void PhysicsWorld::Simulate(float dt) {
    Impl::Simulate(S(), dt);
}

Vector3 PhysicsWorld::gravity() {
    return S().gravity;
}
void PhysicsWorld::SetGravity(const Vector3& g) {
    S().gravity = g;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    State& s = S();
    const PairKey key = MakeKey(a.Id(), b.Id());
    if (ignore) {
        s.ignored.insert(key);
        a.m_HasIgnores = b.m_HasIgnores = true;
    } else {
        s.ignored.erase(key);
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return S().ignored.count(MakeKey(a.Id(), b.Id())) > 0;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layers must be between 0 and 31");
        return;
    }
    State& s = S();
    const auto ua = static_cast<unsigned>(a), ub = static_cast<unsigned>(b);
    if (ignore) {
        s.layerMatrix[ua] &= ~(1u << ub);
        s.layerMatrix[ub] &= ~(1u << ua);
        s.layersIgnored = true;
    } else {
        s.layerMatrix[ua] |= 1u << ub;
        s.layerMatrix[ub] |= 1u << ua;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (S().layerMatrix[static_cast<unsigned>(a)] & (1u << static_cast<unsigned>(b))) == 0;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           bool hitTriggers) {
    bool found = false;
    float best = maxDistance;
    for (Collider* c : S().colliders) {
        if (!Impl::Queried(*c, layerMask, hitTriggers)) continue;
        float distance = 0;
        Vector3 normal;
        if (!c->worldShape().Raycast(ray.origin, ray.direction, best, distance, normal)) continue;
        if (found && distance >= best) continue;
        found = true;
        best = distance;
        hit.point = ray.GetPoint(distance);
        hit.normal = normal;
        hit.distance = distance;
        hit.collider = c;
    }
    return found;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                                int layerMask, bool hitTriggers) {
    results.clear();
    const WorldShape probe = WorldShape::Sphere(center, radius);
    const Bounds probeBox = probe.Aabb();
    for (Collider* c : S().colliders) {
        if (!Impl::Queried(*c, layerMask, hitTriggers)) continue;
        const WorldShape shape = c->worldShape();
        if (!probeBox.Intersects(shape.Aabb())) continue;
        Manifold m;
        if (NarrowPhase::Collide(probe, shape, m)) results.push_back(c);
    }
    return static_cast<int>(results.size());
}

const PhysicsWorld::Stats& PhysicsWorld::lastStep() {
    return S().stats;
}

} // namespace engine
