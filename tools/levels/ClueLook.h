#pragma once
#include <string>
#include <utility>

namespace levelkit {

// Where the look files and fonts live in the staged tree, as the game names them.
constexpr const char* kNumbersLook = "data/share/main/GameProcess numbers.xml";
constexpr const char* kFontLibrary = "data/share/font fonts.xml";
constexpr const char* kAmbientLook = "data/share/main/GameProcess ambient.xml";

// One clue panel's spacing from numbers.xml: the distance from the board's edge to the
// centre of the number nearest to it, the offset of every number from its line's centre
// line, and the distance between neighbouring numbers of one line.
struct CluePanelLook {
  float fromBoard = 0;
  float alongLine = 0;
  int interval = 0;
};

// A font's digits as its BMFont file gives them.
struct FontDigits {
  int advance[10] = {};
  int inkLeft[10] = {};   // where each digit's ink starts after the pen (its xoffset)
  int inkWidth[10] = {};  // and how wide it is
  int lineHeight = 0;
  int inkTop = 0;     // the digits' highest ink row below the line's top
  int inkBottom = 0;  // one below their lowest ink row

  // The pixels a number takes along its line: the sum of its digits' advances.
  int fNumberWidth(int value) const;
  // The columns a number's ink covers, from where its pen starts: first and one past
  // the last.
  std::pair<int, int> fNumberInk(int value) const;
};

// How the game prints clue numbers: the clue font's digits and the spacing of both panels
// (from numbers.xml). The level tool sizes boards with it and the content check measures
// every level's numbers with it.
struct ClueLook {
  std::string fontName;
  FontDigits digits;
  CluePanelLook rows;
  CluePanelLook columns;
};

// How the game prints the count on the cells of a dragged stroke (ambient.xml's
// "highlight"): the highlight font's digits, centred on the cell's centre moved by the
// shift.
struct StrokeCountLook {
  std::string fontName;
  FontDigits digits;
  int shiftX = 0, shiftY = 0;
};

// Reads the spacing of both panels and the name of their font from numbers.xml. Throws
// std::runtime_error naming `where` and what is missing.
ClueLook fReadClueSpacing(const std::string& numbersXml, const std::string& where);
// Reads the highlight's font name and shift from ambient.xml (its digits are left
// empty). Throws std::runtime_error naming `where` and what is missing.
StrokeCountLook fReadStrokeCountLook(const std::string& ambientXml, const std::string& where);
// The resource name of a font's glyph table in the font library fonts.xml, or "".
std::string fFontTableName(const std::string& fontsXml, const std::string& fontName);
// The digits of a font's glyph table. Throws naming `where` when they are not all there.
FontDigits fReadFontDigits(const std::string& fontXml, const std::string& where);

// The look from files: numbers.xml and the folder of the staged fonts (with fonts.xml).
ClueLook fReadClueLookFiles(const std::string& numbersPath, const std::string& fontFolder);
// The same for the counts of a stroke: ambient.xml and the folder of the staged fonts.
StrokeCountLook fReadStrokeCountLookFiles(const std::string& ambientPath, const std::string& fontFolder);

}  // namespace levelkit
