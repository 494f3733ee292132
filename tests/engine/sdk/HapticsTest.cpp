/*
 * Checks that the haptics log keeps only its newest kRecorded requests, oldest first, by
 * overfilling it.
 */
#include <gtest/gtest.h>

#include "engine/sdk/Haptics.h"

using engine::Haptics;

TEST(HapticsTest, TheRecordKeepsTheLatestRequestsInOrderAndStaysBounded) {
    Haptics::Reset();
    Haptics::SetEnabled(true);
    // Ten requests too many push out values 0 to 9, so the oldest one left is 10 / total.
    const int total = static_cast<int>(Haptics::kRecorded) + 10;
    for (int i = 0; i < total; ++i)
        Haptics::Vibrate(static_cast<float>(i) / static_cast<float>(total));
    const auto& requests = Haptics::Requests();
    ASSERT_EQ(requests.size(), Haptics::kRecorded);
    EXPECT_FLOAT_EQ(requests.front(), 10.0f / static_cast<float>(total));
    EXPECT_FLOAT_EQ(requests.back(), static_cast<float>(total - 1) / static_cast<float>(total));
    Haptics::Reset();
}
