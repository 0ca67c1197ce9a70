#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "game/rooms.h"

namespace test {

/// The scenes of the rooms at these stops, in play order: a test that walks the stations
/// takes its list from the rooms, so a room added there is walked too.
inline std::vector<std::string> scenesAt(std::initializer_list<Stop> stops) {
  std::vector<std::string> out;
  for (const Room& room : rooms())
    for (Stop s : stops)
      if (room.stop == s) out.push_back(room.scene);
  return out;
}
/// The places of the map: the farm and the factory's stations.
inline std::vector<std::string> stations() { return scenesAt({Stop::Farm, Stop::Station}); }
/// Where a child may carry on: the factory's stations and the chips selection between them.
inline std::vector<std::string> factoryRooms() { return scenesAt({Stop::Station, Stop::Interlude}); }
/// Every room with a way home: the stations and the chips selection.
inline std::vector<std::string> waysOut() { return scenesAt({Stop::Farm, Stop::Station, Stop::Interlude}); }

/// A scene name as a test name: its letters and digits.
inline std::string stem(const std::string& scene) {
  std::string s;
  for (char c : scene)
    if (std::isalnum(static_cast<unsigned char>(c))) s += c;
  return s;
}

}  // namespace test
