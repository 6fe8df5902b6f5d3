/*
 * Builds reproducible ZIP archives. fPackFolder checks the folder and the output path, lists and
 * sorts the regular files, checks their sizes, and has fWriteArchive feed each file to an
 * MC_ZIP_WRITER. The writer deflates and encrypts each entry itself, then hands minizip finished
 * raw bytes with the plain size and CRC. Calls go fOpen, then fAddEntry for each entry, then
 * fClose. A failed entry is remembered in mFailed until fClose reports it.
 */
#include "engine/resources/MC_ZIP_WRITER.h"

#include "engine/resources/MR_ZIP_CRYPT.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace MRV {
namespace {
// 1 January 2026, 00:00, in the DOS date format: a fixed stamp keeps
// the archive's bytes independent of the build time.
constexpr unsigned long FIXED_DOS_DATE = ((46ul << 9) | (1ul << 5) | 1ul) << 16;

// The deflate is raw (negative window bits, no zlib header), as a ZIP entry holds it. The buffer
// is sized by deflateBound, so a single Z_FINISH call must end the stream. Any result other than
// Z_STREAM_END counts as failure, and the caller then stores the entry.
bool fDeflate(const void* data, size_t size, std::vector<unsigned char>& out) {
  z_stream stream;
  std::memset(&stream, 0, sizeof(stream));
  if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  out.resize(deflateBound(&stream, static_cast<uLong>(size)));
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END;
}

// The 12-byte header of an encrypted entry: ten filler bytes derived from
// the entry itself (so the output is reproducible), then the CRC's two high
// bytes, the last of which readers check against the password.
void fMakeCryptHeader(uLong crc, const std::string& name, unsigned char* header) {
  // The seed comes from the CRC and the name, so the filler differs from entry to entry but is the
  // same in every build.
  uLong seed = crc32(crc, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
  for (int i = 0; i < ZIP_CRYPT_HEADER_SIZE - 2; ++i) {
    seed = (seed * 1103515245ul + 12345ul) & 0xfffffffful;
    header[i] = static_cast<unsigned char>(seed >> 16);
  }
  header[ZIP_CRYPT_HEADER_SIZE - 2] = static_cast<unsigned char>((crc >> 16) & 0xff);
  header[ZIP_CRYPT_HEADER_SIZE - 1] = static_cast<unsigned char>((crc >> 24) & 0xff);
}

// Refuses an empty name and any byte that is a blank, a control character, a backslash, DEL or
// non-ASCII; "a b.png" fails, and so does "dir\x.png".
bool fIsPortableName(const std::string& name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (c <= ' ' || c == '\\' || c >= 0x7f) return false;
  return true;
}

// An early return destroys the writer, and its destructor closes the partial archive, which the
// caller then removes.
bool fWriteArchive(const std::string& folder, const std::vector<std::string>& names,
                   const std::string& archivePath, const std::string& password, std::string& error) {
  MC_ZIP_WRITER writer;
  if (!writer.fOpen(archivePath)) {
    error = "cannot create " + archivePath;
    return false;
  }
  for (const std::string& name : names) {
    if (!fIsPortableName(name)) {
      error = "entry name with a blank or unusual character: " + name;
      return false;
    }
    std::ifstream in(std::filesystem::path(folder) / name, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !in.is_open()) {
      error = "cannot read " + name;
      return false;
    }
    if (!writer.fAddEntry(name, bytes.data(), bytes.size(), password)) {
      error = "cannot write entry " + name;
      return false;
    }
  }
  if (!writer.fClose()) {
    error = "cannot finish " + archivePath;
    return false;
  }
  return true;
}
}  // namespace

MC_ZIP_WRITER::~MC_ZIP_WRITER() { fClose(); }

// Closing first keeps a second fOpen from leaking the earlier handle. mFailed is cleared because
// it belongs to a single archive.
bool MC_ZIP_WRITER::fOpen(const std::string& path) {
  fClose();
  mFailed = false;
  mFile = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  return mFile != nullptr;
}

bool MC_ZIP_WRITER::fAddEntry(const std::string& name, const void* data, size_t size,
                              const std::string& password, bool allowDeflate) {
  if (!mFile || (size > 0 && !data)) return false;
  // The CRC is taken over the plain bytes, before deflating or encrypting, and is passed to the
  // raw close below.
  uLong crc = crc32(0L, static_cast<const Bytef*>(data), static_cast<uInt>(size));
  std::vector<unsigned char> body;
  int method = 0;
  // Deflated output is kept only when it is strictly smaller. A 10-byte file that deflates to 12
  // bytes is stored as it is.
  if (allowDeflate && size > 0 && fDeflate(data, size, body) && body.size() < size)
    method = Z_DEFLATED;
  else
    body.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);

