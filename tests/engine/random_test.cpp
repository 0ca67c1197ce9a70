// Random numbers: half-open ranges, the empty range, repeatable seeds.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/random.h"

namespace {
using engine::Random;

// With 2000 draws over four values, a missed value is practically impossible, so the set
// comparison checks both ends at once.
TEST(Random, IntegersFillTheHalfOpenRangeAndNeverReachItsTop) {
  Random::seed(5);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::range(-1, 3));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));
  for (int i = 0; i < 200; ++i) EXPECT_EQ(Random::range(7, 8), 7);
}

// No seed is set, because these results must not depend on a draw.
TEST(Random, AnEmptyOrBackwardRangeGivesItsLowerEnd) {
  EXPECT_EQ(Random::range(4, 4), 4);
  EXPECT_EQ(Random::range(4, 1), 4);
  EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
}

TEST(Random, FloatsStayInTheirRange) {
  Random::seed(9);
  for (int i = 0; i < 5000; ++i) {
    float f = Random::range(-0.5f, 0.25f);
    ASSERT_GE(f, -0.5f);
    // The top itself is accepted here, unlike for integers.
    ASSERT_LE(f, 0.25f);
  }
}

TEST(Random, TheSameSeedGivesTheSameRun) {
  auto run = [](uint64_t seed) {
    Random::seed(seed);
    std::vector<int> v;
    for (int i = 0; i < 50; ++i) v.push_back(Random::range(0, 1000));
    return v;
  };
  EXPECT_EQ(run(42), run(42));
  // Fifty draws out of 1000 values make a chance match negligible.
  EXPECT_NE(run(42), run(43));
}

}  // namespace
