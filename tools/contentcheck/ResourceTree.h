#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace contentkit {

// The pixel size of a PNG picture, or nothing when the bytes are no PNG.
std::optional<std::pair<int, int>> fPngSize(const std::string& bytes);

// One registered group: a folder's own files (not its sub-folders) or an archive's entries.
struct ResourceGroup {
  std::string name;
  bool archive = false;
  std::map<std::string, std::string> files;  // file name -> bytes
};

// Where a resource name leads, or why it leads nowhere.
struct Lookup {
  const std::string* bytes = nullptr;
  std::string group;   // the group it was found in ("" for the root)
  std::string reason;  // empty when found
};

// The staged "Resources" tree held in memory, registered in the game's order: the root's
// files, "data", the archives "data/share/main/other" and "data/share/image/gui", every
// group of the resource list, then "data/<lang>". Names are looked up by the game's rules:
// "group file" with exactly one blank, or a bare file name searched in the root and then
// in every group in registration order (so is a name whose first word is no group). Archives may also be
// folders of the same name. Tests change files in memory to break one thing at a time.
class ResourceTree {
 public:
  // Reads the tree under `root`; problems met while reading go to `problems`.
  static ResourceTree fLoad(const std::string& root, const std::string& password,
                            std::vector<std::string>& problems);

  Lookup fFind(const std::string& name) const;
  const ResourceGroup* fGroup(const std::string& name) const;
  const std::vector<ResourceGroup>& fGroups() const { return mGroups; }
  // Index of a group in registration order, or -1.
  int fGroupIndex(const std::string& name) const;
  // Plain files under the root (paths with "/"), archives excluded.
  const std::set<std::string>& fPlainFiles() const { return mPlainFiles; }
  const std::set<std::string>& fArchives() const { return mArchives; }

  // Test helpers: replace or drop one file of a group (false when there is none).
  bool fReplace(const std::string& group, const std::string& file, const std::string& bytes);
  bool fRemove(const std::string& group, const std::string& file);
  std::string* fBytes(const std::string& group, const std::string& file);
  bool fRemovePlainFile(const std::string& path) { return mPlainFiles.erase(path) > 0; }

 private:
  void fRegister(const std::string& root, const std::string& name, const std::string& password,
                 std::vector<std::string>& problems);
  std::string fListedValue(const std::string& group, const std::string& file, const char* element) const;

  std::vector<ResourceGroup> mGroups;  // [0] is the root
  std::set<std::string> mPlainFiles;
  std::set<std::string> mArchives;
};

}  // namespace contentkit