  bool encrypt = !password.empty();
  if (encrypt) {
    unsigned char header[ZIP_CRYPT_HEADER_SIZE];
    fMakeCryptHeader(crc, name, header);
    // The header goes in front before encryption, so one set of keys runs over the header and the
    // body as one stream.
    body.insert(body.begin(), header, header + ZIP_CRYPT_HEADER_SIZE);
    MS_ZIP_KEYS keys;
    fZipCryptInit(keys, password.c_str());
    fZipEncrypt(keys, body.data(), body.size());
  }

  zip_fileinfo info;
  std::memset(&info, 0, sizeof(info));
  info.dosDate = FIXED_DOS_DATE;
  // With raw set to 1, minizip writes the bytes as given. No password is passed; the last argument
  // only sets the general-purpose flag bit that marks the entry as encrypted.
  int opened = zipOpenNewFileInZip4(mFile, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                    method ? 9 : 0, 1, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                    encrypt ? 1ul : 0ul);
  bool ok = opened == ZIP_OK;
  if (ok && !body.empty())
    ok = zipWriteInFileInZip(mFile, body.data(), static_cast<unsigned>(body.size())) == ZIP_OK;
  // The entry is closed whenever the open succeeded, even after a failed write. The raw close
  // records the plain size and CRC, and "&& ok" carries a write failure through.
  if (opened == ZIP_OK) ok = zipCloseFileInZipRaw(mFile, static_cast<uLong>(size), crc) == ZIP_OK && ok;
  mFailed = mFailed || !ok;
  return ok;
}

// Clearing mFile makes any later call, such as the destructor's, do nothing and return false.
bool MC_ZIP_WRITER::fClose() {
  if (!mFile) return false;
  bool ok = zipClose(mFile, nullptr) == ZIP_OK && !mFailed;
  mFile = nullptr;
  return ok;
}

namespace {
namespace fs = std::filesystem;

// Entry sizes and offsets of a plain ZIP are 32-bit; there is no ZIP64 here.
constexpr std::uintmax_t kLargestEntry = 0xFFFFFFFEu;

// Compares the canonical paths component by component: /data/pack/out.zip is inside /data/pack,
// but /data/pack2/out.zip is not.
bool fIsInside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path place = fs::weakly_canonical(fs::absolute(path, ec), ec);
  const fs::path root = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  const auto [rootEnd, placeAt] = std::mismatch(root.begin(), root.end(), place.begin(), place.end());
  return rootEnd == root.end();
}

bool fCheckOutput(const std::string& folder, const std::string& archivePath, std::string& error) {
  std::error_code ec;
  if (fs::exists(archivePath, ec) && !fs::is_regular_file(archivePath, ec)) {
    error = "the output exists and is not a file: " + archivePath;
    return false;
  }
  if (fIsInside(archivePath, folder)) {
    error = "the archive would be written inside the folder it packs: " + archivePath;
    return false;
  }
  return true;
}

bool fCheckSizes(const std::string& folder, const std::vector<std::string>& names, std::string& error) {
  for (const std::string& name : names) {
    std::error_code ec;
    // On an error, file_size answers the largest value, so the !ec check keeps an unreadable file
    // from being reported as too large.
    if (fs::file_size(fs::path(folder) / name, ec) > kLargestEntry && !ec) {
      error = "entry " + name + " is 4 GiB or more, larger than a ZIP entry can be";
      return false;
    }
  }
  return true;
}
}  // namespace

// The archive is written beside its final place and renamed over it only when
// complete, so a failure removes nothing but the tool's own unfinished file.
int fPackFolder(const std::string& folder, const std::string& archivePath, const std::string& password,
                std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = "not a folder: " + folder;
    return -1;
  }
  if (!fCheckOutput(folder, archivePath, error)) return -1;
  std::vector<std::string> names;
  // Only regular files become entries. Their paths in generic form use "/" separators on every
  // platform.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(fs::relative(it->path(), folder, ec).generic_string());
  if (ec) {
    error = "cannot list " + folder;
    return -1;
  }
  // Sorting fixes the entry order whatever order the directory listing comes in, which keeps the
  // archive reproducible.
  std::sort(names.begin(), names.end());
  if (!fCheckSizes(folder, names, error)) return -1;

  const std::string unfinished = archivePath + ".unfinished";
  // Refusing a side file that already exists means the removals below only touch a file this call
  // made.
  if (fs::exists(unfinished, ec)) {
    error = "a file is in the way of the unfinished archive: " + unfinished;
    return -1;
  }
  if (!fWriteArchive(folder, names, unfinished, password, error)) {
    fs::remove(unfinished, ec);
    return -1;
  }
  // The rename is the only step that changes the target; a previous archive at that path is
  // untouched until it happens.
  fs::rename(unfinished, archivePath, ec);
  if (ec) {
    fs::remove(unfinished, ec);
    error = "cannot create " + archivePath;
    return -1;
  }
  return static_cast<int>(names.size());
}
}  // namespace MRV
