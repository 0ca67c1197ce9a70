#pragma once
#include <vector>

#include "engine/script_api.h"

/// Puts an item that touches it back where that item was when the scene started.
class RespawnPlayer : public engine::Script {
 public:
  SPUD_FIELD(std::vector<engine::GameObject*>, potatoes);
  std::vector<engine::Vec3> previousPosition;  ///< start positions, by entry

  void start() override;
  void onContact(engine::GameObject& other) override;
};
