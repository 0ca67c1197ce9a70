#pragma once
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

/// Pairs the items that two frames share, in drawing order: for each item of `after`, the
/// index of its equal in `before`, or -1 for one that is new or changed. The pairs keep
/// their order, so a pixel covered only by paired items looks the same in both frames;
/// an item of `before` left unnamed has gone or changed. Moved, inserted and removed
/// items are found in one pass; a pairing may miss a longer one (more is then redrawn),
/// never pair unequal items.
std::vector<int> pairItems(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after);

}  // namespace engine
