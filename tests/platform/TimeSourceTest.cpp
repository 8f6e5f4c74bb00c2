/*
 * Checks timers on a clock that stands still until advance is called, so due times are exact and
 * no test really waits.
 */
#include "platform/ManualTimeSource.h"

#include <gtest/gtest.h>

using namespace vimek;

TEST(ManualTimeSource, RunsTimersInDueOrderAndCancelsOnDestruction)
{
    ManualTimeSource time;
    std::vector<int> order;
    // The later timer is registered first, so the order of firing can't come from the order of
    // registration.
    auto b = time.after(2, [&] { order.push_back(2); });
    auto a = time.after(1, [&] { order.push_back(1); });
    {
        // The handle owns the timer: leaving this block destroys it, and 99 must not appear.
        auto dropped = time.after(0.5, [&] { order.push_back(99); });
    }
    time.advance(1.5);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_FALSE(a.pending());
    EXPECT_TRUE(b.pending());
    time.advance(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(ManualTimeSource, RepeatingTimerFiresEachPeriodAndSeesItsOwnTime)
{
    ManualTimeSource time(Date{0});
    std::vector<double> seen;
    auto t = time.every(60, [&] { seen.push_back(time.now().seconds); });
    time.advance(185);
    EXPECT_EQ(seen, (std::vector<double>{60, 120, 180}));
    t.cancel();
    time.advance(100);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(ManualTimeSource, ReplacingATimerCancelsTheOldOne)
{
    ManualTimeSource time;
    int fired = 0;
    Timer slot = time.after(0.8, [&] { fired += 1; });
    time.advance(0.5);
    // The first timer was due at 0.8 and is replaced at 0.5. The new one is due at 1.3, so nothing
    // has fired at 1.0 and only the 10 is added by 1.5.
    slot = time.after(0.8, [&] { fired += 10; });
    time.advance(0.5);
    EXPECT_EQ(fired, 0);
    time.advance(0.5);
    EXPECT_EQ(fired, 10);
}
