// What the length of a course costs a frame: the stress squad (ten tanks of the fastest kind,
// three ways, minimum interval) drives the same minute through rows of drums at the same
// spacing on a course of 100 drums and on one of 1000. The squad meets the same drums in
// both, so a frame should cost the same. Prints microseconds a frame; bench/drum-scaling
// gives the ratio in instructions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/perf/StressStage.h"

namespace {

constexpr int kFrames = 3600;

perf::StressCourse Course(int drums) {
    perf::StressCourse course;
    course.drums = drums;
    course.drumRowSpacing = 1.45f;
    // Past the last row of the longer course, so both have the same road.
    course.goalTiming = 500.0f;
    return course;
}

// Kept apart so that callgrind counts each course's frames on its own.
[[gnu::noinline]] void FramesOf100(perf::StressStage& stage) {
    stage.Step(kFrames);
}
[[gnu::noinline]] void FramesOf1000(perf::StressStage& stage) {
    stage.Step(kFrames / 2);
    stage.Step(kFrames - kFrames / 2);
}

void BM_DrumCourse(benchmark::State& state) {
    namespace fs = std::filesystem;
    const int drums = static_cast<int>(state.range(0));
    const fs::path dir = fs::temp_directory_path() / ("convoy-drums-" + std::to_string(::getpid()));
    double wall = 0;
    bool running = true;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        {
            perf::StressStage stage(CONVOY_SOURCE_DIR, dir, Course(drums));
            if (!stage.Begin()) {
                state.SkipWithError("the run never began");
                break;
            }
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            if (drums == 1000)
                FramesOf1000(stage);
            else
                FramesOf100(stage);
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
            running = running && perf::StressStage::State() == convoy::GameManager::GameState::GameWait;
        }
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["us_per_frame"] = wall * 1e6 / (kFrames * static_cast<double>(state.iterations()));
    state.counters["still_running"] = running ? 1 : 0;
}

BENCHMARK(BM_DrumCourse)->Arg(100)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

} // namespace
