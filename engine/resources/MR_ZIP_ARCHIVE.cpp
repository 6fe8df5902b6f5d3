/*
 * Thin wrappers over MC_ZIP_ARCHIVE. Each function opens the archive through a shared pointer,
 * which closes it on return, then reads, lists or tests entries. Names of NAME_LIMIT characters or
 * more make a listing fail and are skipped when reading every entry.
 */
#include "engine/resources/MR_ZIP_ARCHIVE.h"

#include "engine/resources/MC_ZIP_ARCHIVE.h"

#include <cstdlib>

namespace MRV {
namespace {
// Names this long were never listed; a directory holding one is refused.
constexpr size_t NAME_LIMIT = 1024;
}  // namespace

int fReadZipEntry(const std::string& archivePath, const std::string& entryName, const char* password,
                  MS_ZIP_DATA& out) {
  std::shared_ptr<MC_ZIP_ARCHIVE> archive = MC_ZIP_ARCHIVE::fOpen(archivePath);
  if (!archive) return -1;
  return archive->fRead(entryName, password, out);
}

bool fListZipEntries(const std::string& archivePath, std::list<std::string>& out) {
  std::shared_ptr<MC_ZIP_ARCHIVE> archive = MC_ZIP_ARCHIVE::fOpen(archivePath);
  return archive && fListZipEntries(*archive, out);
}

bool fListZipEntries(const MC_ZIP_ARCHIVE& archive, std::list<std::string>& out) {
  // An incomplete directory fails the listing outright.
  if (!archive.fIsComplete()) return false;
  std::list<std::string> names;
  for (const MC_ZIP_ARCHIVE::MS_ENTRY& entry : archive.fGetEntries()) {
    if (entry.name.size() >= NAME_LIMIT) return false;
    names.push_back(entry.name);
  }
  // Names are gathered apart and spliced in only on success, so a refused directory leaves out
  // unchanged.
  out.splice(out.end(), names);
  return true;
}

int fReadAllZipEntries(const std::string& archivePath, const char* password,
                       const std::function<void(const std::string&, const MS_ZIP_DATA&)>& visit) {
  std::shared_ptr<MC_ZIP_ARCHIVE> archive = MC_ZIP_ARCHIVE::fOpen(archivePath);
  if (!archive) return -1;
  int count = 0;
  const std::vector<MC_ZIP_ARCHIVE::MS_ENTRY>& entries = archive->fGetEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    MS_ZIP_DATA data;
    // A failing entry is skipped instead of ending the walk, and only the entries handed to visit
    // are counted.
    if (entries[i].name.size() >= NAME_LIMIT || archive->fReadAt(i, password, data) != 1) continue;
    visit(entries[i].name, data);
    std::free(data.data);
    ++count;
  }
  return count;
}

int fTestZipArchive(const std::string& archivePath, const char* password) {
  std::shared_ptr<MC_ZIP_ARCHIVE> archive = MC_ZIP_ARCHIVE::fOpen(archivePath);
  if (!archive) return -1000;
  // An empty archive has no entry to try the password on, so it gets its own code.
  if (archive->fGetEntries().empty()) return -49;
  MS_ZIP_DATA data;
  if (archive->fReadAt(0, password, data) != 1) return -1;
  std::free(data.data);
  return 0;
}
}  // namespace MRV
