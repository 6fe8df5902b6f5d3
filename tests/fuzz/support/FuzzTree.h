#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace MRV {
class G_FILE_SYSTEM;
}

// The fuzz targets' throw-away resource tree, one per process (fGet): a
// folder of its own under $FUZZ_SCRATCH or the temp folder, whose "Resources"
// the engine's file system makes current as at the game's start, holding the
// game's four fonts (small stand-ins under their real names) and their
// library file. The user's data folder points inside it, so nothing a target
// saves reaches a real one. Removed with everything in it when the process ends.
class FuzzTree {
 public:
  static constexpr const char* kFontFolder = "data/share/font";
  static constexpr const char* kFontLibrary = "data/share/font fonts.xml";

  static FuzzTree& fGet();

  // Writes the bytes at the path below "Resources", making its folders; false
  // when that cannot be done (a file stands where a folder would go).
  bool fWrite(const std::string& path, const void* data, size_t size);
  bool fWrite(const std::string& path, const std::string& text);
  // Writes only where nothing is yet; true when it wrote.
  bool fWriteNew(const std::string& path, const std::string& text);
  // Removes the file, and its folders up to "Resources" that it leaves empty.
  void fRemove(const std::string& path);
  // The folder above "Resources" (also $XDG_DATA_HOME).
  const std::filesystem::path& fFolder() const { return mFolder; }

 private:
  FuzzTree();
  ~FuzzTree();
  FuzzTree(const FuzzTree&) = delete;
  FuzzTree& operator=(const FuzzTree&) = delete;
  void fWriteFonts();

  std::filesystem::path mFolder;
  MRV::G_FILE_SYSTEM* mFiles = nullptr;
};
