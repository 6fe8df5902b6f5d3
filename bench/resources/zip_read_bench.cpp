// Reads every entry of an encrypted archive the way the game does (the
// repository registers the archive as a group, then each entry is fetched as
// raw data by "group name", released and freed as a decoded picture's bytes
// are), side by side with Info-ZIP's
// "unzip -p -P" writing the same archive to /dev/null. Three archives: 55 and
// 200 entries of 100 KB and 2000 entries of 4 KB, half text that deflates and
// half noise that is stored, every entry encrypted. Repetitions alternate
// between the two readers; the medians are printed with their ratio and the
// engine's time per entry (flat when reading is linear in the entry count).
//
//   zip_read_bench [repetitions, default 9]
#include "engine/resources/G_FILE_SYSTEM.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "engine/resources/MC_ZIP_WRITER.h"
#include "engine/render/MC_RENDERER_TEXTURE_MAKER.h"
#include "engine/sound/MC_SOUND_MAKER.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace MRV;
using Clock = std::chrono::steady_clock;

namespace {
const char* const kPassword = "bench-password";

struct MS_ARCHIVE_CASE {
  const char* file;
  int entries;
  size_t entrySize;
};

std::string fEntryBytes(int index, size_t size) {
  std::string bytes(size, '\0');
  unsigned seed = 12345u + static_cast<unsigned>(index);
  bool text = index % 2 == 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    // Text: a small alphabet, so it deflates about 2:1.
    bytes[i] =
        text ? static_cast<char>("  aeinorst\n<>/=\"0123"[(seed >> 24) % 20]) : static_cast<char>(seed >> 24);
  }
  return bytes;
}

std::string fEntryName(int index) {
  return "data/file" + std::to_string(index) + (index % 2 ? ".png" : ".xml");
}

bool fMakeArchive(const std::string& path, const MS_ARCHIVE_CASE& c) {
  MC_ZIP_WRITER writer;
  if (!writer.fOpen(path)) return false;
  for (int i = 0; i < c.entries; ++i) {
    std::string bytes = fEntryBytes(i, c.entrySize);
    if (!writer.fAddEntry(fEntryName(i), bytes.data(), bytes.size(), kPassword)) return false;
  }
  return writer.fClose();
}

double fSeconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double fMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Registration and every entry through the repository, as a screen that
// loads its group would; -1 when anything failed to read.
double fReadLikeTheGame(const MS_ARCHIVE_CASE& c, const std::vector<std::string>& names) {
  Clock::time_point start = Clock::now();
  MC_REPOSITORY repository{MRV::fGetRendererTextureMaker(), MRV::fGetSoundSystemMaker()};
  if (repository.fLoad(c.file, kPassword) != 1) return -1.0;
  size_t seen = 0;
  for (const std::string& name : names) {
    int size = 0;
    if (!repository.fGetRawData(name, &size)) return -1.0;
    seen += static_cast<size_t>(size);
    // Handed over and freed, as a picture's bytes are once decoded.
    repository.fReleaseRawData(name);
    repository.fFreeResource(repository.fGetLastFound());
  }
  double seconds = fSeconds(start);
  return seen == c.entrySize * static_cast<size_t>(c.entries) ? seconds : -1.0;
}

double fReadWithUnzip(const std::string& archive) {
  std::string command = "unzip -qq -P '" + std::string(kPassword) + "' -p '" + archive + "' >/dev/null";
  Clock::time_point start = Clock::now();
  if (std::system(command.c_str()) != 0) return -1.0;
  return fSeconds(start);
}
}  // namespace

int main(int argc, char** argv) {
  int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  if (std::system("command -v unzip >/dev/null 2>&1") != 0) {
    std::fprintf(stderr, "unzip is not installed\n");
    return 1;
  }
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zip-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  // The file system makes "Resources" in the start folder its root.
  G_FILE_SYSTEM* files = fGetFileSystem();
  const MS_ARCHIVE_CASE cases[] = {
      {"pictures55", 55, 100 * 1024}, {"mixed200", 200, 100 * 1024}, {"small2000", 2000, 4 * 1024}};
  int status = 0;
  std::printf("%-11s %7s %9s %12s %12s %8s %14s\n", "archive", "entries", "entry KB", "engine ms", "unzip ms",
              "ratio", "engine us/entry");
  for (const MS_ARCHIVE_CASE& c : cases) {
    std::string archive = files->fGetResourcePath() + c.file;
    if (!fMakeArchive(archive, c)) {
      std::fprintf(stderr, "cannot write %s\n", archive.c_str());
      return 1;
    }
    std::vector<std::string> names;
    for (int i = 0; i < c.entries; ++i) names.push_back(std::string(c.file) + " " + fEntryName(i));
    std::vector<double> ours, unzip;
    for (int r = 0; r < repetitions; ++r) {
      ours.push_back(fReadLikeTheGame(c, names));
      unzip.push_back(fReadWithUnzip(archive));
    }
    if (*std::min_element(ours.begin(), ours.end()) < 0 ||
        *std::min_element(unzip.begin(), unzip.end()) < 0) {
      std::fprintf(stderr, "%s: a reader failed\n", c.file);
      status = 1;
      continue;
    }
    double engine = fMedian(ours);
    double reference = fMedian(unzip);
    std::printf("%-11s %7d %9zu %12.2f %12.2f %8.2f %14.2f\n", c.file, c.entries, c.entrySize / 1024,
                engine * 1e3, reference * 1e3, reference / engine, engine * 1e6 / c.entries);
  }
  std::printf(
      "medians of %d alternating repetitions; ratio = unzip time / engine time (above 1: engine faster)\n",
      repetitions);
  std::filesystem::current_path(folder.parent_path());
  std::filesystem::remove_all(folder);
  return status;
}
