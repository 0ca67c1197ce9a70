#include "engine/render/draw_diff.h"

#include <algorithm>

namespace engine {

namespace {
// How far ahead an item is looked for past an insertion or a removal.
constexpr size_t kLookAhead = 8;

// The distance from `from` to the first item equal to `item` within kLookAhead, or 0.
size_t ahead(const std::vector<DrawItem>& list, size_t from, const DrawItem& item) {
  size_t end = std::min(list.size(), from + kLookAhead + 1);
  for (size_t k = from + 1; k < end; ++k)
    if (list[k] == item) return k - from;
  return 0;
}
}  // namespace

std::vector<int> pairItems(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after) {
  std::vector<int> twin(after.size(), -1);
  size_t i = 0, j = 0;
  while (i < before.size() && j < after.size()) {
    if (before[i] == after[j]) {
      twin[j++] = int(i++);
      continue;
    }
    // Items removed before this one (it comes later in `before`), or items inserted
    // (the old one comes later in `after`): skip whichever gap is shorter.
    size_t removed = ahead(before, i, after[j]), inserted = ahead(after, j, before[i]);
    if (removed && (!inserted || removed <= inserted)) i += removed;
    else if (inserted) j += inserted;
    else ++i, ++j;  // changed in place (moved, tinted, another picture)
  }
  return twin;
}

}  // namespace engine
