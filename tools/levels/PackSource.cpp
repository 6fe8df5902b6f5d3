/*
 * Parses a pack source, line by line, into a Pack and its Levels. PackReader tracks the current
 * line number, whether the pack line was seen, the level being built, and defaults taken from the
 * pack line. `level` directives start levels, picture rows append to the current level, and a
 * blank line, the next `level` or the end of the text commits it. Every error throws
 * std::runtime_error prefixed with "source:line". fReadPackFile reads a whole file as bytes and
 * hands it to fParsePack.
 */
#include "tools/levels/PackSource.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

namespace levelkit {

int Level::fFilledCount() const {
  // Only '#' counts; '.' and 'o' are both unfilled.
  return static_cast<int>(std::count(cells.begin(), cells.end(), kMarkFilled));
}

std::vector<bool> Level::fFilled() const {
  std::vector<bool> filled;
  // Given cells ('o') come out false, like empty ones.
  for (char mark : cells) filled.push_back(mark == kMarkFilled);
  return filled;
}

namespace {

// Reads the lines of one pack source. The format:
//   ; comment
//   pack id=0 first_level=1 folder=data/levels/pack1 [block=5,5] [position=x,y]
//   level file=01.xml name=cat [bonuses=1] [block=bx,by] [position=x,y]
//   <picture rows of # . o>
// A picture ends at a blank line or the next directive. The tool sizes and places every
// board itself; "position" is still read from older sources and then replaced.
class PackReader {
 public:
  // fParsePack builds a fresh reader per text, so no state carries over between sources.
  PackReader(const std::string& sourceName) : mSourceName(sourceName) {}

  Pack fRead(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      ++mLine;
      // Strips the CR of CRLF endings so row widths and mark checks are unaffected.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      fReadLine(line);
    }
    // Commits a last level that has no blank line after it.
    fFinishLevel();
    if (!mHavePack) fFail("no 'pack' line");
    return mPack;
  }

 private:
  [[noreturn]] void fFail(const std::string& message) const {
    throw std::runtime_error(mSourceName + ":" + std::to_string(mLine) + ": " + message);
  }

  void fReadLine(const std::string& line) {
    const auto first = line.find_first_not_of(" \t");
    // A blank or whitespace-only line ends the current picture.
    if (first == std::string::npos) {
      fFinishLevel();
      return;
    }
    // Only a ';' as the first non-blank character starts a comment.
    if (line[first] == ';') return;
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "pack")
      fReadPack(fKeys(words));
    else if (keyword == "level")
      fStartLevel(fKeys(words));
    else
      fReadRow(line.substr(first));
  }

