/*
 * Builds one scratch resource tree per process on the first fGet call, moves the process into it
 * and installs an engine file system over it, then writes the small font files and their library.
 * Later writes and removals go through fWrite, fWriteNew and fRemove, all below "Resources". The
 * destructor runs at process exit, unhooks the file system before deleting it, then leaves and
 * deletes the folder.
 */
#include "tests/fuzz/support/FuzzTree.h"

#include <cstdlib>
#include <fstream>

#include <unistd.h>

#include "engine/resources/G_FILE_SYSTEM.h"
#include "tests/engine/gui/GuiTestResources.h"

namespace fs = std::filesystem;

FuzzTree& FuzzTree::fGet() {
  static FuzzTree tree;
  return tree;
}

FuzzTree::FuzzTree() {
  const char* scratch = std::getenv("FUZZ_SCRATCH");
  std::string pattern =
      ((scratch && *scratch ? fs::path(scratch) : fs::temp_directory_path()) / "nonogram-fuzz-XXXXXX")
          .string();
  // mkdtemp fills in the XXXXXX in place, so the pattern then holds the real folder; with no
  // folder no target can run.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  mFolder = pattern;
  setenv("XDG_DATA_HOME", mFolder.c_str(), 1);
  // The folder is current before the file system is made, as at the game's start.
  fs::current_path(mFolder);
  mFiles = new MRV::G_FILE_SYSTEM;
  MRV::mcFILESYSTEM = mFiles;
  fWriteFonts();
}

void FuzzTree::fWriteFonts() {
  std::string library = "<fonts>";
  // For "sans_14" the file goes to "data/share/font/sans_14.xml", while the library names it
  // "data/share/font sans_14.xml", with a space as in resource names.
  for (const char* font : {"sans_14", "sans_20", "bold_20", "bold_32"}) {
    const std::string name = std::string(kFontFolder) + " " + font;
    fWrite(std::string(kFontFolder) + "/" + font + ".xml", guitest::fTinyFontXml());
    fWrite(std::string(kFontFolder) + "/" + font + ".png", "TEX 128 128");
    library +=
        "<font name=\"" + std::string(font) + "\" texture=\"" + name + ".png\" xml=\"" + name + ".xml\"/>";
  }
  fWrite(std::string(kFontFolder) + "/fonts.xml", library + "</fonts>");
}

FuzzTree::~FuzzTree() {
  // The global is cleared first so nothing reaches a deleted file system.
  MRV::mcFILESYSTEM = nullptr;
  delete mFiles;
  std::error_code error;
  // Leaving the folder comes before removing it; error codes keep teardown at exit from throwing.
  fs::current_path(fs::temp_directory_path(), error);
  fs::remove_all(mFolder, error);
}

bool FuzzTree::fWrite(const std::string& path, const void* data, size_t size) {
  const fs::path file = mFolder / "Resources" / path;
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // The error covers only making the folders; a failed open or write shows in the stream's state.
  return !error && static_cast<bool>(out);
}

bool FuzzTree::fWrite(const std::string& path, const std::string& text) {
  return fWrite(path, text.data(), text.size());
}

bool FuzzTree::fWriteNew(const std::string& path, const std::string& text) {
  std::error_code error;
  // A failed check counts as taken, so nothing is written.
  if (fs::exists(mFolder / "Resources" / path, error) || error) return false;
  return fWrite(path, text);
}

void FuzzTree::fRemove(const std::string& path) {
  const fs::path resources = mFolder / "Resources";
  const fs::path file = (resources / path).lexically_normal();
  std::error_code error;
  fs::remove(file, error);
  // Climbing stops at "Resources" or above it, for example with "../x"; removing "a/b/c.xml" then
  // drops b and a if each is left empty.
  for (fs::path folder = file.parent_path();
       folder != resources && folder.string().size() > resources.string().size();
       folder = folder.parent_path()) {
    if (!fs::is_empty(folder, error) || error || !fs::remove(folder, error)) break;
  }
}
