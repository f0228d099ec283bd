/*
 * Checks that Haptics records requests in call order, filling in the default amplitude and no
 * cancelling where the caller gave none, and that a reset empties the shared record.
 */
#include <gtest/gtest.h>

#include "Platform/Services/Haptics.h"

using Platform::Haptics;

TEST(HapticsTest, EveryRequestIsRecordedInOrder) {
    Haptics::ResetForTests();
    Haptics::Vibrate(50);
    Haptics::Vibrate(500, 1, true);
    Haptics::VibratePredefined(Haptics::PredefinedEffect::Click);

    const auto& r = Haptics::Recorded();
    // Stops the test on a wrong count, since the indexing below would run past the end.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, Haptics::Vibration::Kind::Timed);
    EXPECT_EQ(r[0].milliseconds, 50);
    EXPECT_EQ(r[0].amplitude, Haptics::DefaultAmplitude);
    EXPECT_FALSE(r[0].cancelFirst);
    EXPECT_EQ(r[1].milliseconds, 500);
    EXPECT_EQ(r[1].amplitude, 1);
    EXPECT_TRUE(r[1].cancelFirst);
    EXPECT_EQ(r[2].kind, Haptics::Vibration::Kind::Predefined);
    EXPECT_EQ(r[2].effect, Haptics::PredefinedEffect::Click);
    EXPECT_FALSE(r[2].cancelFirst);

    Haptics::ResetForTests();
    EXPECT_TRUE(Haptics::Recorded().empty());
}
