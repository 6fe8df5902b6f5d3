// The font tool: renders the game's bitmap fonts from TrueType faces.
//
//   font_tool --out DIR [--group NAME] [--chars-from FILE]... NAME=TTF:SIZE[:WIDTH]...
//
// For every NAME it writes DIR/NAME.png (the glyph page: the smallest that
// holds the glyphs, or WIDTH pixels wide when given) and DIR/NAME.xml (its
// BMFont glyph table), and DIR/fonts.xml, the font library listing them all by
// the resource names "GROUP NAME.png" and "GROUP NAME.xml". Every font holds
// Latin-1, the typographic marks our texts use and every character of the
// --chars-from files (UTF-8 texts such as the text table).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/ToolUsage.h"
#include "tools/fonts/FontBuilder.h"

namespace {

struct FontSpec {
  std::string name;
  std::string ttf;
  int size = 0;
  int pageWidth = 0;  // 0: the smallest page
};

// NAME=TTF:SIZE, or NAME=TTF:SIZE:WIDTH for a page of that width.
FontSpec fParseSpec(const std::string& text) {
  const size_t eq = text.find('=');
  size_t colon = text.rfind(':');
  if (eq == std::string::npos || colon == std::string::npos || colon < eq)
    throw std::runtime_error("a font is NAME=TTF:SIZE[:WIDTH], not " + text);
  int pageWidth = 0;
  const size_t before = text.rfind(':', colon - 1);
  if (before != std::string::npos && before > eq &&
      text.find_first_not_of("0123456789", before + 1) == colon) {
    pageWidth = std::atoi(text.c_str() + colon + 1);
    colon = before;
  }
  FontSpec request{text.substr(0, eq), text.substr(eq + 1, colon - eq - 1),
                   std::atoi(text.c_str() + colon + 1), pageWidth};
  if (request.name.empty() || request.size < 4 || request.size > 256)
    throw std::runtime_error("bad font " + text);
  // The name becomes NAME.png and NAME.xml in the output folder, nowhere else.
  if (request.name == "." || request.name == ".." || request.name.find('/') != std::string::npos)
    throw std::runtime_error("a font name is a single file name, not " + request.name);
  return request;
}

std::string fReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void fWriteFile(const std::filesystem::path& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void fWriteText(const std::filesystem::path& path, const std::string& text) {
  fWriteFile(path, text.data(), text.size());
}

const char* const kUsage =
    "font_tool --out DIR [--group NAME] [--chars-from FILE]... NAME=TTF:SIZE[:WIDTH]...";

int fRun(int argc, char** argv) {
  std::filesystem::path out;
  std::string group = "data/share/font";
  std::set<std::uint32_t> codes = fontkit::fStandardCodes();
  std::vector<FontSpec> specs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--out" || arg == "--group" || arg == "--chars-from") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--out") out = value;
      if (arg == "--group") group = value;
      if (arg == "--chars-from") {
        const std::set<std::uint32_t> more = fontkit::fCodesOfUtf8(fReadFile(value));
        codes.insert(more.begin(), more.end());
      }
    } else {
      specs.push_back(fParseSpec(arg));
    }
  }
  if (out.empty() || specs.empty()) {
    std::fprintf(stderr, "usage: %s\n", kUsage);
    return 2;
  }
  std::filesystem::create_directories(out);
  std::vector<fontkit::LibraryEntry> library;
  for (const FontSpec& request : specs) {
    std::vector<std::uint32_t> missing;
    const fontkit::Font font =
        fontkit::fRenderFont(request.ttf, request.size, codes, missing, request.pageWidth);
    for (std::uint32_t code : missing)
      std::fprintf(stderr, "font_tool: %s has no glyph U+%04X\n", request.name.c_str(), code);
    const std::vector<std::uint8_t> png = fontkit::fPagePng(font);
    fWriteFile(out / (request.name + ".png"), png.data(), png.size());
    fWriteText(out / (request.name + ".xml"), fontkit::fBmFontXml(font, request.name + ".png"));
    library.push_back(
        {request.name, group + " " + request.name + ".png", group + " " + request.name + ".xml"});
  }
  fWriteText(out / "fonts.xml", fontkit::fLibraryXml(library));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int answered =
      tool_usage::fAnswerOptions(argc, argv, "font_tool", kUsage, {{"--out", "--group", "--chars-from"}, {}});
  if (answered >= 0) return answered;
  try {
    return fRun(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "font_tool: %s\n", e.what());
    return 1;
  }
}
