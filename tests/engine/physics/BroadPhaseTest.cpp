#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>

#include "engine/physics/BroadPhase.h"

using namespace engine;

namespace {

using PairSet = std::set<std::pair<int, int>>;

bool Overlap(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
           a.min.z <= b.max.z && a.max.z >= b.min.z;
}

PairSet BruteForce(const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& kinds) {
    PairSet out;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        for (int j = i + 1; j < static_cast<int>(boxes.size()); ++j) {
            if (kinds[i] == BroadPhase::Skip || kinds[j] == BroadPhase::Skip) continue;
            if (kinds[i] == BroadPhase::Static && kinds[j] == BroadPhase::Static) continue;
            if (Overlap(boxes[i], boxes[j])) out.insert({i, j});
        }
    return out;
}

// Reported pairs, failing on duplicates or misordered pairs.
PairSet Found(BroadPhase& broad, const std::vector<Aabb>& boxes, const std::vector<std::uint8_t>& kinds) {
    std::vector<ProxyPair> pairs;
    broad.FindPairs(boxes, kinds, pairs);
    PairSet out;
    for (const ProxyPair& p : pairs) {
        EXPECT_LT(p.a, p.b);
        EXPECT_TRUE(out.insert({p.a, p.b}).second) << "pair " << p.a << "," << p.b << " reported twice";
    }
    return out;
}

TEST(PhysicsBroadPhase, MatchesBruteForceOverMixedSizes) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-40.0f, 40.0f), logSize(std::log(0.02f), std::log(30.0f));
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<Aabb> boxes;
    std::vector<std::uint8_t> kinds;
    for (int i = 0; i < 1500; ++i) {
        const Vector3 c{pos(rng), pos(rng) * 0.1f, pos(rng)};
        const Vector3 half{std::exp(logSize(rng)) * 0.5f, std::exp(logSize(rng)) * 0.5f,
                           std::exp(logSize(rng)) * 0.5f};
        boxes.push_back({c - half, c + half});
        const int k = kind(rng);
        kinds.push_back(k == 0 ? BroadPhase::Skip : k < 5 ? BroadPhase::Static : BroadPhase::Moving);
    }
    // A long road, something too large for any grid level, and boxes that only touch.
    boxes.push_back({{-5, -1, -1000}, {5, 0, 1000}});
    kinds.push_back(BroadPhase::Static);
    boxes.push_back({{-1e8f, -50, -1e8f}, {1e8f, -49, 1e8f}});
    kinds.push_back(BroadPhase::Moving);
    boxes.push_back({{100, 0, 0}, {101, 1, 1}});
    kinds.push_back(BroadPhase::Moving);
    boxes.push_back({{101, 1, 1}, {102, 2, 2}});
    kinds.push_back(BroadPhase::Moving);

    BroadPhase broad;
    const PairSet expected = BruteForce(boxes, kinds);
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_EQ(Found(broad, boxes, kinds), expected);
    EXPECT_TRUE(expected.count({static_cast<int>(boxes.size()) - 2, static_cast<int>(boxes.size()) - 1}));

    // The same object again after the world moved: stale buffers must not leak through.
    for (Aabb& b : boxes) {
        const Vector3 d{pos(rng) * 0.05f, 0, pos(rng) * 0.05f};
        b.min += d;
        b.max += d;
    }
    boxes.resize(900);
    kinds.resize(900);
    EXPECT_EQ(Found(broad, boxes, kinds), BruteForce(boxes, kinds));

    // Everything respawned elsewhere (too much for the kept order), then the crowd turned to
    // spread along x instead of z (the sweep changes axis).
    std::shuffle(boxes.begin(), boxes.end(), rng);
    EXPECT_EQ(Found(broad, boxes, kinds), BruteForce(boxes, kinds));
    for (Aabb& b : boxes) {
        std::swap(b.min.x, b.min.z);
        std::swap(b.max.x, b.max.z);
        b.min.x *= 4;
        b.max.x *= 4;
    }
    EXPECT_EQ(Found(broad, boxes, kinds), BruteForce(boxes, kinds));
}

