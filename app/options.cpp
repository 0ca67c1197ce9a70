/*
 * Turns the command line into an Options and holds the texts the program prints about itself.
 * parseOptions goes through the arguments once from left to right: options with a plain text value
 * are looked up in kTexts, the rest are handled one by one with their own range checks. The first
 * bad argument ends the parse with false and a message in error, while fields set before it keep
 * their values. A repeated option overwrites its earlier value, except --autoplay-settings, which
 * adds to the list.
 */
#include "app/options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/parents/settings.h"

const char* usageText() {
  return "usage: spudworks [--help] [--version] [--headless] [--scene NAME | --scene-file PATH] [--seconds S]\n"
         "                 [--frames N] [--dt X] [--prefs FILE] [--offline] [--seed N]\n"
         "                 [--log debug|info|warn|error|off] [--screenshot FILE.png [--window WxH]] [--input FILE]\n"
         "                 [--fullscreen] [--renderer NAME] [--data DIR] [--ads SETTINGS]\n"
         "                 [{--autoplay | --autoplay-taps} [--until SCENE] [--autoplay-stage farm|factory|map]\n"
         "                             [--autoplay-chips N] [--autoplay-flavour N]\n"
         "                             [--autoplay-settings NAME=on|off,...]]\n"
         "                 [--monkey FRAMES] [--speed STEPS] [--gallery DIR]\n";
}

// The manual page is made from this text (dist/make_man_page.sh): a paragraph, then
// headings ending in ':' over "  TERM  what it does" lines, continued further in.
const char* helpText() {
  // The leading newline makes the blank line after the usage text, as --help prints the two in a
  // row.
  return "\n"
         "A children's factory game: grow potatoes, wash, sort, peel, cut, fry, flavour, pack and\n"
         "load them onto a truck. Mouse or touch to play, Escape for back, F11 for full screen.\n"
         "The ads are simulated test ads that the game draws itself: no ad network is contacted.\n"
         "\n"
         "Options:\n"
         "  --help               print this text and exit\n"
         "  --version            print the version and exit\n"
         "  --headless           run without a window (for tests and the players below)\n"
         "  --scene NAME         start in the scene NAME, for example \"2. Selection Scene\"\n"
         "  --scene-file PATH    start in the scene read from the file PATH\n"
         "  --seconds S          stop after S seconds of game time\n"
         "  --frames N           stop after N frames\n"
         "  --dt X               the fixed step in seconds when headless (1/60 by default)\n"
         "  --prefs FILE         keep progress and settings in FILE instead of the user's data folder\n"
         "  --offline            play as if there were no internet connection\n"
         "  --seed N             seed the game's random numbers (else a window run takes a new seed\n"
         "                       at start-up and logs it; other runs take 1)\n"
         "  --log LEVEL          write diagnostic lines of LEVEL and above to the standard error\n"
         "  --screenshot FILE    run at the fixed step without a display and write the last frame to\n"
         "                       the PNG FILE (1280x853)\n"
         "  --window WxH         the screen size for --screenshot, for example 2400x1080\n"
         "  --input FILE         replay a recorded play: a JSON array of presses, moves, releases and\n"
         "                       back keys at times in seconds\n"
         "  --fullscreen         open full screen for this run\n"
         "  --renderer NAME      draw with the SDL render driver NAME\n"
         "  --data DIR           read the game's files from DIR instead of the installed ones\n"
         "  --ads SETTINGS       how the simulated test-ad network answers:\n"
         "                       latency=S,fill=F,fail-show=P,seed=N (any of them)\n"
         "  --autoplay           play the whole game as a child would and print each scene's time\n"
         "  --autoplay-taps      the same with taps alone, easy carry on\n"
         "  --until SCENE        the scene where the autoplay stops (\"12. Final Scene\")\n"
         "  --autoplay-stage farm|factory|map\n"
         "                       where the autoplay starts its production (map: carry on at the\n"
         "                       stage selection map's glowing station)\n"
         "  --autoplay-chips N   the chips style the autoplay picks: 0, 1 or 2\n"
         "  --autoplay-flavour N\n"
         "                       the flavour the autoplay picks: 0, 1 or 2 (at random unless given)\n"
         "  --autoplay-settings NAME=on|off,...\n"
         "                       set the parents' corner first (music, effects, personalisedAds,\n"
         "                       fullScreen), passing the parental gate as a grown-up does\n"
         "  --monkey FRAMES      FRAMES frames of random presses, drags and back keys\n"
         "  --speed STEPS        fixed steps per shown frame while a player plays in the browser\n"
         "  --gallery DIR        autoplay the game and write one contact sheet per scene into DIR\n"
         "\n"
         "Files:\n"
         "  $XDG_DATA_HOME/spudworks/prefs.json\n"
         "                       progress and settings (~/.local/share/spudworks/prefs.json by\n"
         "                       default); a damaged file keeps what can be read, its bytes are kept\n"
         "                       beside it as prefs.json.corrupt\n";
}

