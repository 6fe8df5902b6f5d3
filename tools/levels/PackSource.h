#pragma once
#include <string>
#include <vector>

namespace levelkit {

// Cell marks of a level picture.
constexpr char kMarkFilled = '#';
constexpr char kMarkEmpty = '.';
constexpr char kMarkGiven = 'o';  // empty, shown from the start

// One level as its pack source describes it.
struct Level {
  std::string name;
  std::string file;
  std::string source;  // "pack file:line" for messages
  int id = 0;
  int columns = 0;
  int rows = 0;
  std::string cells;  // row-major marks
  unsigned bonuses = 0;
  int blockX = 5;
  int blockY = 5;
  // The board's cell size and centre: chosen by the level tool's plan (0 until then).
  int cell = 0;
  float positionX = 512;
  float positionY = 384;

  char fMark(int row, int column) const { return cells[row * columns + column]; }
  int fFilledCount() const;
  std::vector<bool> fFilled() const;  // row-major, true for filled cells
};

// One pack: its id, the folder of its level files and its levels in play order.
struct Pack {
  int id = 0;
  int firstLevelId = 1;
  std::string folder;
  std::string source;
  std::vector<Level> levels;
};

// Reads a pack source. Throws std::runtime_error naming the file and line of the first
// malformed line.
Pack fParsePack(const std::string& text, const std::string& sourceName);
Pack fReadPackFile(const std::string& path);

}  // namespace levelkit
