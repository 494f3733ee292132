// A process that plays and then exits without tearing the world down first: static
// destruction then frees every scene object, and must not crash doing so.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestWorld.h"
#include "tests/perf/StressStage.h"

namespace {

TEST(StaticTeardownTest, ExitingMidRunWithoutAResetEndsCleanly) {
    testing_support::TempDir dir;
    EXPECT_EXIT(
        {
            // Not a StressStage object: its destructor would reset the world, which is
            // exactly what this exit leaves out.
            auto* stage = new perf::StressStage(CONVOY_SOURCE_DIR, dir.path(), perf::StressCourse{});
            if (!stage->Begin()) std::exit(3);
            stage->Step(240);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