// SPUD_VERSION must be a string literal from the build, since it is joined to its neighbours at
// compile time.
const char* versionText() { return "spudworks " SPUD_VERSION "\n"; }

// "music=off,effects=on" into settings the corner knows.
static bool settingsList(const std::string& text, std::vector<std::pair<std::string, bool>>& out, std::string& error) {
  size_t at = 0;
  // The <= lets an empty last item be seen and refused: "music=off," is 10 characters long, so
  // after its comma at index 9 the loop runs once more with at = 10 and an empty item. A list
  // without that comma leaves by the break.
  while (at <= text.size()) {
    size_t comma = text.find(',', at);
    std::string item = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    size_t eq = item.find('=');
    // Without an '=' the name is the whole item and the value is empty, which the next test
    // refuses. Only the first '=' splits, so "music=on=off" has the value "on=off" and is refused
    // as well.
    std::string name = item.substr(0, eq), value = eq == std::string::npos ? "" : item.substr(eq + 1);
    if (!Settings::named(name) || (value != "on" && value != "off")) {
      error = "--autoplay-settings: \"" + item + "\" is not NAME=on or NAME=off with a setting's name";
      return false;
    }
    // Items are added as they are read, so those before a bad one are already in the list when the
    // function returns false.
    out.emplace_back(name, value == "on");
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return true;
}

// Only finite numbers: "nan" and "inf" parse as doubles but mean nothing here.
static bool number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  // end == text means that nothing was read, as with an empty string, and a character left at end
  // refuses "3s". An overflow such as "1e999" comes back as infinity and fails the last test.
  return end && *end == '\0' && end != text && std::isfinite(out);
}

// A whole number that fits a long; the range is checked before any cast.
static bool whole(double d) { return d < 9223372036854775807.0 && d == std::floor(d); }

// Options whose value is kept as it is written.
const std::pair<const char*, std::string Options::*> kTexts[] = {
    {"--scene", &Options::scene}, {"--scene-file", &Options::sceneFile},  {"--prefs", &Options::prefs},
    {"--log", &Options::log},     {"--screenshot", &Options::screenshot}, {"--input", &Options::input},
    {"--data", &Options::data},   {"--renderer", &Options::renderer},     {"--until", &Options::until},
    {"--ads", &Options::ads},     {"--gallery", &Options::gallery},
};

