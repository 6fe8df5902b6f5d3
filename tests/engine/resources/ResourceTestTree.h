#pragma once

// A throw-away folder for file-system tests: made unique under the system's
// temp folder, made the current directory while the test runs, and removed
// afterwards with everything the test wrote into it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace resources_test {
class ResourceTestTree {
 public:
  ResourceTestTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nonogram-files-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (made) mRoot = made;
    mPrevious = std::filesystem::current_path();
    std::filesystem::current_path(mRoot);
  }

  ~ResourceTestTree() {
    std::error_code ec;
    std::filesystem::current_path(mPrevious, ec);
    std::filesystem::remove_all(mRoot, ec);
  }

  ResourceTestTree(const ResourceTestTree&) = delete;
  ResourceTestTree& operator=(const ResourceTestTree&) = delete;

  const std::filesystem::path& fRoot() const { return mRoot; }

  // Writes a file below the root, making its folders.
  std::filesystem::path fWrite(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path path = mRoot / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  static std::string fRead(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path mRoot;
  std::filesystem::path mPrevious;
};

// Bytes that deflate well, and bytes that do not (so they are stored).
inline std::string fCompressibleText(size_t size) {
  std::string text;
  while (text.size() < size) text += "row 7: 1 3 1 2; column 4: 5 1\n";
  text.resize(size);
  return text;
}

inline std::string fNoise(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    seed = seed * 1664525u + 1013904223u;
    c = static_cast<char>(seed >> 24);
  }
  return bytes;
}
}  // namespace resources_test
