#pragma once
#include "engine/script_api.h"

/// The stage selection. The farm records here that it has been played through.
class SelectionScript : public engine::Script {
 public:
  static inline bool farmingComplete = false;
};