TEST(PhysicsBroadPhase, EmptyAndDegenerateBoxes) {
    BroadPhase broad;
    std::vector<ProxyPair> pairs{{0, 1}};
    broad.FindPairs({}, {}, pairs);
    EXPECT_TRUE(pairs.empty());
    // Zero-size boxes at the same point still meet.
    const std::vector<Aabb> points{{{1, 1, 1}, {1, 1, 1}}, {{1, 1, 1}, {1, 1, 1}}};
    EXPECT_EQ(Found(broad, points, {BroadPhase::Moving, BroadPhase::Static}), (PairSet{{0, 1}}));
}

// Step after step as a pool uses it: most boxes drift, some numbers are handed to a new
// thing elsewhere (fresh), and the count grows and shrinks; every step must match. A second
// broad phase is told only about the boxes that changed and must give the very same pairs in
// the very same order.
TEST(PhysicsBroadPhase, KeptOrderWithFreshBoxesMatchesBruteForceEveryStep) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> pos(-20.0f, 20.0f), drift(-0.3f, 0.3f), size(0.1f, 3.0f);
    std::uniform_int_distribution<int> pick(0, 19);
    auto spawn = [&] {
        const Vector3 c{pos(rng), 0, pos(rng)};
        const Vector3 half{size(rng), size(rng), size(rng)};
        return Aabb{c - half, c + half};
    };
    std::vector<Aabb> boxes;
    std::vector<std::uint8_t> kinds;
    for (int i = 0; i < 300; ++i) {
        boxes.push_back(spawn());
        kinds.push_back(i % 3 == 0 ? BroadPhase::Static : BroadPhase::Moving);
    }
    BroadPhase broad, told;
    std::vector<ProxyPair> pairs, toldPairs;
    for (int step = 0; step < 200; ++step) {
        std::vector<bool> fresh(boxes.size(), step == 0);
        std::vector<bool> changed(boxes.size(), step == 0);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (kinds[i] == BroadPhase::Static) continue;
            changed[i] = true;
            if (pick(rng) == 0) {
                boxes[i] = spawn();
                fresh[i] = true;
            } else {
                const Vector3 d{drift(rng), 0, drift(rng)};
                boxes[i].min += d;
                boxes[i].max += d;
            }
        }
        if (step % 25 == 10) { // a few leave; the last ones take their numbers
            boxes.resize(boxes.size() - 7);
            kinds.resize(kinds.size() - 7);
            fresh.resize(boxes.size());
            changed.resize(boxes.size());
            for (int k = 0; k < 5; ++k)
                fresh[static_cast<std::size_t>(pick(rng) * 10 + 1)] = true;
        } else if (step % 25 == 20) {
            for (int k = 0; k < 7; ++k) {
                boxes.push_back(spawn());
                kinds.push_back(BroadPhase::Moving);
                fresh.push_back(true);
                changed.push_back(true);
            }
        }
        broad.Begin(boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            broad.Set(static_cast<std::int32_t>(i), boxes[i], static_cast<BroadPhase::Kind>(kinds[i]),
                      fresh[i]);
        broad.Sweep(pairs);
        told.Begin(boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (changed[i] || fresh[i])
                told.Set(static_cast<std::int32_t>(i), boxes[i], static_cast<BroadPhase::Kind>(kinds[i]),
                         fresh[i]);
        told.Sweep(toldPairs);
        ASSERT_TRUE(
            std::equal(pairs.begin(), pairs.end(), toldPairs.begin(), toldPairs.end(),
                       [](const ProxyPair& x, const ProxyPair& y) { return x.a == y.a && x.b == y.b; }))
            << "step " << step << ": told only of changes, the broad phase found other pairs";
        PairSet found;
        for (const ProxyPair& p : pairs)
            found.insert({p.a, p.b});
        ASSERT_EQ(found.size(), pairs.size()) << "step " << step << ": a pair reported twice";
        ASSERT_EQ(found, BruteForce(boxes, kinds)) << "step " << step;
    }
}

