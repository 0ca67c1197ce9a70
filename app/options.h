#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// The command line of the program.
struct Options {
  bool help = false, version = false;
  bool headless = false;
  std::string scene, sceneFile;
  double seconds = -1;
  long frames = -1;
  double dt = 1.0 / 60.0;
  bool dtGiven = false;
  std::string prefs;
  bool offline = false;
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string log = "info";
  std::string screenshot;
  std::string input;                  ///< a recorded play to replay
  int windowW = 1280, windowH = 853;  ///< --window WxH: the screen a screenshot is drawn for
  bool fullscreen = false;
  std::string renderer;  ///< an SDL render driver by name; empty: the cheaper one here
  std::string data;
  // Players: the game registers what these do.
  bool autoplay = false;
  bool autoplayTaps = false;  ///< taps only, with easy carry on
  std::string until = "12. Final Scene";
  std::string autoplayStage = "farm";
  int autoplayChips = 0;
  int autoplayFlavour = -1;
  /// "music=off,effects=on": what the autoplay sets in the parents' corner first.
  std::vector<std::pair<std::string, bool>> autoplaySettings;
  long monkey = -1;
  std::string gallery;  ///< --gallery DIR: the autoplay photographs every scene into DIR
  // Fixed steps per shown frame while a player plays in the browser.
  int speed = 1;
  std::string ads;
};

/// Parses argv; false with a message for the usage line on anything unknown or malformed.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
/// The synopsis, printed with an error too.
const char* usageText();
/// What follows the synopsis for --help: what the options do.
const char* helpText();
const char* versionText();
