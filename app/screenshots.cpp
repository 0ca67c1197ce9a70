#include "app/screenshots.h"

#include <algorithm>

#include "backends/sdl/offscreen_target.h"
#include "engine/core/log.h"

using namespace engine;

namespace {
// `what` names the picture in the log line that says where it went.
bool writePng(const sdl::OffscreenTarget& picture, const std::string& file, const char* what) {
  if (!picture.savePng(file)) return false;
  Log::info(std::string(what) + " written to " + file);
  return true;
}
}  // namespace

bool saveScreenshot(const DrawList& frame, Vec2 size, const std::string& file) {
  sdl::OffscreenTarget target(int(size.x), int(size.y));
  if (!target.ok()) return false;
  target.renderer().draw(frame);
  return writePng(target, file, "screenshot");
}

bool saveContactSheet(const std::vector<DrawList>& frames, Vec2 tile, int columns, const std::string& file) {
  if (frames.empty() || columns < 1) return false;
  const int w = int(tile.x), h = int(tile.y), gap = 8;
  const int rows = (int(frames.size()) + columns - 1) / columns;
  const int cols = std::min(columns, int(frames.size()));
  sdl::OffscreenTarget sheet(cols * (w + gap) + gap, rows * (h + gap) + gap);
  sdl::OffscreenTarget one(w, h);
  if (!sheet.ok() || !one.ok()) return false;
  // A dark card under the pictures, so that the letterbox bars of each read as its own.
  DrawList card;
  card.background = {0.16f, 0.13f, 0.1f, 1};
  card.aspect = float(sheet.width()) / float(sheet.height());
  sheet.renderer().draw(card);
  for (size_t i = 0; i < frames.size(); ++i) {
    one.renderer().draw(frames[i]);
    sheet.paste(one, gap + int(i) % columns * (w + gap), gap + int(i) / columns * (h + gap));
  }
  return writePng(sheet, file, "contact sheet");
}
