#pragma once

#include <cstddef>
#include <string>

namespace MRV {
// Writes a standard ZIP archive whose entries are protected with the
// traditional PKWARE cipher (readable by Info-ZIP's "unzip -P" and by the
// engine's reader). Entries are deflated, or stored when that is not smaller.
// The bytes written depend only on the names, the contents and the password,
// so the build makes the same archive every time. Owned by whoever packs.
class MC_ZIP_WRITER {
 public:
  MC_ZIP_WRITER() = default;
  ~MC_ZIP_WRITER();
  MC_ZIP_WRITER(const MC_ZIP_WRITER&) = delete;
  MC_ZIP_WRITER& operator=(const MC_ZIP_WRITER&) = delete;

  // Creates (replaces) the archive file; false when it cannot be created.
  bool fOpen(const std::string& path);

  // Adds one entry. An empty password writes it unencrypted; without
  // allowDeflate the entry is stored even when deflating would be smaller.
  bool fAddEntry(const std::string& name, const void* data, size_t size, const std::string& password,
                 bool allowDeflate = true);

  // Writes the central directory and closes; false when any step failed.
  bool fClose();

 private:
  void* mFile = nullptr;
  bool mFailed = false;
};

// Packs every regular file under a folder (names relative to it, "/" separated,
// sorted) into a new archive. Names with blanks or outside characters are
// refused, since resource names are split at a blank. Returns the number of
// entries written, or -1 on failure (message in error).
int fPackFolder(const std::string& folder, const std::string& archivePath, const std::string& password,
                std::string& error);
}  // namespace MRV