  std::map<std::string, std::string> fKeys(std::istringstream& words) const {
    std::map<std::string, std::string> keys;
    std::string word;
    while (words >> word) {
      const auto eq = word.find('=');
      // A word with no '=' or starting with '=' fails; "k=" gives an empty value, and a repeated
      // key keeps the last value.
      if (eq == std::string::npos || eq == 0) fFail("expected key=value, found '" + word + "'");
      keys[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return keys;
  }

  template <typename T>
  T fNumber(const std::string& key, const std::string& text) const {
    T value{};
    // The whole text must parse: empty text, a leading '+', or trailing characters all fail.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
      fFail("'" + key + "' is not a number: '" + text + "'");
    return value;
  }

  template <typename T>
  void fPair(const std::string& key, const std::string& text, T& x, T& y) const {
    const auto comma = text.find(',');
    // Splits at the first comma only, so "1,2,3" fails because "2,3" is not a number.
    if (comma == std::string::npos) fFail("'" + key + "' needs two numbers as x,y: '" + text + "'");
    x = fNumber<T>(key, text.substr(0, comma));
    y = fNumber<T>(key, text.substr(comma + 1));
  }

  // Names of files the tool writes stay under the output folder: relative,
  // without "." or ".." steps; a level file is one name, a pack folder may
  // have several steps.
  std::string fInsideName(const std::string& key, const std::string& value, bool folders) const {
    const std::filesystem::path path(value);
    // Empty, absolute and root-named paths are rejected before the steps are checked.
    bool inside = !value.empty() && path.is_relative() && !path.has_root_name();
    for (const auto& step : path) {
      // An empty step catches a trailing separator such as "pack1/".
      if (step == "." || step == ".." || step.empty()) inside = false;
    }
    // A level file name may not contain '/' at all.
    if (!folders && value.find('/') != std::string::npos) inside = false;
    if (!inside)
      fFail("'" + key + "' must be " + (folders ? "a relative folder" : "a single file name") +
            " under the output folder: '" + value + "'");
    return value;
  }

  void fReadPack(const std::map<std::string, std::string>& keys) {
    if (mHavePack) fFail("a second 'pack' line");
    mHavePack = true;
    // Keys come in map order, not source order; position and block go to mDefaults, which seeds
    // every later level.
    for (const auto& [key, value] : keys) {
      if (key == "id")
        mPack.id = fNumber<int>(key, value);
      else if (key == "first_level")
        mPack.firstLevelId = fNumber<int>(key, value);
      else if (key == "folder")
        mPack.folder = fInsideName(key, value, true);
      else if (key == "position")
        fPair(key, value, mDefaults.positionX, mDefaults.positionY);
      else if (key == "block")
        fPair(key, value, mDefaults.blockX, mDefaults.blockY);
      else
        fFail("unknown pack key '" + key + "'");
    }
    if (mPack.folder.empty()) fFail("the pack needs a folder");
    mPack.source = mSourceName;
  }

  void fStartLevel(const std::map<std::string, std::string>& keys) {
    if (!mHavePack) fFail("'level' before the 'pack' line");
    // Commits the previous level when no blank line separated it.
    fFinishLevel();
    // Each level starts from the pack defaults (block, position) before its own keys override
    // them.
    mLevel = mDefaults;
    mLevel.source = mSourceName + ":" + std::to_string(mLine);
    // Level numbers count on from the pack's first one; they must stay numbers.
    if (mPack.firstLevelId > std::numeric_limits<int>::max() - static_cast<int>(mPack.levels.size()))
      fFail("'first_level' " + std::to_string(mPack.firstLevelId) + " leaves no number for level " +
            std::to_string(mPack.levels.size() + 1));
    mLevel.id = mPack.firstLevelId + static_cast<int>(mPack.levels.size());
    for (const auto& [key, value] : keys) {
      if (key == "file")
        mLevel.file = fInsideName(key, value, false);
      else if (key == "name")
        mLevel.name = value;
      else if (key == "bonuses")
        mLevel.bonuses = fNumber<unsigned>(key, value);
      else if (key == "position")
        fPair(key, value, mLevel.positionX, mLevel.positionY);
      else if (key == "block")
        fPair(key, value, mLevel.blockX, mLevel.blockY);
      else
        fFail("unknown level key '" + key + "'");
    }
    if (mLevel.file.empty()) fFail("the level needs a file");
    // An unnamed level is named after its file.
    if (mLevel.name.empty()) mLevel.name = mLevel.file;
    mInLevel = true;
  }

  void fReadRow(const std::string& row) {
    // Rows before any level, or after a blank line ended one, fail.
    if (!mInLevel) fFail("picture row outside a level");
    for (char mark : row) {
      if (mark != kMarkFilled && mark != kMarkEmpty && mark != kMarkGiven)
        fFail(std::string("unknown cell mark '") + mark + "' (use # . o)");
    }
    const int width = static_cast<int>(row.size());
    // The first row sets the width and every later row must match it.
    if (mLevel.rows > 0 && width != mLevel.columns)
      fFail("row " + std::to_string(mLevel.rows + 1) + " has " + std::to_string(width) +
            " cells, the rows above have " + std::to_string(mLevel.columns));
    mLevel.columns = width;
    mLevel.cells += row;
    ++mLevel.rows;
  }

  void fFinishLevel() {
    if (!mInLevel) return;
    // A `level` line with no rows fails when the level is committed.
    if (mLevel.rows == 0) fFail("level '" + mLevel.name + "' has no picture");
    mPack.levels.push_back(mLevel);
    mInLevel = false;
  }

  std::string mSourceName;
  // Counts from 1 after the first increment; errors raised at the end of the text report the last
  // line.
  int mLine = 0;
  bool mHavePack = false;
  bool mInLevel = false;
  Pack mPack;
  Level mDefaults;
  Level mLevel;
};

}  // namespace

Pack fParsePack(const std::string& text, const std::string& sourceName) {
  return PackReader(sourceName).fRead(text);
}

Pack fReadPackFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open the pack source");
  std::ostringstream text;
  text << in.rdbuf();
  return fParsePack(text.str(), path);
}

}  // namespace levelkit
