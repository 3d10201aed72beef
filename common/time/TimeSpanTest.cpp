/*
 * Checks the tick-based TimeSpan value type through its constructors, factories, operators and
 * text form. Expected values are mostly spans built by another constructor, so the tests depend on
 * one another: a fault in how components are summed would show up in several of them. The later
 * limit checks separate three kinds of failure by exception type.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/Exceptions.h"
#include "common/time/TimeSpan.h"

namespace Vevidu::Common {
namespace {

struct ComponentCase {
  TimeSpan span;
  int days, hours, minutes, seconds, milliseconds;
  double totalHours;
};

TEST(TimeSpanTest, ComponentsCarryTheSignAndTotalsAreFractional) {
  // Constructors sum their arguments into one tick count before the components are read back. So
  // 26 hours reads as 1 day and 2 hours, and -1 minute with +30 seconds reads as 0 minutes and -30
  // seconds.
  const ComponentCase cases[] = {
      {TimeSpan(1, 2, 3, 4, 5), 1, 2, 3, 4, 5, 26.0 + 3 / 60.0 + 4.005 / 3600},
      {TimeSpan(26, 3, 4), 1, 2, 3, 4, 0, 26.0 + 3 / 60.0 + 4 / 3600.0},
      {TimeSpan(0, 0, 59), 0, 0, 0, 59, 0, 59 / 3600.0},
      {TimeSpan(-1, -2, 0, 0, 0), -1, -2, 0, 0, 0, -26.0},
      {TimeSpan(0, -1, 30), 0, 0, 0, -30, 0, -30 / 3600.0},
      {TimeSpan(1), 0, 0, 0, 0, 0, 1.0 / TimeSpan::TicksPerHour},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.span.ToString());
    EXPECT_EQ(c.span.Days(), c.days);
    EXPECT_EQ(c.span.Hours(), c.hours);
    EXPECT_EQ(c.span.Minutes(), c.minutes);
    EXPECT_EQ(c.span.Seconds(), c.seconds);
    EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    EXPECT_DOUBLE_EQ(c.span.TotalHours(), c.totalHours);
    EXPECT_DOUBLE_EQ(c.span.TotalSeconds(), c.totalHours * 3600);
  }
}

TEST(TimeSpanTest, FromFractionalUnitsRoundsToTheNearestTick) {
  EXPECT_EQ(TimeSpan::FromSeconds(0.7).Ticks(), 7'000'000);
  EXPECT_EQ(TimeSpan::FromSeconds(59.2).Ticks(), 592'000'000);
  // A millisecond has 10,000 ticks, so 0.00005 ms is half a tick. The half must go away from zero
  // on both sides, giving 1 and -1.
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);
  EXPECT_EQ(TimeSpan::FromMilliseconds(-0.00005).Ticks(), -1);
  EXPECT_EQ(TimeSpan::FromDays(1.5), TimeSpan(1, 12, 0, 0));
  EXPECT_EQ(TimeSpan::FromHours(-2), TimeSpan(-2, 0, 0));
  EXPECT_EQ(TimeSpan::FromMinutes(90), TimeSpan(1, 30, 0));
}

TEST(TimeSpanTest, ArithmeticAndItsLimits) {
  EXPECT_EQ(TimeSpan(1, 0, 0) + TimeSpan(0, 30, 0), TimeSpan(1, 30, 0));
  EXPECT_EQ(TimeSpan(1, 0, 0) - TimeSpan(2, 0, 0), TimeSpan(-1, 0, 0));
  EXPECT_EQ(-TimeSpan(0, 0, 5), TimeSpan(0, 0, -5));
  EXPECT_EQ(TimeSpan(0, 0, -5).Duration(), TimeSpan(0, 0, 5));
  EXPECT_EQ(TimeSpan(0, 0, 10) * 1.5, TimeSpan(0, 0, 15));
  EXPECT_EQ(TimeSpan(0, 0, 10) / 4, TimeSpan::FromSeconds(2.5));
  EXPECT_DOUBLE_EQ(TimeSpan(1, 0, 0) / TimeSpan(0, 15, 0), 4.0);
  EXPECT_LT(TimeSpan(0, 0, 59), TimeSpan(0, 1, 0));

  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowException);
  EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), OverflowException);
  // The lowest 64-bit count has no positive counterpart, so its magnitude cannot be returned.
  EXPECT_THROW(TimeSpan::MinValue().Duration(), OverflowException);
  EXPECT_THROW(TimeSpan::FromDays(1e300), OverflowException);
  EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
  EXPECT_THROW(TimeSpan(20'000'000, 0, 0, 0, 0), ArgumentOutOfRangeException);
  // Each operand fits alone, but 11,000,000 days pass the limit of about 10,675,199, so the
  // addition fails and not a constructor.
  EXPECT_THROW(TimeSpan(10'000'000, 0, 0, 0) + TimeSpan(1'000'000, 0, 0, 0), OverflowException);
}

TEST(TimeSpanTest, TextForm) {
  EXPECT_EQ(TimeSpan().ToString(), "00:00:00");
  EXPECT_EQ(TimeSpan(26, 3, 4).ToString(), "1.02:03:04");
  EXPECT_EQ(TimeSpan(0, 0, 0, 1, 500).ToString(), "00:00:01.5000000");
  EXPECT_EQ(TimeSpan(0, 0, -90).ToString(), "-00:01:30");
  EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
}

}  // namespace
}  // namespace Vevidu::Common
