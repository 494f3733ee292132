// Cost of reading a player file or table as it grows: one object of N members (settings with
// keys nobody reads), and a table of N rows. A linear parse shows a flat time per member; the
// insertion-ordered library parser it replaced is timed beside it for the same text.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/io/Json.h"

namespace {

std::string WideObject(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i)
        text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
    return text + "}";
}

std::string Table(int rows) {
    std::string text = R"({"Elements":[)";
    for (int i = 0; i < rows; ++i)
        text += std::string(i ? "," : "") + R"({"StageId":)" + std::to_string(i % 40 + 1) +
                R"(,"ObjectType":6,"Timing":)" + std::to_string(i) + R"(,"PosX":0.5,"Value1":1,"Value2":20})";
    return text + "]}";
}

void ParseWideObject(benchmark::State& state) {
    const std::string text = WideObject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::JsonValue doc;
        benchmark::DoNotOptimize(engine::Json::Parse(text, doc));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void LibraryParseWideObject(benchmark::State& state) {
    const std::string text = WideObject(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::JsonValue::parse(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ParseTable(benchmark::State& state) {
    const std::string text = Table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::JsonValue doc;
        benchmark::DoNotOptimize(engine::Json::Parse(text, doc));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(ParseWideObject)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryParseWideObject)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseTable)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Unit(benchmark::kMillisecond);
