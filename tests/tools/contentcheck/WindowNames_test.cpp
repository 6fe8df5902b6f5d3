// The content check's list of windows stays in step with the game's code: every window name
// the code opens, hides or looks for (a literal, a named constant or a list it walks, handed to
// one of the calls that take a window name) is on the list, and every name on the list is still
// used by the code. A name the code starts using is then checked in the data too.
#include "tools/contentcheck/ContentRules.h"

// gcc 12 under -fsanitize=address,undefined -O2 warns that the std::function inside
// the regex automaton's states "may be used uninitialized" where a state is moved; it
// is not (a false positive inside libstdc++). The warning is turned off for the lines
// of <regex> and of the headers it brings in first (std::function's among them), so it
// stays on for this file's own code. <regex> therefore comes before the other headers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The calls whose first argument is a window's name: the window manager's, the window's own
// dialogs, and the game's helpers that pass a name on to them.
const char* const kWindowCall =
    R"(\b(?:fShow|fHide|fFind|fFindShown|fIsShown|fShowDialog|fLoadResources|fUnloadResources|fSendMessage|)"
    R"(fShowWindow|fHideWindow|fShowLossDialog|fSwitchSection)\b(?:<[^<>()]*>)?\s*\(\s*)";

// Names the same calls take that are no windows: the ad placements and a trophy.
const std::set<std::string> kNotWindows = {"apple_top", "flurry_top", "larkspire_fs", "tr_all_trophy"};

// The text without comments; string literals are kept whole.
std::string fWithoutComments(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      const size_t end = text.find('"', i + 1);
      out += text.substr(i, end - i + 1);
      i = end;
    } else if (text.compare(i, 2, "//") == 0) {
      i = text.find('\n', i) - 1;
    } else if (text.compare(i, 2, "/*") == 0) {
      i = text.find("*/", i) + 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> fLiterals(const std::string& text) {
  std::vector<std::string> found;
  static const std::regex literal(R"x("([^"]*)")x");
  for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
    found.push_back((*it)[1]);
  return found;
}

// The game's and the framework's sources, comments removed.
std::vector<std::string> fSources() {
  std::vector<std::string> sources;
  for (const char* folder : {"game", "framework"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(NONOGRAM_SOURCE_DIR) / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      std::ifstream file(entry.path());
      std::stringstream text;
      text << file.rdbuf();
      sources.push_back(fWithoutComments(text.str()));
    }
  }
  return sources;
}

// Named texts and named lists of texts: "constexpr const char* kName = ..." in any source.
std::map<std::string, std::vector<std::string>> fConstants(const std::vector<std::string>& sources) {
  std::map<std::string, std::vector<std::string>> constants;
  static const std::regex single(R"(constexpr\s+const\s+char\s*\*\s*(?:const\s+)?(\w+)\s*=\s*("[^"]*"))");
  static const std::regex list(
      R"(constexpr\s+const\s+char\s*\*\s*(?:const\s+)?(\w+)\s*\[\s*\]\s*=\s*\{([^}]*)\})");
  for (const std::string& text : sources) {
    for (const std::regex* form : {&single, &list}) {
      for (std::sregex_iterator it(text.begin(), text.end(), *form), end; it != end; ++it)
        constants[(*it)[1]] = fLiterals((*it)[2]);
    }
  }
  return constants;
}

// The names a statement hands to a window call: a literal, a constant (also one of a class,
// "CLASS::NAME"), or the variable of a range loop over a braced list or a named list.
void fCollectStatement(const std::string& statement,
                       const std::map<std::string, std::vector<std::string>>& constants,
                       std::set<std::string>& names) {
  static const std::regex call(std::string(kWindowCall) + R"x(("[^"]*"|[\w:]+))x");
  static const std::regex loop(R"(for\s*\(\s*const\s+char\s*\*\s*(\w+)\s*:\s*(\{[^}]*\}|\w+)\s*\))");
  std::map<std::string, std::vector<std::string>> loopValues;
  for (std::sregex_iterator it(statement.begin(), statement.end(), loop), end; it != end; ++it) {
    const std::string over = (*it)[2];
    auto named = constants.find(over);
    loopValues[(*it)[1]] = over[0] == '{'             ? fLiterals(over)
                           : named != constants.end() ? named->second
                                                      : std::vector<std::string>{};
  }
  for (std::sregex_iterator it(statement.begin(), statement.end(), call), end; it != end; ++it) {
    std::string argument = (*it)[1];
    if (argument[0] == '"') {
      names.insert(argument.substr(1, argument.size() - 2));
      continue;
    }
    argument = argument.substr(argument.rfind(':') == std::string::npos ? 0 : argument.rfind(':') + 1);
    const std::map<std::string, std::vector<std::string>>* lookups[] = {&loopValues, &constants};
    for (const auto* values : lookups) {
      auto found = values->find(argument);
      if (found != values->end()) names.insert(found->second.begin(), found->second.end());
    }
  }
}

std::set<std::string> fNamesInCode() {
  const std::vector<std::string> sources = fSources();
  const auto constants = fConstants(sources);
  std::set<std::string> names;
  for (const std::string& text : sources) {
    std::stringstream statements(text);
    std::string statement;
    while (std::getline(statements, statement, ';')) fCollectStatement(statement, constants, names);
  }
  for (const std::string& name : kNotWindows) names.erase(name);
  return names;
}

std::set<std::string> fListed() {
  std::set<std::string> names;
  for (const contentkit::rules::WindowRule& rule : contentkit::rules::kWindows) names.insert(rule.name);
  return names;
}

std::string fJoin(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += " " + name;
  return out;
}

TEST(WindowNames, EveryNameTheCodeUsesIsOnTheContentChecksList) {
  const std::set<std::string> listed = fListed();
  std::set<std::string> missing;
  for (const std::string& name : fNamesInCode()) {
    if (!listed.count(name)) missing.insert(name);
  }
  EXPECT_TRUE(missing.empty()) << "add to kWindows in tools/contentcheck/ContentRules.h:" << fJoin(missing);
}

TEST(WindowNames, EveryNameOnTheListIsStillUsedByTheCode) {
  const std::set<std::string> used = fNamesInCode();
  std::set<std::string> stale;
  for (const std::string& name : fListed()) {
    if (!used.count(name)) stale.insert(name);
  }
  EXPECT_TRUE(stale.empty()) << "no code opens, hides or looks for:" << fJoin(stale);
}

// The scan itself: each form the code hands a name in is found, and calls of other kinds
// and texts that are no window names are not taken.
TEST(WindowNames, TheScanFindsEachFormOfName) {
  const std::map<std::string, std::vector<std::string>> constants = {{"kSingle", {"Named"}},
                                                                     {"kList", {"Listed_A", "Listed_B"}}};
  std::set<std::string> names;
  for (const char* statement : {
           R"(windows->fShow("Literal", false))",
           R"(fShowDialog<MRV_GF::G_WINDOW_CONFIRM>("Dialog"))",
           R"(if (mWindowManager->fFind(kSingle) != nullptr) x = 1)",
           R"(manager->fIsShown(PZ_STEP::kSingle))",
           R"(for (const char* name : {"Braced_A", "Braced_B"}) windows->fHide(name, immediate))",
           R"(for (const char* carrier : kList) windows->fFind(carrier))",
           R"(player->fFindItem("not_a_window"))",
           R"(label->fSetText("Not_A_Window"))",
       })
    fCollectStatement(statement, constants, names);
  EXPECT_EQ(names, (std::set<std::string>{"Literal", "Dialog", "Named", "Braced_A", "Braced_B", "Listed_A",
                                          "Listed_B"}));
}

}  // namespace
