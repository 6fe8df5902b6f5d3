#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The hand-written glyph table of tests/data/fonts, as the text of a font
// resource for the list box tests' repositories.
inline std::string fHandFontXml() {
  std::ifstream file(NONOGRAM_TEST_DATA "/fonts/hand_font.xml");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
