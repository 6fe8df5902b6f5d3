#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <string>

namespace MRV {
class MC_ZIP_ARCHIVE;

// The largest entry the engine reads into memory; anything bigger is taken
// for a damaged or hostile archive.
constexpr unsigned long ZIP_MAX_ENTRY_SIZE = 256ul * 1024ul * 1024ul;

// One entry's bytes read whole: a malloc'ed buffer of size + 1 bytes whose
// last byte is 0, so text entries are terminated strings as well.
struct MS_ZIP_DATA {
  void* data = nullptr;
  size_t size = 0;
};

// Reads one entry of a ZIP archive. Plain entries are read whatever the
// password; encrypted (ZipCrypto) entries need the right password and are
// checked by the header byte and the CRC-32. The archive is always closed.
// (Readers that come back to one archive keep an MC_ZIP_ARCHIVE open.)
// Results: 1 read (out filled), -1 archive unreadable, entry damaged, wrong
// or missing password; -108 no entry of that name (names compared exactly).
int fReadZipEntry(const std::string& archivePath, const std::string& entryName, const char* password,
                  MS_ZIP_DATA& out);

// Appends the name of every entry in archive order; false when the archive
// cannot be opened or its directory is damaged (out is left unchanged then).
bool fListZipEntries(const std::string& archivePath, std::list<std::string>& out);
// The same over an archive already open.
bool fListZipEntries(const MC_ZIP_ARCHIVE& archive, std::list<std::string>& out);

// Reads every entry in archive order through fReadZipEntry's checks and hands
// each one to visit (name, data); returns the number read or -1 when the
// archive cannot be opened. Entries that fail their checks are skipped.
// The data belongs to the archive walk: visit copies what it keeps.
int fReadAllZipEntries(const std::string& archivePath, const char* password,
                       const std::function<void(const std::string&, const MS_ZIP_DATA&)>& visit);

// Tests whether an archive opens and its first entry reads with the password:
// 0 success, -1000 archive cannot be opened, -49 no entry, -1 entry unreadable.
int fTestZipArchive(const std::string& archivePath, const char* password);
}  // namespace MRV
