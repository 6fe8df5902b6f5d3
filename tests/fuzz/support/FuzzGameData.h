#pragma once

#include <string>

// The game's own data files around the one a fuzz target feeds: copied once
// from the source tree's data folder into the process's resource tree under
// the names the game reads them by (game.xml, data/data.xml, the configuration
// and catalogues of "other", the look files of GameProcess), and a small level.
namespace fuzzdata {

// The folders the copies stand in: the archive "other" and the look files.
constexpr const char* kOtherFolder = "data/share/main/other";
constexpr const char* kLookFolder = "data/share/main/GameProcess";

// Copies everything once per process; later calls do nothing.
void fStage();
// The source file's bytes ("data/other/store.xml"); empty when unreadable.
std::string fReadSource(const std::string& path);

}  // namespace fuzzdata
