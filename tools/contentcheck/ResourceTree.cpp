/*
 * Loads a staged resources folder into memory as an ordered list of groups and resolves resource
 * names against it. fLoad first walks the whole folder and sorts every regular file into ZIP
 * archives or plain files. It then builds group 0 from the root's own files and registers further
 * groups through fRegister: the fixed three, those named in resource_list.xml, then the language
 * folder. fRegister fills a group from a folder's files or from an archive's entries. fFind,
 * fGroup and fGroupIndex search mGroups in registration order, so the first group that holds a
 * name wins. fBytes, fReplace and fRemove change only the bytes held in memory, never the disk.
 */
#include "tools/contentcheck/ResourceTree.h"

#include "engine/resources/MR_ZIP_ARCHIVE.h"

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>

namespace fs = std::filesystem;

namespace contentkit {

namespace {

std::string fReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fIsZip(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[3] = {};
  in.read(magic, 3);
  // All three bytes must be read; a shorter file leaves the stream failed and counts as no
  // archive. A file starting 'P','K',3 is an archive whatever its extension.
  return in && magic[0] == 'P' && magic[1] == 'K' && magic[2] == 3;
}

}  // namespace

std::optional<std::pair<int, int>> fPngSize(const std::string& bytes) {
  // Only bytes 1..3 are matched against "PNG". Fewer than 24 bytes cannot hold both size words, so
  // the result is nothing.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return std::nullopt;
  // Reads a big-endian 32-bit word; e.g. bytes 00 00 01 00 give 256.
  auto word = [&](size_t at) {
    return (int(std::uint8_t(bytes[at])) << 24) | (int(std::uint8_t(bytes[at + 1])) << 16) |
           (int(std::uint8_t(bytes[at + 2])) << 8) | int(std::uint8_t(bytes[at + 3]));
  };
  // A PNG's first chunk keeps the width at offset 16 and the height at 20.
  return std::make_pair(word(16), word(20));
}

ResourceTree ResourceTree::fLoad(const std::string& root, const std::string& password,
                                 std::vector<std::string>& problems) {
  ResourceTree tree;
  if (!fs::is_directory(root)) {
    problems.push_back(root + ": no such folder");
    return tree;
  }
  // This walk is recursive: mPlainFiles and mArchives get files at any depth, as paths relative to
  // root with '/' separators.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    if (fIsZip(entry.path()))
      tree.mArchives.insert(relative);
    else
      tree.mPlainFiles.insert(relative);
  }
  // The root is group 0 under the name "", which fRegister refuses, so no later registration can
  // replace it; only the root's own files go in, not its sub-folders.
  tree.mGroups.push_back({"", false, {}});
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.is_regular_file())
      tree.mGroups[0].files[entry.path().filename().string()] = fReadFile(entry.path());
  }
  // These come before the resource list is read, because resource_list.xml is looked up in the
  // second of them.
  for (const char* group : {"data", "data/share/main/other", "data/share/image/gui"})
    tree.fRegister(root, group, password, problems);
  pugi::xml_document list;
  const Lookup found = tree.fFind("data/share/main/other resource_list.xml");
  // A missing or unparsable list is skipped silently. Each child element's "value" attribute names
  // one more group; names already registered are dropped by fRegister.
  if (found.bytes && list.load_string(found.bytes->c_str())) {
    for (pugi::xml_node entry : list.document_element().children()) {
      if (entry.attribute("value"))
        tree.fRegister(root, entry.attribute("value").value(), password, problems);
    }
  }
  // Reads the "lang" child's value in the root's game.xml; e.g. <game><lang value="en"/></game>
  // registers "data/en" last.
  const std::string lang = tree.fListedValue("", "game.xml", "lang");
  if (!lang.empty()) tree.fRegister(root, "data/" + lang, password, problems);
  return tree;
}

std::string ResourceTree::fListedValue(const std::string& group, const std::string& file,
                                       const char* element) const {
  const ResourceGroup* g = fGroup(group);
  // Returns "" when the group, the file, the parse or the attribute is missing, so callers cannot
  // tell these cases apart.
  if (!g || !g->files.count(file)) return "";
  pugi::xml_document doc;
  if (!doc.load_string(g->files.at(file).c_str())) return "";
  return doc.document_element().child(element).attribute("value").value();
}

