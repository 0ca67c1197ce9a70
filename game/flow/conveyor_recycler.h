#pragma once
#include <vector>

#include "engine/script_api.h"

/// A stopper at the far end of a belt that keeps a short row of items going for ever:
/// the item that runs into it goes to the back of the row, one spacing behind the last
/// item (towards smaller x), with its rotation reset and its velocity kept.
class ConveyorRecycler : public engine::Script {
 public:
  /// Where the next recycled item goes; follows the last item every frame.
  engine::Vec3 respawnPosition;

  void update() override;
  void onContact(engine::GameObject& other) override;

 protected:
  /// `listField` is the row's name in the scene file; `logsTouch` also logs who touched.
  ConveyorRecycler(const char* listField, float spacing, bool logsTouch);
  /// Front (nearest the stopper) first.
  std::vector<engine::GameObject*> row_;

 private:
  float spacing_;
  bool logsTouch_;
};
