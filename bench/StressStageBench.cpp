// The stress stage: ten tanks of the fastest kind firing three ways at the minimum interval
// through twenty gates and a hundred drums, 3600 frames of 1/60 s on the headless loop.
// Prints how many seconds of play are simulated per second of wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/character/BulletGenerator.h"
#include "tests/perf/StressStage.h"

namespace {

constexpr int kFrames = 3600;

perf::StressCourse BenchCourse() {
    perf::StressCourse course;
    // A minute of driving: the drum rows spread over it, the goal beyond it.
    course.drumRowSpacing = 1.45f;
    course.goalTiming = 75.0f;
    return course;
}

void BM_StressStage(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("convoy-bench-" + std::to_string(::getpid()));
    double simulated = 0, wall = 0;
    int tanks = 0, bullets = 0;
    bool running = true;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        {
            perf::StressStage stage(CONVOY_SOURCE_DIR, dir, BenchCourse());
            if (!stage.Begin()) {
                state.SkipWithError("the run never began");
                break;
            }
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            stage.Step(kFrames);
            const auto end = std::chrono::steady_clock::now();
            state.PauseTiming();
            wall += std::chrono::duration<double>(end - start).count();
            simulated += kFrames * perf::StressStage::kFrameDt;
            convoy::NeoPlayer* squad = perf::StressStage::Squad();
            tanks = squad ? squad->TankCount() : 0;
            convoy::BulletGenerator::Pool* pool = convoy::BulletGenerator::Instance()->GetPool(
                convoy::BulletGenerator::BulletType::PurpleEnergy);
            bullets = pool ? pool->CountAll() : 0;
            running = perf::StressStage::State() == convoy::GameManager::GameState::GameWait;
        }
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    // What the run was at its end: the load holds only if the squad is still whole and running.
    state.counters["tanks_at_end"] = tanks;
    state.counters["bullets_pooled"] = bullets;
    state.counters["still_running"] = running ? 1 : 0;
}

BENCHMARK(BM_StressStage)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

} // namespace