// A road: a moving crowd at the near end drives up through standing boxes, some touching each
// other. The sweep may stop short of the far boxes nothing reaches; what it finds must be what a
// broad phase told of every box every step finds, pair for pair in order, also when a far box
// moves, leaves or changes layer and when the layer table changes.
TEST(PhysicsBroadPhase, LeavingOutTheFarQuietBoxesKeepsEveryPairInOrder) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> across(-4.0f, 4.0f), size(0.2f, 0.8f), jitter(-0.2f, 0.2f);
    std::uniform_int_distribution<int> pick(0, 99), layerOf(0, 3);
    std::vector<Aabb> boxes;
    std::vector<std::uint8_t> kinds, layers;
    auto box = [&](float x, float z) {
        const Vector3 half{size(rng), size(rng), size(rng)};
        return Aabb{Vector3{x, 0, z} - half, Vector3{x, 0, z} + half};
    };
    for (int i = 0; i < 400; ++i) { // standing: every other row of the first hundred a touching pair
        const float z = 5.0f + 2.0f * static_cast<float>(i);
        const float x = across(rng);
        boxes.push_back(box(x, z));
        kinds.push_back(i % 5 == 0 ? BroadPhase::Static : BroadPhase::Moving);
        layers.push_back(static_cast<std::uint8_t>(layerOf(rng)));
        if (i < 100 && i % 2 == 0) {
            boxes.push_back(box(x + 0.3f, z));
            kinds.push_back(BroadPhase::Moving);
            layers.push_back(static_cast<std::uint8_t>(layerOf(rng)));
        }
    }
    const std::size_t crowdFrom = boxes.size();
    for (int i = 0; i < 30; ++i) {
        boxes.push_back(box(across(rng), jitter(rng) * 20.0f));
        kinds.push_back(BroadPhase::Moving);
        layers.push_back(static_cast<std::uint8_t>(layerOf(rng)));
    }
    std::uint32_t table[32];
    std::fill(std::begin(table), std::end(table), ~0u);
    table[1] &= ~(1u << 2);
    table[2] &= ~(1u << 1);
    BroadPhase every, told;
    std::vector<ProxyPair> all, found;
    std::size_t leftOut = 0;
    for (int step = 0; step < 300; ++step) {
        std::vector<bool> changed(boxes.size(), step == 0);
        for (std::size_t i = crowdFrom; i < boxes.size(); ++i) { // the crowd drives on
            const Vector3 d{jitter(rng), 0, 0.4f + jitter(rng)};
            boxes[i].min += d;
            boxes[i].max += d;
            changed[i] = true;
        }
        if (pick(rng) < 10) { // now and then a far box moves or takes another layer
            const auto i = static_cast<std::size_t>(pick(rng)) * crowdFrom / 100;
            if (pick(rng) < 50) {
                boxes[i].min.z += 3.0f;
                boxes[i].max.z += 3.0f;
            } else {
                layers[i] = static_cast<std::uint8_t>(layerOf(rng));
            }
            changed[i] = true;
        }
        if (step % 50 == 25) { // one leaves; the last takes its number
            const std::size_t gone = crowdFrom / 2;
            boxes[gone] = boxes.back();
            kinds[gone] = kinds.back();
            layers[gone] = layers.back();
            boxes.pop_back();
            kinds.pop_back();
            layers.pop_back();
            changed.pop_back();
            changed[gone] = true;
        }
        if (step == 150) table[3] &= ~(1u << 3);
        const bool layered = step >= 100;
        every.Begin(boxes.size());
        told.Begin(boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const auto b = static_cast<std::int32_t>(i);
            const auto kind = static_cast<BroadPhase::Kind>(kinds[i]);
            const bool fresh = step == 0 || (step % 50 == 25 && i == crowdFrom / 2);
            every.Set(b, boxes[i], kind, fresh, layers[i]);
            if (changed[i]) told.Set(b, boxes[i], kind, fresh, layers[i]);
        }
        every.Sweep(all, layered ? table : nullptr);
        told.Sweep(found, layered ? table : nullptr);
        ASSERT_TRUE(
            std::equal(all.begin(), all.end(), found.begin(), found.end(),
                       [](const ProxyPair& x, const ProxyPair& y) { return x.a == y.a && x.b == y.b; }))
            << "step " << step << ": leaving out far boxes changed the pairs or their order";
        EXPECT_EQ(every.swept(), boxes.size()) << "step " << step; // told of every box, it sweeps all
        leftOut += boxes.size() - told.swept();
    }
    // Many steps leave out much of the road ahead.
    EXPECT_GT(leftOut, 300u * 50u);
}

