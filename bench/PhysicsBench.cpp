// Cost of one fixed physics step: N moving trigger spheres (bullets) among M static boxes
// (drums) on a strip of road whose length grows with the crowd, so the density stays put and
// a near-linear broad phase shows as a flat time per collider. Only the step is timed; moving
// the spheres between steps is left out. "allocs" counts heap allocations inside the step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"

namespace {

std::atomic<bool> g_Counting{false};
std::atomic<long> g_Allocations{0};

} // namespace

// Kept out of line: inlined into std containers, g++ takes malloc/free here for a mismatch.
__attribute__((noinline)) void* operator new(std::size_t size) {
    if (g_Counting.load(std::memory_order_relaxed)) g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

class Hits : public Behaviour {
public:
    long count = 0;
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnTriggerStay(Collider&) override { ++count; }
    void OnTriggerExit(Collider&) override { ++count; }
};

constexpr float kRoadWidth = 20.0f;
constexpr float kAreaPerCollider = 4.0f; // square units of road per collider
constexpr float kStep = 0.02f;

struct Bullet {
    Transform* transform;
    Vector3 velocity;
};

void StepCost(benchmark::State& state) {
    const int spheres = static_cast<int>(state.range(0));
    const int boxes = static_cast<int>(state.range(1));
    const bool road = state.range(2) != 0;
    FrameLoop::Reset();
    const float length = static_cast<float>(spheres + boxes) * kAreaPerCollider / kRoadWidth;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-kRoadWidth / 2, kRoadWidth / 2), z(0, length), y(0.5f, 1.5f),
        speed(5.0f, 20.0f);

    if (road) {
        SceneObject& o = SceneObject::Create("road");
        o.transform().SetPosition({0, -0.5f, length / 2});
        o.AddComponent<BoxCollider>().size = {kRoadWidth + 2, 1, length + 2};
    }
    for (int i = 0; i < boxes; ++i) {
        SceneObject& o = SceneObject::Create("drum");
        o.transform().SetPosition({x(rng), 0.5f, z(rng)});
        o.AddComponent<BoxCollider>();
    }
    std::vector<Bullet> bullets;
    long events = 0;
    std::vector<Hits*> hits;
    for (int i = 0; i < spheres; ++i) {
        SceneObject& o = SceneObject::Create("bullet");
        o.transform().SetPosition({x(rng), y(rng), z(rng)});
        auto& c = o.AddComponent<SphereCollider>();
        c.radius = 0.25f;
        c.isTrigger = true;
        hits.push_back(&o.AddComponent<Hits>());
        bullets.push_back({&o.transform(), Vector3{0, 0, speed(rng)}});
    }
    auto move = [&] {
        for (Bullet& b : bullets) {
            Vector3 p = b.transform->localPosition() + b.velocity * kStep;
            if (p.z > length) p.z -= length;
            b.transform->SetLocalPosition(p);
        }
    };
    for (int i = 0; i < 5; ++i) { // reach steady state: buffers at size
        move();
        PhysicsWorld::Simulate(kStep);
    }

    long steps = 0, contacts = 0, allocations = 0;
    double seconds = 0;
    for (auto _ : state) {
        move();
        g_Allocations = 0;
        g_Counting = true;
        const auto start = std::chrono::steady_clock::now();
        PhysicsWorld::Simulate(kStep);
        const auto end = std::chrono::steady_clock::now();
        g_Counting = false;
        allocations += g_Allocations;
        const double elapsed = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        contacts += PhysicsWorld::lastStep().contacts;
        events += PhysicsWorld::lastStep().events;
        ++steps;
    }
    const double n = static_cast<double>(steps);
    state.counters["colliders"] = spheres + boxes + (road ? 1 : 0);
    state.counters["contacts"] = static_cast<double>(contacts) / n;
    state.counters["events"] = static_cast<double>(events) / n;
    state.counters["allocs"] = static_cast<double>(allocations) / n;
    state.counters["ns_per_collider"] = seconds * 1e9 / n / (spheres + boxes + (road ? 1 : 0));
    FrameLoop::Reset();
}

} // namespace

BENCHMARK(StepCost)
    ->ArgNames({"spheres", "boxes", "road"})
    ->Args({100, 100, 0})
    ->Args({1000, 1000, 0})
    ->Args({10000, 10000, 0})
    ->Args({100, 10000, 0})
    ->Args({10000, 100, 0})
    ->Args({1000, 10000, 0})
    ->Args({10000, 1000, 0})
    ->Args({100, 100, 1})
    ->Args({1000, 1000, 1})
    ->Args({10000, 10000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
