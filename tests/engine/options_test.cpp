// The command line: numbers that are not finite or do not fit are refused by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

TEST(Options, RefusesNumbersThatAreNotFiniteOrDoNotFit) {
  // 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed can hold.
  const std::vector<std::vector<std::string>> refused = {
      {"--seconds", "nan"}, {"--seconds", "inf"},  {"--seconds", "-1"},         {"--frames", "1e30"},
      {"--frames", "nan"},  {"--monkey", "1e300"}, {"--seed", "1e30"},          {"--seed", "18446744073709551616"},
      {"--dt", "nan"},      {"--speed", "inf"},    {"--autoplay-chips", "nan"},
  };
  for (const auto& args : refused) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    // argv takes plain char pointers into strings that live in refused, so they stay valid during
    // the call.
    std::vector<char*> argv{const_cast<char*>("spudworks")};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    Options o;
    std::string error;
    EXPECT_FALSE(parseOptions(int(argv.size()), argv.data(), o, error));
    // rfind from position 0 matches at the start alone: the message must begin with the option's
    // name.
    EXPECT_EQ(error.rfind(args[0], 0), 0u) << error;
  }
  // The seed is 2^64 - 2048, the largest double below 2^64, so it is exact even when read as a
  // double.
  std::vector<std::string> good = {"spudworks", "--seconds", "2.5", "--seed", "18446744073709549568", "--frames", "7"};
  std::vector<char*> argv;
  for (auto& a : good) argv.push_back(a.data());
  Options o;
  std::string error;
  ASSERT_TRUE(parseOptions(int(argv.size()), argv.data(), o, error)) << error;
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.seed, 18446744073709549568ull);
  EXPECT_EQ(o.frames, 7);
}

}  // namespace
