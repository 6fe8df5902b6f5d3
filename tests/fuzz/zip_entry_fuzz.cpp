// libFuzzer target: any bytes taken for a ZIP archive go through the engine's
// listing and entry reader without crashing, and whatever is read back is the
// size the archive claims and passes its CRC (checked inside the reader).
#include "engine/resources/MR_ZIP_ARCHIVE.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
std::string fScratchPath() {
  const char* folder = std::getenv("FUZZ_SCRATCH");
  return std::string(folder ? folder : "/tmp") + "/zip-fuzz-" + std::to_string(getpid());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fScratchPath();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  std::list<std::string> names;
  MRV::fListZipEntries(path, names);
  for (const std::string& name : names) {
    for (const char* password : {static_cast<const char*>(nullptr), "fuzz-pw"}) {
      MRV::MS_ZIP_DATA entry;
      if (MRV::fReadZipEntry(path, name, password, entry) == 1) {
        if (static_cast<const char*>(entry.data)[entry.size] != 0) std::abort();
        std::free(entry.data);
      }
    }
  }
  MRV::fReadAllZipEntries(path, "fuzz-pw", [](const std::string&, const MRV::MS_ZIP_DATA&) {});
  MRV::fTestZipArchive(path, "fuzz-pw");
  return 0;
}
