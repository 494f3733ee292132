// Counts heap allocations while the stress stage plays. This binary replaces the global
// operator new and delete, which is why it is kept apart from the main test binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "game/character/BulletGenerator.h"
#include "game/data/CharacterDataTable.h"
#include "game/effect/EffectManager.h"
#include "support/TestWorld.h"
#include "tests/perf/StressStage.h"

namespace {

// Where the counted allocations came from, kept as raw return addresses: turning them into
// names allocates, so that waits until counting has stopped.
constexpr int kTracedAllocations = 4096;
constexpr int kTraceDepth = 24;
constexpr int kSiteDepth = 12;
struct Trace {
    void* frames[kTraceDepth];
    int depth;
};
Trace g_Traces[kTracedAllocations];
std::atomic<bool> g_Counting{false};
std::atomic<long long> g_Count{0};
thread_local bool t_Tracing = false;

void* Allocate(std::size_t size, std::size_t alignment) {
    if (g_Counting.load(std::memory_order_relaxed) && !t_Tracing) {
        const long long n = g_Count.fetch_add(1, std::memory_order_relaxed);
        if (n < kTracedAllocations) {
            t_Tracing = true;
            g_Traces[n].depth = backtrace(g_Traces[n].frames, kTraceDepth);
            t_Tracing = false;
        }
    }
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    return p;
}

std::string Demangle(const char* symbol) {
    // backtrace_symbols gives "binary(mangled+offset) [address]".
    std::string s(symbol);
    const auto open = s.find('('), plus = s.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return s;
    const std::string mangled = s.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : mangled;
}

// The distinct call paths among the traced allocations, most frequent first.
std::string DescribeTraces(long long count) {
    const int traced = static_cast<int>(std::min<long long>(count, kTracedAllocations));
    std::map<std::vector<void*>, int> sites;
    for (int i = 0; i < traced; ++i) {
        // Frames 0 and 1 are Allocate and operator new.
        const Trace& t = g_Traces[i];
        // Grouped by the innermost frames, so that one site reached from many callers counts once.
        const int begin = std::min(2, t.depth), end = std::min(t.depth, begin + kSiteDepth);
        sites[std::vector<void*>(t.frames + begin, t.frames + end)]++;
    }
    std::vector<std::pair<int, const std::vector<void*>*>> order;
    for (const auto& [frames, n] : sites)
        order.emplace_back(n, &frames);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string out =
        std::to_string(sites.size()) + " call paths among the first " + std::to_string(traced) + "\n";
    constexpr std::size_t kShown = 10;
    for (std::size_t k = 0; k < order.size() && k < kShown; ++k) {
        const std::vector<void*>& frames = *order[k].second;
        out += std::to_string(order[k].first) + " times:\n";
        std::unique_ptr<char*, void (*)(void*)> symbols(
            backtrace_symbols(frames.data(), static_cast<int>(frames.size())), std::free);
        for (std::size_t f = 0; symbols && f < frames.size(); ++f)
            out += "    " + Demangle(symbols.get()[f]) + "\n";
    }
    return out;
}

// Counts what the calls in between allocate.
class AllocationWindow {
public:
    AllocationWindow() {
        g_Count = 0;
        g_Counting = true;
    }
    ~AllocationWindow() { Stop(); }
    long long Stop() {
        g_Counting = false;
        return g_Count.load();
    }
};

} // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = Allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return ::operator new(size, a);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
// Every allocation above comes from malloc, so free is the matching release; g++ cannot see
// through the replaced operators and warns otherwise.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

TEST(AllocationTest, TheCounterSeesAllocationsInsideItsWindowOnly) {
    auto before = std::make_unique<int>(1);
    AllocationWindow window;
    auto inside = std::make_unique<std::string>(100, 'x');
    const long long counted = window.Stop();
    auto after = std::make_unique<int>(2);
    EXPECT_EQ(counted, 2); // the string object and its buffer
}

// Ten tanks of the fastest kind firing three ways at the minimum interval, breaking money
// drums and collecting what they carry: after a warm-up that fills the pools, frames
// allocate nothing.
TEST(AllocationTest, SteadyPlayOfTheStressStageAllocatesNothingPerFrame) {
    {
        // backtrace loads its unwinder on first use; do that outside the window.
        void* frames[2];
        backtrace(frames, 2);
    }
    testing_support::TempDir dir;
    perf::StressCourse course;
    perf::StressStage stage(CONVOY_SOURCE_DIR, dir.path(), course);
    ASSERT_TRUE(stage.Begin());
    convoy::NeoPlayer* squad = perf::StressStage::Squad();
    ASSERT_NE(squad, nullptr);

    const convoy::CharacterDataTable::Data* kind = nullptr;
    ASSERT_TRUE(convoy::CharacterDataTable::Instance()->TryGetDataListFromStageId(5, kind));
    const float minimumInterval = kind->MinFireRate;
    auto atFullStrength = [&] {
        if (squad->TankCount() != 10) return false;
        for (const auto& ref : squad->m_TankUnitList) {
            const convoy::TankUnit* unit = ref.Get();
            if (!unit || unit->GetDirectionDataIndex() != 1 || unit->GetFireRate() != minimumInterval)
                return false;
        }
        return true;
    };
    for (int i = 0; i < 1200 && !atFullStrength(); ++i)
        stage.Step();
    ASSERT_TRUE(atFullStrength());

    convoy::BulletGenerator::Pool* pool =
        convoy::BulletGenerator::Instance()->GetPool(convoy::BulletGenerator::BulletType::PurpleEnergy);
    ASSERT_NE(pool, nullptr);
    // Warm-up: drums break and the pools grow to the size this load needs; it ends once no
    // pool has grown for five seconds.
    auto pooled = [&] {
        int n = pool->CountAll();
        if (convoy::Effect::EffectManager* effects = convoy::Effect::EffectManager::Instance())
            for (int type = 0; type <= static_cast<int>(convoy::Effect::EffectType::DrumBreak); ++type)
                if (auto* p = effects->GetPool(static_cast<convoy::Effect::EffectType>(type)))
                    n += p->CountAll();
        return n;
    };
    int quiet = 0;
    for (int frame = 0, last = pooled(); frame < 1200 && quiet < 300; ++frame) {
        stage.Step();
        const int now = pooled();
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
    ASSERT_EQ(quiet, 300) << "the pools never settled";
    const int drumsBefore = static_cast<int>(squad->Money());

    AllocationWindow window;
    stage.Step(600);
    const long long count = window.Stop();

    EXPECT_EQ(count, 0) << DescribeTraces(count);
    // The window was the load it is meant to be: still ten tanks in the run, bullets in
    // flight, and drums broken for their money along the way.
    EXPECT_EQ(perf::StressStage::State(), convoy::GameManager::GameState::GameWait);
    EXPECT_TRUE(atFullStrength());
    EXPECT_GT(pool->CountActive(), 100);
    EXPECT_GT(squad->Money(), drumsBefore);
}

} // namespace
