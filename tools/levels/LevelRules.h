#pragma once
#include "tools/levels/PackSource.h"

#include <string>
#include <vector>

namespace levelkit {

// The board geometry every level shares: one cell size (the reveal animations are drawn
// for it), blocks laid out without gaps, and the room the clue numbers take beside and
// above the board on the 1024x768 screen.
struct BoardRules {
  static constexpr float kCellSize = 24.0f;
  static constexpr int kShiftBlock = 0;
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;
  static constexpr int kClueInterval = 20;  // distance between two clue numbers of a line
  static constexpr int kClueMargin = 12;    // from the board to the nearest number, and beyond the farthest
  static constexpr int kBlockPicture = 5;   // the image kit draws a picture for 5x5 blocks only
};

// Screen rectangle taken by a board with its clue numbers.
struct BoardBounds {
  float left = 0, top = 0, right = 0, bottom = 0;
};
BoardBounds fBoardBounds(const Level& level);

// What the line-logic proof found for one level.
struct Proof {
  bool solved = false;
  double milliseconds = 0;
  std::vector<int> undecided;  // row-major indices of the cells line logic left open
  int solutions = 0;           // counted only when line logic stops: 1, 2 (ambiguous) or -1 (gave up)
};
Proof fProveLevel(const Level& level);

// Checks a level against the rules of the level format and the uniqueness proof.
// Answers one message per violation; an empty list accepts the level.
std::vector<std::string> fCheckLevel(const Level& level, Proof* proof = nullptr);
// The part of the check about size alone: a rectangle of cells whose board and clue
// numbers fit the screen. Tools that draw level pictures refuse larger ones with it.
std::vector<std::string> fCheckBoardSize(const Level& level);

// Checks a set of packs: every level, plus level ids unique across the packs and pack
// ids unique.
std::vector<std::string> fCheckPacks(const std::vector<Pack>& packs, std::vector<Proof>* proofs = nullptr);

}  // namespace levelkit
