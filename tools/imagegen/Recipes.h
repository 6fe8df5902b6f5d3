#pragma once
#include "tools/imagegen/Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace imagekit {

// Where a picture goes: a plain folder of the staged game data, the folder of a
// password-protected archive that the archive tool packs later, or a folder of
// pictures that the build puts into the program itself (the game's icon, which
// a box's process, the program run afresh, shows before any data is read).
enum class Destination { Resources, Archive, Program };

// One picture of the game's visual kit.
struct Recipe {
  Destination destination;
  std::string folder;  // resource group, e.g. "data/share/image/game"
  std::string file;    // e.g. "cell_yes.png"
  int width;
  int height;
  std::string layout;  // what the cells of a strip or sheet hold
  std::function<Canvas()> make;
};

// Pictures of one folder that the game draws together, packed into one atlas
// (see Atlas): its texture and its description go into the same folder, a
// plain one of the staged game data or an archive's.
struct AtlasRecipe {
  std::string folder;
  std::string texture;      // e.g. "board_atlas.png"
  std::string description;  // e.g. "board_atlas.xml"
  // Pages of fonts the font tool has staged ("group name": the page "group
  // name.png" and its glyph table "group name.xml"), placed first, each cut
  // below its last glyph; its frame is named by the page's whole name.
  std::vector<std::string> fontPages;
  std::vector<std::string> files;
  Destination destination = Destination::Resources;
  // The widest the atlas may be (a power of two): wider pictures need more.
  int maxWidth = 512;
  // How many orders of placing the pictures are tried for the smallest
  // texture (see Atlas).
  int orders = 1;
};

// The atlas of the board's frame and ruler ticks, the mistake panel's
// background, slot locks and signs, the hint button with its glow and the
// other controls beside the board (shop, cancel, pause buttons, tool switch)
// with the flying hint and bonus coin, so that each of them is drawn in one
// go and the controls drawn one after the other join each other; and
// the atlas of a dragged stroke, whose cells show the stroke mark and their
// number in the highlight's font (ambient.xml), one after the other: the
// font's page and the marks of every cell size, so that a stroke is drawn
// in one go, with the strikes over the clue numbers drawn just before it;
// and the atlases of the windows (their fonts' pages and the pictures drawn
// between their texts), of the browsers' menu bar and of the pack list's
// pictures (one thumbnail for each of `packCount` packs).
std::vector<AtlasRecipe> fAtlasRecipes(const std::vector<int>& cellSizes, int packCount);

// A level picture (row-major '#' filled) for thumbnails and help pages.
struct PuzzlePicture {
  std::string name;
  int columns = 0;
  int rows = 0;
  std::string cells;
};

// A level picture as a solved board centred in a picture of w x h, with or without cell lines.
Canvas fBoardPicture(const PuzzlePicture& picture, int w, int h, bool withGrid);

// Every picture of the kit; thumbnails and help pages draw the given level pictures
// (at least two are needed).
std::vector<Recipe> fRecipes(const std::vector<PuzzlePicture>& pictures);
// The board pictures drawn for each cell size the levels use (named as the level files
// name them): the block tile and the two stroke marks, their lines one pixel sharp.
std::vector<Recipe> fBoardRecipes(const std::vector<int>& cellSizes);

}  // namespace imagekit