// Expects error to be empty on entry, because fail keeps a message that is already there. Whether
// the options given fit together is not checked here.
bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i on to the value, so the loop's own ++i then steps past it. Whatever follows is
    // taken, even if it looks like an option: "--scene --help" asks for a scene called "--help".
    auto value = [&](const char*& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    // The lower bound itself is allowed. Upper bounds and whole numbers are left to the caller,
    // which has to test them after this succeeds because out is written even for a refused number.
    auto num = [&](double& out, double lo) {
      const char* v;
      if (!value(v)) return false;
      if (!number(v, out) || out < lo) {
        error = a + ": bad number \"" + v + "\"";
        return false;
      }
      return true;
    };
    // Fills in the message unless reading the value already did.
    auto fail = [&](const char* why) {
      if (error.empty()) error = a + why;
      return false;
    };
    const char* v = nullptr;
    double d = 0;
    // The whole argument must match, so a value joined on with '=' is not recognised as an option.
    auto text = std::find_if(std::begin(kTexts), std::end(kTexts), [&](auto& t) { return a == t.first; });
    if (text != std::end(kTexts)) {
      if (!value(v)) return false;
      // The -> binds tighter than .*, so this writes the member of o that the table entry points
      // to.
      o.*text->second = v;
      // The gallery is made of the scenes the autoplay plays, so asking for it turns that on as
      // well. No option turns it off again, so the order on the command line does not matter.
      if (a == "--gallery") o.autoplay = true;
    } else if (a == "--help") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--offline") o.offline = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--autoplay-taps") o.autoplay = o.autoplayTaps = true;
    else if (a == "--window") {
      if (!value(v)) return false;
      char* end = nullptr;
      // For "2400x1080" the first strtol stops at the 'x' and the second at the end of the text.
      // "2400" and "2400x" both leave h at 0, which the minimum of 16 refuses. The limits are
      // tested on the longs, before the casts to int.
      long w = std::strtol(v, &end, 10), h = 0;
      if (end && *end == 'x') h = std::strtol(end + 1, &end, 10);
      if (!end || *end != '\0' || w < 16 || h < 16 || w > 8192 || h > 8192) {
        error = a + ": WIDTHxHEIGHT in pixels, for example 2400x1080";
        return false;
      }
      o.windowW = int(w);
      o.windowH = int(h);
    } else if (a == "--autoplay-stage") {
      if (!value(v)) return false;
      o.autoplayStage = v;
      if (o.autoplayStage != "farm" && o.autoplayStage != "factory" && o.autoplayStage != "map")
        return fail(": farm, factory or map");
    } else if (a == "--autoplay-settings") {
      // settingsList has written its own message when it fails, so there is nothing to add here.
      if (!value(v) || !settingsList(v, o.autoplaySettings, error)) return false;
    } else if (a == "--autoplay-chips") {
      // The range is tested before the cast to long, which would be undefined for a number too
      // large for it. The comparison after it refuses fractions: 1.5 becomes 1 and differs. When
      // num has failed, its message is kept and the text given here is dropped.
      if (!num(d, 0) || d > 2 || d != long(d)) return fail(": 0, 1 or 2");
      o.autoplayChips = int(d);
    } else if (a == "--autoplay-flavour") {
      if (!num(d, 0) || d > 2 || d != long(d)) return fail(": 0, 1 or 2");
      o.autoplayFlavour = int(d);
    } else if (a == "--seconds") {
      // Zero is accepted and is not the same as leaving the option out: runDesktop takes only a
      // negative limit as none, so 0 ends a window run before its first frame.
      if (!num(d, 0)) return false;
      o.seconds = d;
    } else if (a == "--frames" || a == "--monkey") {
      // whole refuses numbers too large for the cast to long below, as well as fractions.
      if (!num(d, 0) || !whole(d)) return fail(": a whole number");
      (a == "--frames" ? o.frames : o.monkey) = long(d);
    } else if (a == "--speed") {
      if (!num(d, 1) || d > 1000 || d != long(d)) return fail(": a whole number from 1 to 1000");
      o.speed = int(d);
    } else if (a == "--dt") {
      // num lets 0 through, so it is refused here: with a step of 0 the game's time would stand
      // still. A step of exactly 1 is allowed.
      if (!num(d, 0) || d <= 0 || d > 1) return fail(": a step between 0 and 1 s");
      o.dt = d;
      // Set apart from the value, so that a step typed in equal to the default can still be told
      // from none given.
      o.dtGiven = true;
    } else if (a == "--seed") {
      // The bound is 2 to the power 64, the first value that does not fit a uint64_t. It has to be
      // tested before the cast, because converting a double out of range is undefined.
      if (!num(d, 0) || d >= 18446744073709551616.0 || d != double(uint64_t(d))) return fail(": a whole number");
      o.seed = uint64_t(d);
      o.seedGiven = true;
    } else {
      // Arguments without leading dashes end here too, as the program takes no positional ones.
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  return true;
}
