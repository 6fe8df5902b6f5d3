#pragma once
#include "tools/levels/PackSource.h"

#include <string>
#include <vector>

namespace levelkit {

// The board geometry every level shares: blocks laid out without gaps, drawn by the block
// picture of 5x5 cells. Cell sizes and places are chosen per level (BoardPlan.h), inside
// the game's play area (game::PZ_BOARD_FIT).
struct BoardRules {
  static constexpr int kShiftBlock = 0;
  static constexpr int kBlockPicture = 5;  // the image kit draws block pictures of 5x5 cells
  // A stroke mark's ring lies in the outer 3 pixels of its picture (the image kit draws it
  // so); the stroke's count stands inside it.
  static constexpr int kMarkRing = 3;
};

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
// The part of the check about size alone: a rectangle of cells that fits the screen at
// the smallest cell size (the game's own rule, game::PZ_BOARD_FIT::fSizeProblem). Tools
// that draw level pictures refuse larger ones with it.
std::vector<std::string> fCheckBoardSize(const Level& level);

// Checks a set of packs: every level, plus level ids unique across the packs and pack
// ids unique.
std::vector<std::string> fCheckPacks(const std::vector<Pack>& packs, std::vector<Proof>* proofs = nullptr);

}  // namespace levelkit
