#pragma once
#include <cstdint>
#include <string>

/// The command line of the program.
struct Options {
  bool help = false;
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
  bool fullscreen = false;
  std::string renderer;  ///< an SDL render driver by name; empty: the cheaper one here
  std::string data;
  // Players: the game registers what these do.
  bool autoplay = false;
  std::string until = "12. Final Scene";
  std::string autoplayStage = "farm";
  int autoplayChips = 0;
  long monkey = -1;
  // Fixed steps per shown frame while a player plays in the browser.
  int speed = 1;
  std::string ads;
};

/// Parses argv; false with a message for the usage line on anything unknown or malformed.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usageText();
