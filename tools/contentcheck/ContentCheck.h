#pragma once
#include "tools/contentcheck/ResourceTree.h"

#include <string>
#include <vector>

namespace contentkit {

// What a check found: problems make the data unfit for the game; notes only inform
// (windows the code can open that no window file provides yet).
struct CheckReport {
  std::vector<std::string> problems;
  std::vector<std::string> notes;
  // Every resource reference found in the data, with the group it resolved to.
  std::vector<std::pair<std::string, std::string>> resolved;
};

// Checks the tree against everything the game relies on: named files, references,
// parsing, editions, text keys and format placeholders, fonts, animations, windows and
// their layouts, levels and the level catalogue, trophies, shop, sounds, cursor, loading
// screen and side bars. Each problem names the file and what is wrong.
CheckReport fCheckContent(const ResourceTree& tree);

}  // namespace contentkit
