#pragma once
#include <vector>

#include "engine/script_api.h"

/// A picture that shows the chips style chosen in the style selection (a station's opening
/// card): one art per style, in the selection's order; an unknown style keeps the first.
class StylePicture : public engine::Script {
 public:
  SPUD_LIST_SIZES({"looks", 3});
  SPUD_FIELD(std::vector<engine::ArtRef>, looks);

  void start() override;
};
