#include "engine/core/MR_BOUNDED_NUMBER.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/HostileNumbers.h"

namespace MRV {
namespace {

TEST(MR_BOUNDED_NUMBER, HostileTextIsRefusedNamedAndTheFallbackUsed) {
  std::vector<std::string> hostile = test::fHostileNumbers();
  hostile.insert(hostile.end(), {"NaN(1)", "-nan", "+INF", "x"});
  for (const std::string& text : hostile) {
    SCOPED_TRACE(text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(fBoundedInt(text.c_str(), INT_MIN, INT_MAX, 7, "other/pl_help.xml", "cols"), 7);
    EXPECT_EQ(fBoundedFloat(text.c_str(), -1e6f, 1e6f, 0.5f, "other/pl_help.xml", "turn_time"), 0.5f);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("other/pl_help.xml: cols \"" + text + "\""), std::string::npos) << said;
    EXPECT_NE(said.find("other/pl_help.xml: turn_time \""), std::string::npos) << said;
    EXPECT_NE(said.find("7 is used"), std::string::npos) << said;
  }
}

// Limits hold at both ends; inside them the number reads as the text says.
TEST(MR_BOUNDED_NUMBER, NumbersWithinTheLimitsAreKeptAndTheEndsAreIncluded) {
  struct Case {
    const char* text;
    int low, high;
    int expected;
    bool refused;
  };
  const Case cases[] = {
      {"1", 1, 64, 1, false},
      {"64", 1, 64, 64, false},
      {"0", 1, 64, 5, true},
      {"-1", 1, 64, 5, true},
      {"65", 1, 64, 5, true},
      {"2147483647", INT_MIN, INT_MAX, INT_MAX, false},
      {"-2147483648", INT_MIN, INT_MAX, INT_MIN, false},
      {"2147483647", 0, INT_MAX - 1, 5, true},
      {"  12px", 0, 100, 12, false},
      {"3.9", 0, 100, 3, false},
      {"-0.5", 0, 100, 5, true},
      {"0x10", 0, 100, 16, false},
      {"abc", 0, 100, 5, true},
      {"", 0, 100, 5, false},
      {nullptr, 0, 100, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    testing::internal::CaptureStderr();
    EXPECT_EQ(fBoundedInt(c.text, c.low, c.high, 5, "f.xml", "n"), c.expected);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("f.xml: n \"") != std::string::npos, c.refused) << said;
  }
}

TEST(MR_BOUNDED_NUMBER, BinaryValuesMeetTheSameLimits) {
  struct Case {
    long long value;
    int expected;
    bool refused;
  };
  const Case cases[] = {{0, 0, false},      {3, 3, false},      {4, 9, true},        {-1, 9, true},
                        {INT_MAX, 9, true}, {INT_MIN, 9, true}, {1LL << 40, 9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    testing::internal::CaptureStderr();
    EXPECT_EQ(fBoundedInt(c.value, 0, 3, 9, "players", "stars"), c.expected);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("players: stars \"" + std::to_string(c.value) + "\"") != std::string::npos, c.refused)
        << said;
  }
}

// A stored number of the player's is brought to the nearer limit rather than
// replaced; one that is not finite takes the fallback. Both are named.
TEST(MR_BOUNDED_NUMBER, StoredValuesOutsideTheLimitsAreBroughtToTheNearerOneAndNamed) {
  struct Case {
    double value;
    double expected;
    const char* shown;  // what stderr names, or null when the value is kept
  };
  const Case cases[] = {
      {0.0, 0.0, nullptr},
      {100.0, 100.0, nullptr},
      {37.5, 37.5, nullptr},
      {-0.5, 0.0, "players file: volume \"-0.5\" is outside 0..100; 0 is used"},
      {150.0, 100.0, "players file: volume \"150\" is outside 0..100; 100 is used"},
      {1e300, 100.0, "players file: volume \"1e+300\" is outside 0..100; 100 is used"},
      {std::numeric_limits<double>::quiet_NaN(), 50.0,
       "players file: volume \"nan\" is not finite; 50 is used"},
      {-std::numeric_limits<double>::infinity(), 50.0,
       "players file: volume \"-inf\" is not finite; 50 is used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    testing::internal::CaptureStderr();
    EXPECT_EQ(fClampedFloat(c.value, 0.0, 100.0, 50.0, "players file", "volume"), c.expected);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, c.shown == nullptr ? "" : std::string(c.shown) + "\n");
  }
  const struct {
    long long value;
    int expected;
    bool named;
  } ints[] = {{0, 0, false}, {3, 3, false},      {4, 3, true},
              {-1, 0, true}, {INT_MIN, 0, true}, {1LL << 40, 3, true}};
  for (const auto& c : ints) {
    SCOPED_TRACE(c.value);
    testing::internal::CaptureStderr();
    EXPECT_EQ(fClampedInt(c.value, 0, 3, "players file", "stars"), c.expected);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("players file: stars \"" + std::to_string(c.value) + "\" is outside 0..3; " +
                        std::to_string(c.expected) + " is used") != std::string::npos,
              c.named)
        << said;
  }
}

// A refusal read again and again (a font's) is said the first time only, and
// the run remembers at most 65,536 such lines, so a reader fed endless new
// values cannot fill memory: the 65,536th different line is still said once,
// the next ones each time they come. Run in a fresh run of this program,
// which has remembered no line yet.
TEST(MR_BOUNDED_NUMBER, RefusalsSaidOnceAreRememberedUpTo65536Lines) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        constexpr int kRemembered = 65536;
        const auto refuse = [](int line) {
          fBoundedIntOnce("x", 0, 9, 5, "font.xml", "field " + std::to_string(line));
        };
        // The lines that fill the memory go nowhere.
        std::fflush(stderr);
        const int kept = dup(STDERR_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDERR_FILENO);
        for (int line = 1; line <= kRemembered; ++line) refuse(line);
        std::fflush(stderr);
        dup2(kept, STDERR_FILENO);
        close(nowhere);
        close(kept);
        testing::internal::CaptureStderr();
        refuse(1);
        refuse(kRemembered);
        refuse(kRemembered + 1);
        refuse(kRemembered + 1);
        const std::string past =
            "font.xml: field " + std::to_string(kRemembered + 1) + " \"x\" is not a number; 5 is used\n";
        EXPECT_EQ(testing::internal::GetCapturedStderr(), past + past);
        std::fflush(nullptr);
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "")
      << "the checks failed in the case's own run of the program (its output is above)";
}

}  // namespace
}  // namespace MRV