// Layers that never meet are left out inside the sweep; what is kept must be exactly the pairs
// the unfiltered sweep gives, in its order, with the rejected ones taken out. Boxes change
// layer between steps while standing still, and the table itself changes.
TEST(PhysicsBroadPhase, LayerTableDropsPairsButKeepsTheOrder) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-15.0f, 15.0f), drift(-0.2f, 0.2f), size(0.1f, 2.5f);
    std::uniform_int_distribution<int> layerOf(0, 4), pick(0, 9);
    std::vector<Aabb> boxes;
    std::vector<std::uint8_t> kinds, layers;
    for (int i = 0; i < 250; ++i) {
        const Vector3 c{pos(rng) * 0.3f, 0, pos(rng)}; // a narrow band, as bullets fly
        const Vector3 half{size(rng), size(rng), size(rng)};
        boxes.push_back({c - half, c + half});
        kinds.push_back(i % 4 == 0 ? BroadPhase::Static : BroadPhase::Moving);
        layers.push_back(static_cast<std::uint8_t>(layerOf(rng)));
    }
    std::uint32_t table[32];
    std::fill(std::begin(table), std::end(table), ~0u);
    auto ignore = [&](int a, int b, bool on) {
        if (on) {
            table[a] &= ~(1u << b);
            table[b] &= ~(1u << a);
        } else {
            table[a] |= 1u << b;
            table[b] |= 1u << a;
        }
    };
    ignore(1, 1, true);
    ignore(1, 2, true);
    ignore(3, 0, true);
    BroadPhase filtered, plain;
    std::vector<ProxyPair> kept, all;
    for (int step = 0; step < 60; ++step) {
        if (step == 30) ignore(1, 2, false);
        if (step == 40) ignore(4, 4, true);
        filtered.Begin(boxes.size());
        plain.Begin(boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const bool moves = kinds[i] == BroadPhase::Moving;
            const bool relayer = pick(rng) == 0;
            if (moves) {
                const Vector3 d{drift(rng), 0, drift(rng)};
                boxes[i].min += d;
                boxes[i].max += d;
            }
            if (relayer) layers[i] = static_cast<std::uint8_t>(layerOf(rng));
            const auto box = static_cast<std::int32_t>(i);
            const auto kind = static_cast<BroadPhase::Kind>(kinds[i]);
            // Told only of what changed, as the world tells it.
            if (step == 0 || moves || relayer) filtered.Set(box, boxes[i], kind, step == 0, layers[i]);
            plain.Set(box, boxes[i], kind, step == 0);
        }
        filtered.Sweep(kept, table);
        plain.Sweep(all);
        std::vector<std::pair<int, int>> expected, found;
        for (const ProxyPair& p : all)
            if (table[layers[static_cast<std::size_t>(p.a)]] & (1u << layers[static_cast<std::size_t>(p.b)]))
                expected.push_back({p.a, p.b});
        for (const ProxyPair& p : kept)
            found.push_back({p.a, p.b});
        ASSERT_EQ(found, expected) << "step " << step;
        PairSet brute;
        for (const auto& [a, b] : BruteForce(boxes, kinds))
            if (table[layers[static_cast<std::size_t>(a)]] & (1u << layers[static_cast<std::size_t>(b)]))
                brute.insert({a, b});
        ASSERT_EQ(PairSet(found.begin(), found.end()), brute) << "step " << step;
        ASSERT_FALSE(found.empty());
        ASSERT_LT(found.size(), all.size());
    }
}

} // namespace
