/*
 * Checks busgauge's command-line parsing against a table of argument lists. Accepted: no
 * arguments, --dtod with --mode=shmoo in either order, --memcpy, and --help or -h. Refused: either
 * half of that pair alone, unknown modes or words, wrong case, both words in one argument, a
 * repeated flag and an empty argument. A second test requires the usage text to start with "usage:
 * busgauge", name the pair and hold no line feed.
 */
#include "busgauge_options.h"

#include <gtest/gtest.h>

namespace {

using busgauge::Mode;

struct OptionsCase {
  std::vector<std::string> args;
  bool valid;
  Mode mode;
  bool memcpy;
  bool help;
};

TEST(BusgaugeOptions, AcceptsTheModesAndRefusesEverythingElse) {
  const std::vector<OptionsCase> cases{
      {{}, true, Mode::HostDevice, false, false},
      {{"--dtod", "--mode=shmoo"}, true, Mode::Shmoo, false, false},
      {{"--mode=shmoo", "--dtod"}, true, Mode::Shmoo, false, false},
      {{"--memcpy"}, true, Mode::HostDevice, true, false},
      {{"--dtod", "--memcpy", "--mode=shmoo"}, true, Mode::Shmoo, true, false},
      {{"--help"}, true, Mode::HostDevice, false, true},
      {{"-h"}, true, Mode::HostDevice, false, true},
      // Half a mode, unknown words, near misses and repeats are refused.
      {{"--dtod"}, false, Mode::HostDevice, false, false},
      {{"--mode=shmoo"}, false, Mode::HostDevice, false, false},
      {{"--mode=quick"}, false, Mode::HostDevice, false, false},
      {{"--dtod", "--mode=shmoo", "extra"}, false, Mode::HostDevice, false, false},
      {{"--DTOD", "--mode=shmoo"}, false, Mode::HostDevice, false, false},
      {{"--dtod --mode=shmoo"}, false, Mode::HostDevice, false, false},
      {{"--memcpy", "--memcpy"}, false, Mode::HostDevice, false, false},
      {{""}, false, Mode::HostDevice, false, false},
  };
  for (const OptionsCase& c : cases) {
    std::string shown;
    // Brackets show where each argument starts and ends, so {"--dtod --mode=shmoo"} prints as one
    // bracket and {"--dtod","--mode=shmoo"} as two.
    for (const auto& a : c.args) shown += "[" + a + "]";
    const auto options = busgauge::ParseOptions(c.args);
    ASSERT_EQ(options.has_value(), c.valid) << shown;
    // Mode and flags are compared only for accepted lists; in refused rows they are never read.
    if (!options) continue;
    EXPECT_EQ(options->mode, c.mode) << shown;
    EXPECT_EQ(options->hostMemcpy, c.memcpy) << shown;
    EXPECT_EQ(options->help, c.help) << shown;
  }
}

TEST(BusgaugeOptions, UsageNamesTheModes) {
  const std::string usage = busgauge::UsageLine();
  EXPECT_EQ(usage.rfind("usage: busgauge", 0), 0u);
  EXPECT_NE(usage.find("--dtod --mode=shmoo"), std::string::npos);
  EXPECT_EQ(usage.find('\n'), std::string::npos);
}

}  // namespace
