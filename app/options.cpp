#include "app/options.h"

#include <cstdlib>
#include <cstring>

const char* usageText() {
  return "usage: spudworks [--help] [--headless] [--scene NAME | --scene-file PATH] [--seconds S] [--frames N]\n"
         "                 [--dt X] [--prefs FILE] [--offline] [--seed N] [--log debug|info|warn|error|off]\n"
         "                 [--screenshot FILE.png] [--fullscreen] [--renderer NAME] [--data DIR] [--ads SETTINGS]\n"
         "                 [--autoplay [--until SCENE] [--autoplay-stage farm|factory] [--autoplay-chips N]]\n"
         "                 [--monkey FRAMES] [--speed STEPS]\n";
}

static bool number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end && *end == '\0' && end != text;
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char*& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    auto num = [&](double& out, double lo) {
      const char* v;
      if (!value(v)) return false;
      if (!number(v, out) || out < lo) {
        error = a + ": bad number \"" + v + "\"";
        return false;
      }
      return true;
    };
    const char* v = nullptr;
    double d = 0;
    if (a == "--help") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--offline") o.offline = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--scene") { if (!value(v)) return false; o.scene = v; }
    else if (a == "--scene-file") { if (!value(v)) return false; o.sceneFile = v; }
    else if (a == "--prefs") { if (!value(v)) return false; o.prefs = v; }
    else if (a == "--log") { if (!value(v)) return false; o.log = v; }
    else if (a == "--screenshot") { if (!value(v)) return false; o.screenshot = v; }
    else if (a == "--data") { if (!value(v)) return false; o.data = v; }
    else if (a == "--renderer") { if (!value(v)) return false; o.renderer = v; }
    else if (a == "--until") { if (!value(v)) return false; o.until = v; }
    else if (a == "--ads") { if (!value(v)) return false; o.ads = v; }
    else if (a == "--autoplay-stage") {
      if (!value(v)) return false;
      o.autoplayStage = v;
      if (o.autoplayStage != "farm" && o.autoplayStage != "factory") { error = a + ": farm or factory"; return false; }
    }
    else if (a == "--autoplay-chips") { if (!num(d, 0) || d > 2 || d != long(d)) { if (error.empty()) error = a + ": 0, 1 or 2"; return false; } o.autoplayChips = int(d); }
    else if (a == "--seconds") { if (!num(d, 0)) return false; o.seconds = d; }
    else if (a == "--frames") { if (!num(d, 0) || d != long(d)) { if (error.empty()) error = a + ": a whole number"; return false; } o.frames = long(d); }
    else if (a == "--monkey") { if (!num(d, 0) || d != long(d)) { if (error.empty()) error = a + ": a whole number"; return false; } o.monkey = long(d); }
    else if (a == "--speed") { if (!num(d, 1) || d > 1000 || d != long(d)) { if (error.empty()) error = a + ": a whole number from 1 to 1000"; return false; } o.speed = int(d); }
    else if (a == "--dt") { if (!num(d, 0) || d <= 0 || d > 1) { if (error.empty()) error = a + ": a step between 0 and 1 s"; return false; } o.dt = d; o.dtGiven = true; }
    else if (a == "--seed") { if (!num(d, 0) || d != double(uint64_t(d))) { if (error.empty()) error = a + ": a whole number"; return false; } o.seed = uint64_t(d); o.seedGiven = true; }
    else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  return true;
}
