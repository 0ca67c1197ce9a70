// The build without SDL: headless only.
#include "app/desktop_session.h"
#include "app/screenshots.h"

#include "engine/core/log.h"

bool haveDesktop() { return false; }

// startUp is never run; 2 is also what the window version returns when it cannot start.
int runDesktop(const Options&, const StartUp&) { return 2; }

bool saveScreenshot(const engine::DrawList&, engine::Vec2, const std::string&) {
  engine::Log::error("screenshots need the SDL build (SPUD_SDL=ON)");
  return false;
}

// The false result makes Gallery::finish report failure, just as a failed write does.
bool saveContactSheet(const std::vector<engine::DrawList>&, engine::Vec2, int, const std::string&) {
  engine::Log::error("screenshots need the SDL build (SPUD_SDL=ON)");
  return false;
}
