/*
 * Turns a JSON recording into a checked list of events and feeds them to the engine as real time
 * reaches them. readReplay accepts a file only when its times never go back, which lets
 * ReplayInput::poll walk the list with one index and stop at the first event not yet due.
 * Positions stay in world units until an event is played, when the camera of that moment turns
 * them into screen positions.
 */
#include "app/input_replay.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/read_file.h"
#include "engine/core/time.h"
#include "engine/engine.h"

using namespace engine;

namespace {

bool kindOf(const std::string& word, ReplayEvent::Kind& out) {
  static const std::pair<const char*, ReplayEvent::Kind> kinds[] = {{"press", ReplayEvent::Kind::Press},
                                                                    {"move", ReplayEvent::Kind::Move},
                                                                    {"release", ReplayEvent::Kind::Release},
                                                                    {"back", ReplayEvent::Kind::Back}};
  for (auto& [name, kind] : kinds)
    if (word == name) {
      out = kind;
      return true;
    }
  return false;
}

// The type is tested first because get<double>() throws on a value that is not a number.
bool finiteNumber(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// What is wrong with one event, or empty.
std::string checkEvent(const nlohmann::json& e, double previousAt, ReplayEvent& out) {
  if (!e.is_object()) return "not an object";
  for (auto& [key, value] : e.items())
    if (key != "at" && key != "do" && key != "x" && key != "y") return "unknown key \"" + key + "\"";
  // The contains test must come first: operator[] on a const object needs the key to exist.
  if (!e.contains("at") || !finiteNumber(e["at"]) || e["at"].get<double>() < 0 || e["at"].get<double>() > kReplayMaxAt)
    return "\"at\" must be seconds from 0 to " + std::to_string(int(kReplayMaxAt));
  out.at = e["at"].get<double>();
  // Equal times pass, so a press and a release both at 2.0 are played in one poll, in file order.
  if (out.at < previousAt) return "\"at\" goes back in time";
  if (!e.contains("do") || !e["do"].is_string() || !kindOf(e["do"].get<std::string>(), out.kind))
    return "\"do\" must be \"press\", \"move\", \"release\" or \"back\"";
  bool pointer = out.kind != ReplayEvent::Kind::Back;
  for (const char* axis : {"x", "y"}) {
    if (!pointer && e.contains(axis)) return std::string("\"back\" takes no \"") + axis + "\"";
    if (pointer && (!e.contains(axis) || !finiteNumber(e[axis])))
      return std::string("\"") + axis + "\" must be a number of world units";
  }
  if (pointer) out.world = {e["x"].get<float>(), e["y"].get<float>()};
  return {};
}

}  // namespace

bool readReplay(const std::string& file, Replay& out, std::string& error) {
  FileRead read = readFile(file, kReplayMaxBytes);
  if (!read.ok()) {
    error = "--input " + read.line(file);
    return false;
  }
  // With exceptions turned off by the last argument, a syntax error gives a discarded value,
  // tested next.
  nlohmann::json doc = nlohmann::json::parse(read.text, nullptr, false);
  if (doc.is_discarded()) {
    error = "--input " + file + ": not JSON";
    return false;
  }
  if (!doc.is_array()) {
    error = "--input " + file + ": not an array of events";
    return false;
  }
  // Cleared only once the document is known to be an array. When event 3 is bad, out is left
  // holding events 0 to 2, so a caller must go by the return value.
  out.clear();
  double previousAt = 0;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    ReplayEvent e;
    if (std::string what = checkEvent(doc[i], previousAt, e); !what.empty()) {
      error = "--input " + file + ": event " + std::to_string(i) + ": " + what;
      return false;
    }
    previousAt = e.at;
    out.push_back(e);
  }
  return true;
}

void ReplayInput::poll(std::vector<InputEvent>& out) {
  inner_.poll(out);
  // This frame's time is already counted: an action is due once real time reaches it.
  double now = Time::realTime() + 1e-9;
  const Camera& camera = Engine::current().world().camera();
  using K = InputEvent::Kind;
  // next_ lives on between polls, so an event is played once. With events at 1.0, 1.0 and 1.5 and
  // real time at 1.2, the first two go out now and the third waits for a later frame.
  for (; next_ < events_.size() && events_[next_].at <= now; ++next_) {
    const ReplayEvent& e = events_[next_];
    Vec2 px = camera.worldToScreen({e.world.x, e.world.y, 0});
    switch (e.kind) {
      case ReplayEvent::Kind::Press: out.push_back({K::PointerDown, px}); break;
      case ReplayEvent::Kind::Move: out.push_back({K::PointerMove, px}); break;
      case ReplayEvent::Kind::Release: out.push_back({K::PointerUp, px}); break;
      // One recorded action stands for the whole key press, so both halves go out in the same
      // poll.
      case ReplayEvent::Kind::Back:
        out.push_back({K::BackDown, {}});
        out.push_back({K::BackUp, {}});
        break;
    }
  }
}
