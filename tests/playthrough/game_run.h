#pragma once
// The real program run to its end, its output and its stored preferences read back.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/prefs.h"

namespace test {

struct GameRun {
  int status = -1;
  std::string output;
};

/// Runs the program; `env` goes before it on the command line ("NAME=value ").
inline GameRun runGame(const std::string& args, const std::string& env = "") {
  GameRun r;
  std::string cmd = env + "'" + SPUDWORKS_BIN + "' " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

/// The preferences a run stored; a test failure when the file does not parse.
inline std::map<std::string, int> storedPrefs(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::map<std::string, int> stored;
  std::string error;
  EXPECT_TRUE(engine::Prefs::parse(text.str(), stored, error)) << error;
  return stored;
}

}  // namespace test
