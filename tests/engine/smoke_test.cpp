/*
 * Constructs the harness and plays one frame, checking no values.
 */
#include <gtest/gtest.h>
#include "tests/harness/harness.h"
TEST(Smoke, Builds) { test::Harness h; h.step(); SUCCEED(); }