void ResourceTree::fRegister(const std::string& root, const std::string& name, const std::string& password,
                             std::vector<std::string>& problems) {
  // Rejects names that could leave root: empty names, names holding "..", or names starting with
  // '/'; e.g. "data/../x" is refused.
  if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') {
    problems.push_back("resource list: \"" + name + "\" is not a folder below Resources");
    return;
  }
  // A group is registered at most once; a repeat is dropped and the first position is kept.
  if (fGroup(name)) return;
  const fs::path path = fs::path(root) / name;
  ResourceGroup group{name, false, {}};
  if (fs::is_directory(path)) {
    for (const auto& entry : fs::directory_iterator(path)) {
      if (entry.is_regular_file()) group.files[entry.path().filename().string()] = fReadFile(entry.path());
    }
  } else if (fs::is_regular_file(path)) {
    group.archive = true;
    std::list<std::string> names;
    // The listing supplies every entry name; an archive that cannot be listed adds no group.
    if (!MRV::fListZipEntries(path.string(), names)) {
      problems.push_back(name + ": not a readable ZIP archive");
      return;
    }
    // Entries the reader delivers go into files under their entry names, with the bytes copied
    // into a std::string.
    MRV::fReadAllZipEntries(
        path.string(), password.c_str(), [&](const std::string& entry, const MRV::MS_ZIP_DATA& data) {
          group.files[entry] = std::string(static_cast<const char*>(data.data), data.size);
        });
    // Any listed entry the reader did not deliver is reported, yet the group is still added with
    // the entries that did read.
    for (const std::string& entry : names) {
      if (!group.files.count(entry))
        problems.push_back(name + " " + entry + ": the entry does not read with the archive password");
    }
  } else {
    // Neither a folder nor a file: the name is reported and no group is added.
    problems.push_back(name + ": the group is registered but nothing is there");
    return;
  }
  mGroups.push_back(std::move(group));
}

Lookup ResourceTree::fFind(const std::string& name) const {
  Lookup result;
  if (name.empty()) {
    result.reason = "the name is empty";
    return result;
  }
  const size_t blank = name.find(' ');
  // No blank: a bare name is searched in every group in registration order, root first; e.g.
  // "game.xml" is found in group "".
  if (blank == std::string::npos) {
    for (const ResourceGroup& group : mGroups) {
      auto it = group.files.find(name);
      if (it != group.files.end()) {
        result.bytes = &it->second;
        result.group = group.name;
        return result;
      }
    }
    result.reason = "no registered group holds a file of that name";
    return result;
  }
  // Two or more blanks are refused; e.g. "gui a b.png".
  if (name.find(' ', blank + 1) != std::string::npos) {
    result.reason = "a resource name holds exactly one blank, between group and file";
    return result;
  }
  // E.g. "data/share/main/other resource_list.xml" splits into group "data/share/main/other" and
  // file "resource_list.xml".
  const std::string groupName = name.substr(0, blank), file = name.substr(blank + 1);
  const ResourceGroup* group = fGroup(groupName);
  if (!group) {
    // Like the game, a name whose first word is no group is looked up whole.
    for (const ResourceGroup& any : mGroups) {
      // The name is searched whole, blank included; e.g. "my font.xml" when no group is named
      // "my".
      auto it = any.files.find(name);
      if (it != any.files.end()) {
        result.bytes = &it->second;
        result.group = any.name;
        return result;
      }
    }
    result.reason = "the group \"" + groupName + "\" is not registered";
    return result;
  }
  auto it = group->files.find(file);
  if (it == group->files.end()) {
    result.reason = "the group \"" + groupName + "\" has no file \"" + file + "\"";
    return result;
  }
  // bytes points at the string inside the group's map, so fRemove of that file leaves it dangling.
  result.bytes = &it->second;
  result.group = groupName;
  return result;
}

const ResourceGroup* ResourceTree::fGroup(const std::string& name) const {
  const int index = fGroupIndex(name);
  return index < 0 ? nullptr : &mGroups[index];
}

int ResourceTree::fGroupIndex(const std::string& name) const {
  // Linear search; the first group with the name wins.
  for (size_t i = 0; i < mGroups.size(); ++i) {
    if (mGroups[i].name == name) return int(i);
  }
  return -1;
}

std::string* ResourceTree::fBytes(const std::string& group, const std::string& file) {
  const int index = fGroupIndex(group);
  if (index < 0) return nullptr;
  auto it = mGroups[index].files.find(file);
  return it == mGroups[index].files.end() ? nullptr : &it->second;
}

bool ResourceTree::fReplace(const std::string& group, const std::string& file, const std::string& bytes) {
  const int index = fGroupIndex(group);
  if (index < 0) return false;
  // Through operator[], a file missing from an existing group is added, so false means only that
  // the group is missing.
  mGroups[index].files[file] = bytes;
  return true;
}

bool ResourceTree::fRemove(const std::string& group, const std::string& file) {
  const int index = fGroupIndex(group);
  // Returns false when either the group or the file is missing.
  return index >= 0 && mGroups[index].files.erase(file) > 0;
}

}  // namespace contentkit
