#include <gtest/gtest.h>

#include "engine/script_api.h"
#include "game/stations/packing/filling_scene.h"
#include "tests/game/flow_statics.h"
#include "tests/harness/harness.h"

TEST(PackingProbe, Rides) {
  test::Harness h;
  ASSERT_TRUE(h.load("10. PackingScene")) << h.error();
  auto& p = h.get("Packet0");
  for (int i = 0; i < 10; ++i) {
    h.run(0.2f);
    std::printf("x %.3f y %.3f vx %.3f body %d\n", p.position().x, p.position().y, p.body() ? p.body()->velocity().x : -1.f, p.body() != nullptr);
  }
}
