// datagen: makes the game's generated data files from the sources under data/.
//
//   datagen texts  <strings.tsv> <strings.xml>
//   datagen player <template.xml> <packs.xml> <player.xml>
//   datagen scenes <scenes.xml> <group> <window file>...
//
// "player" puts the level catalogue the level tool wrote in place of the template's
// "packs" element; "scenes" lists every window file by its resource name "group file".
// Files are rewritten only when their bytes change.
#include "tools/datagen/TextTable.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string fReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened throws; an empty file reads as "".
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void fWriteFile(const fs::path& path, const std::string& bytes) {
  std::ifstream old(path, std::ios::binary);
  // Identical contents leave the file untouched, so its timestamp does not change.
  if (old && std::string(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()) == bytes)
    return;
  // Missing parent folders are created first, so a fresh output tree works.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void fParse(pugi::xml_document& doc, const std::string& path) {
  const pugi::xml_parse_result result = doc.load_string(fReadFile(path).c_str());
  // The message carries pugixml's description and the byte offset of the error.
  if (!result)
    throw std::runtime_error(path + ": " + result.description() + " at byte " +
                             std::to_string(result.offset));
}

std::string fToText(const pugi::xml_document& doc) {
  std::ostringstream out;
  // One-space indentation with pugixml's default declaration.
  doc.save(out, " ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

void fTexts(const std::string& source, const std::string& target) {
  fWriteFile(target, datagen::fSpreadsheetXml(datagen::fParseTextTable(fReadFile(source))));
}

void fPlayer(const std::string& templatePath, const std::string& packsPath, const std::string& target) {
  pugi::xml_document player, packs;
  fParse(player, templatePath);
  fParse(packs, packsPath);
  pugi::xml_node root = player.document_element();
  pugi::xml_node old = root.child("packs");
  if (!old) throw std::runtime_error(templatePath + ": the template has no \"packs\" element to fill");
  // The copy goes in before the old element, which is then removed, so the catalogue takes the old
  // element's place among its siblings.
  root.insert_copy_before(packs.document_element(), old);
  root.remove_child(old);
  fWriteFile(target, fToText(player));
}

void fScenes(const std::string& target, const std::string& group, std::vector<std::string> files) {
  std::vector<std::string> names;
  // Only file names are kept, folders dropped; e.g. group "gui" and "x/menu.xml" give "gui
  // menu.xml". Duplicates are kept.
  for (const std::string& file : files) names.push_back(fs::path(file).filename().string());
  // Sorting makes the output independent of argument order, so an unchanged file set writes
  // identical bytes.
  std::sort(names.begin(), names.end());
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("scenes");
  for (const std::string& name : names)
    root.append_child("w").append_attribute("file") = (group + " " + name).c_str();
  fWriteFile(target, fToText(doc));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // "scenes" needs no files after the group and then writes an empty "scenes" element.
    if (args.size() == 3 && args[0] == "texts")
      fTexts(args[1], args[2]);
    else if (args.size() == 4 && args[0] == "player")
      fPlayer(args[1], args[2], args[3]);
    else if (args.size() >= 3 && args[0] == "scenes")
      fScenes(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
    else {
      std::fprintf(stderr,
                   "usage: datagen texts SRC OUT | player TEMPLATE PACKS OUT | scenes OUT GROUP FILE...\n");
      // Exit 2 for bad usage, 1 for any thrown error, 0 for success.
      return 2;
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "datagen: %s\n", error.what());
    return 1;
  }
}
