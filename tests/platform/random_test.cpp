// SPDX-License-Identifier: MIT
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

std::vector<double> Draw(Random& r, int n) {
  std::vector<double> values;
  for (int i = 0; i < n; ++i) values.push_back(r.Next());
  return values;
}

TEST(Random, StartSequenceIsFixed) {
  Random r;
  // The tolerance is under two steps of the generator, as one step is 2^-24, about 0.00000006.
  EXPECT_NEAR(r.Next(), 0.7055475, 1e-7);
  EXPECT_NEAR(r.Next(), 0.5334240, 1e-7);
  EXPECT_NEAR(r.Next(), 0.5795186, 1e-7);
  Random a, b;
  EXPECT_EQ(Draw(a, 50), Draw(b, 50)) << "every new generator starts the same";
}

TEST(Random, ValuesLieInTheHalfOpenUnitInterval) {
  // The generator runs through all 2^24 states before it repeats, so this
  // sees every value it can give, 0 included.
  Random r;
  const double first = r.Next();
  double lowest = first, highest = first;
  // Counting from 1 because one value is already drawn; the draw after the loop is number 2^24 +
  // 1.
  for (int i = 1; i < (1 << 24); ++i) {
    const double v = r.Next();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_EQ(lowest, 0.0);
  EXPECT_EQ(highest, 1.0 - 1.0 / 16777216.0);
  EXPECT_EQ(r.Next(), first) << "the period is 2^24";
}

TEST(Random, SeedChangesTheSequenceAndRepeatsForTheSameReading) {
  Random fresh, seeded, again;
  seeded.Seed(45296.25);
  again.Seed(45296.25);
  const auto plain = Draw(fresh, 20);
  const auto first = Draw(seeded, 20);
  EXPECT_NE(first, plain);
  EXPECT_EQ(Draw(again, 20), first);
  for (double v : first) {
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
  }
}

TEST(Random, ReadingsAFractionOfASecondApartGiveDifferentSequences) {
  const double readings[][2] = {
      {0.0, 0.05},         {1.0, 1.1},         {59.9, 60.0},        {3600.0, 3600.25},
      {43200.25, 43200.5}, {45296.1, 45296.2}, {86399.9, 86399.95}, {12345.67, 12345.7},
  };
  for (const auto& pair : readings) {
    Random a, b;
    a.Seed(pair[0]);
    b.Seed(pair[1]);
    // Only the first value is compared, so the seed must show at once.
    EXPECT_NE(a.Next(), b.Next()) << pair[0] << " and " << pair[1];
  }
}

TEST(Random, OddReadingsStillGiveValuesInRange) {
  // Converting NaN, infinity or 1e300 straight to an integer is undefined in C++, so Seed has to
  // deal with them first.
  for (double reading : {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300,
                         std::numeric_limits<double>::infinity(), -5.0}) {
    Random r;
    r.Seed(reading);
    for (int i = 0; i < 100; ++i) {
      const double v = r.Next();
      ASSERT_GE(v, 0.0) << reading;
      ASSERT_LT(v, 1.0) << reading;
    }
  }
}

}  // namespace
}  // namespace platform
