#pragma once
#include <vector>

#include "engine/scene/game_object.h"

// A station works through its lists from the front: the hint for the next step, the next
// stopper on the belt, the next empty place in a box. Each list is refilled by assigning
// its full copy, kept beside it.

/// The front entry, or null when the list is used up.
template <class T>
T* front(const std::vector<T*>& list) {
  return list.empty() ? nullptr : list.front();
}

/// Takes the front entry off; a used-up list stays empty.
template <class T>
void popFront(std::vector<T>& list) {
  if (!list.empty()) list.erase(list.begin());
}

/// Fills the next empty place of a row (a packet in the box, a potato in the basket): shows
/// its picture and takes it off the row. False when every place was already full.
inline bool fillNext(std::vector<engine::GameObject*>& places) {
  if (places.empty()) return false;
  places.front()->setActive(true);
  places.erase(places.begin());
  return true;
}
