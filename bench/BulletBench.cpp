// What one bullet in flight costs a frame: ten tanks of the fastest kind fire three ways at the
// minimum interval down an open road (gates, no drums), then the same road with the generator
// handing out nothing. The frames' cost over the bullets in flight is the cost of a bullet-frame.
// Prints nanoseconds per bullet-frame; for instructions run it under callgrind and compare the
// inclusive counts of FiringFrames and QuietFrames (bench/bullet-cost does both).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/character/BulletGenerator.h"
#include "tests/perf/StressStage.h"

namespace {

constexpr int kWarmFrames = 700; // every gate taken: ten tanks, three ways, fastest interval
constexpr int kFrames = 1800;

perf::StressCourse OpenRoad() {
    perf::StressCourse course;
    course.drums = 0;
    course.goalTiming = 200.0f;
    return course;
}

long long InFlight() {
    convoy::BulletGenerator* generator = convoy::BulletGenerator::Instance();
    long long n = 0;
    for (int type = 0; type <= static_cast<int>(convoy::BulletGenerator::BulletType::PurpleEnergy); ++type)
        if (const auto* pool = generator->FindPool(static_cast<convoy::BulletGenerator::BulletType>(type)))
            n += pool->CountActive();
    return n;
}

// Kept apart so that callgrind counts each on its own.
[[gnu::noinline]] long long FiringFrames(perf::StressStage& stage) {
    long long bulletFrames = 0;
    for (int i = 0; i < kFrames; ++i) {
        stage.Step();
        bulletFrames += InFlight();
    }
    return bulletFrames;
}

[[gnu::noinline]] long long QuietFrames(perf::StressStage& stage) {
    convoy::BulletGenerator::Instance()->UsagePermission = false;
    long long bulletFrames = 0;
    for (int i = 0; i < kFrames; ++i) {
        stage.Step();
        bulletFrames += InFlight();
    }
    return bulletFrames;
}

void BM_BulletFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("convoy-bullets-" + std::to_string(::getpid()));
    double firing = 0, quiet = 0;
    long long firingBullets = 0, quietBullets = 0;
    for (auto _ : state) {
        fs::remove_all(dir);
        {
            perf::StressStage stage(CONVOY_SOURCE_DIR, dir, OpenRoad());
            if (!stage.Begin()) {
                state.SkipWithError("the run never began");
                break;
            }
            stage.Step(kWarmFrames);
            auto t0 = std::chrono::steady_clock::now();
            firingBullets += FiringFrames(stage);
            auto t1 = std::chrono::steady_clock::now();
            // The last ones land.
            convoy::BulletGenerator::Instance()->UsagePermission = false;
            stage.Step(120);
            auto t2 = std::chrono::steady_clock::now();
            quietBullets += QuietFrames(stage);
            auto t3 = std::chrono::steady_clock::now();
            firing += std::chrono::duration<double>(t1 - t0).count();
            quiet += std::chrono::duration<double>(t3 - t2).count();
        }
        fs::remove_all(dir);
    }
    const double bullets = static_cast<double>(firingBullets - quietBullets);
    state.counters["bullets_in_flight"] = bullets / (kFrames * static_cast<double>(state.iterations()));
    state.counters["ns_per_bullet_frame"] = bullets > 0 ? (firing - quiet) * 1e9 / bullets : 0;
}

BENCHMARK(BM_BulletFrame)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

} // namespace
