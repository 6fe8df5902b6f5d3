/*
 * Reads how the game prints numbers from its XML look files and fonts, using pugixml. Panel
 * spacing comes from numbers.xml and the stroke count's font and shift from ambient.xml. A font's
 * digit metrics come from its BMFont glyph table, found by name through fonts.xml. The file
 * readers chain these steps: read the look file for the font's name, then look the font up and
 * read its digits; most readers throw std::runtime_error naming the file when something is absent.
 */
#include "tools/levels/ClueLook.h"

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace levelkit {

int FontDigits::fNumberWidth(int value) const {
  // The sign is dropped, so -12 measures as 12; with an advance of 10 for each digit, 12 is 20
  // pixels wide.
  const std::string digits = std::to_string(value < 0 ? -value : value);
  int width = 0;
  for (char digit : digits) width += advance[digit - '0'];
  return width;
}

std::pair<int, int> FontDigits::fNumberInk(int value) const {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  // Ink can start before the pen or end past the last advance, so the range is the min and max
  // over the digits: with advance 10, xoffset 1 and width 8 for each digit, 12 gives {1, 19}.
  int pen = 0, first = INT_MAX, last = INT_MIN;
  for (char digit : digits) {
    const int d = digit - '0';
    first = std::min(first, pen + inkLeft[d]);
    last = std::max(last, pen + inkLeft[d] + inkWidth[d]);
    pen += advance[d];
  }
  return {first, last};
}

namespace {

// The returned root lives inside `document`, so the caller must keep the document alive while
// using it; a buffer that parses but has no root element is refused too.
pugi::xml_node fRoot(pugi::xml_document& document, const std::string& text, const std::string& where) {
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed || !document.document_element())
    throw std::runtime_error(where + ": does not parse: " + parsed.description());
  return document.document_element();
}

// Both panels print with one font; "shift_first" is read as the game reads it.
CluePanelLook fPanel(const pugi::xml_node& element, bool rowPanel, const std::string& where,
                     std::string& font) {
  const std::string name = element.name();
  for (const char* attribute : {"font", "interval", "shift_first"}) {
    if (!element.attribute(attribute))
      throw std::runtime_error(where + ": <" + name + "> lacks " + attribute);
  }
  // `font` carries the first panel's font into the second call, so the second panel is refused
  // when it names a different one.
  if (!font.empty() && font != element.attribute("font").value())
    throw std::runtime_error(where + ": both panels must print with one font");
  font = element.attribute("font").value();
  float x = 0, y = 0;
  // For the row panel, x runs away from the board and y along the line; the column panel swaps the
  // two. A missing second number leaves that coordinate at 0.
  std::istringstream(element.attribute("shift_first").value()) >> x >> y;
  CluePanelLook panel;
  panel.interval = element.attribute("interval").as_int();
  panel.fromBoard = rowPanel ? x : y;
  panel.alongLine = rowPanel ? y : x;
  return panel;
}

std::string fReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot open");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ClueLook fReadClueSpacing(const std::string& numbersXml, const std::string& where) {
  pugi::xml_document document;
  const pugi::xml_node root = fRoot(document, numbersXml, where);
  ClueLook look;
  for (const char* panel : {"numbersLeft", "numbersUp"}) {
    if (!root.child(panel)) throw std::runtime_error(where + ": lacks <" + std::string(panel) + ">");
  }
  look.rows = fPanel(root.child("numbersLeft"), true, where, look.fontName);
  look.columns = fPanel(root.child("numbersUp"), false, where, look.fontName);
  return look;
}

StrokeCountLook fReadStrokeCountLook(const std::string& ambientXml, const std::string& where) {
  pugi::xml_document document;
  // A missing <highlight> gives a null node, which has no attributes, so the check below reports
  // it as lacking font.
  const pugi::xml_node highlight = fRoot(document, ambientXml, where).child("highlight");
  for (const char* attribute : {"font", "shift"}) {
    if (!highlight.attribute(attribute))
      throw std::runtime_error(where + ": <highlight> lacks " + std::string(attribute));
  }
  StrokeCountLook look;
  look.fontName = highlight.attribute("font").value();
  std::istringstream(highlight.attribute("shift").value()) >> look.shiftX >> look.shiftY;
  return look;
}

std::string fFontTableName(const std::string& fontsXml, const std::string& fontName) {
  pugi::xml_document document;
  // An unparsable library and an unknown name both answer "", which the caller reports as no such
  // font; the first element with a matching name wins.
  if (!document.load_buffer(fontsXml.data(), fontsXml.size())) return "";
  for (pugi::xml_node font : document.document_element().children()) {
    if (fontName == font.attribute("name").value()) return font.attribute("xml").value();
  }
  return "";
}

FontDigits fReadFontDigits(const std::string& fontXml, const std::string& where) {
  pugi::xml_document document;
  const pugi::xml_node root = fRoot(document, fontXml, where);
  FontDigits look;
  look.lineHeight = root.child("common").attribute("lineHeight").as_int();
  int top = INT_MAX, bottom = INT_MIN;
  int found = 0;
  // Only glyphs with ids '0' to '9' are counted, and the check below needs exactly ten such
  // entries and a positive lineHeight.
  for (pugi::xml_node glyph : root.child("chars").children("char")) {
    const int code = glyph.attribute("id").as_int();
    if (code < '0' || code > '9') continue;
    look.advance[code - '0'] = glyph.attribute("xadvance").as_int();
    look.inkLeft[code - '0'] = glyph.attribute("xoffset").as_int();
    look.inkWidth[code - '0'] = glyph.attribute("width").as_int();
    // inkTop and inkBottom span the ink of all ten digits: the smallest yoffset and the largest
    // yoffset plus height.
    top = std::min(top, glyph.attribute("yoffset").as_int());
    bottom = std::max(bottom, glyph.attribute("yoffset").as_int() + glyph.attribute("height").as_int());
    ++found;
  }
  if (found != 10 || look.lineHeight <= 0)
    throw std::runtime_error(where + ": the font needs the ten digits and a lineHeight");
  look.inkTop = top;
  look.inkBottom = bottom;
  return look;
}

namespace {

// The digits of a font of the library in the folder of the staged fonts.
FontDigits fReadFontDigitsFiles(const std::string& fontName, const std::string& fontFolder) {
  const std::filesystem::path folder(fontFolder);
  const std::string table = fFontTableName(fReadText(folder / "fonts.xml"), fontName);
  if (table.empty())
    throw std::runtime_error((folder / "fonts.xml").string() + ": no font \"" + fontName + "\"");
  // The table name is a group and a file separated by a space, and only the part after the first
  // space names the file in the folder, so "g d.xml" reads d.xml. Without a space, find gives
  // npos, which plus one is 0, so the whole name is used.
  const std::filesystem::path file = folder / table.substr(table.find(' ') + 1);
  return fReadFontDigits(fReadText(file), file.string());
}

}  // namespace

ClueLook fReadClueLookFiles(const std::string& numbersPath, const std::string& fontFolder) {
  // Spacing is read first because it supplies the font name the digits are looked up by.
  ClueLook look = fReadClueSpacing(fReadText(numbersPath), numbersPath);
  look.digits = fReadFontDigitsFiles(look.fontName, fontFolder);
  return look;
}

StrokeCountLook fReadStrokeCountLookFiles(const std::string& ambientPath, const std::string& fontFolder) {
  StrokeCountLook look = fReadStrokeCountLook(fReadText(ambientPath), ambientPath);
  look.digits = fReadFontDigitsFiles(look.fontName, fontFolder);
  return look;
}

}  // namespace levelkit
