// Packs a folder of game data into a password-protected ZIP archive that the
// engine's reader (and Info-ZIP's unzip) can open.
//
//   archive SOURCE_FOLDER OUTPUT_ARCHIVE [--password-env NAME | --plain]
//
// The password is the game's archive password unless --password-env names an
// environment variable holding another one (tests use their own); it is never
// taken from the command line, where the process list would show it, and never
// printed.
#include "engine/resources/MC_ZIP_WRITER.h"
#include "engine/resources/MR_ARCHIVE_PASSWORD.h"
#include "tools/ToolUsage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
const char* const kUsage = "archive SOURCE_FOLDER OUTPUT_ARCHIVE [--password-env NAME | --plain]";

int fUsage() {
  std::fprintf(stderr, "usage: %s\n", kUsage);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  const int answered =
      tool_usage::fAnswerOptions(argc, argv, "archive", kUsage, {{"--password-env"}, {"--plain"}});
  if (answered >= 0) return answered;
  if (argc != 3 && argc != 4 && argc != 5) return fUsage();
  std::string password = MRV::fGetArchivePassword();
  if (argc == 4 && std::strcmp(argv[3], "--plain") == 0)
    password.clear();
  else if (argc == 5 && std::strcmp(argv[3], "--password-env") == 0) {
    const char* value = std::getenv(argv[4]);
    if (!value || !*value) {
      std::fprintf(stderr, "archive: the environment variable %s is empty or unset\n", argv[4]);
      return 1;
    }
    password = value;
  } else if (argc != 3)
    return fUsage();

  std::string error;
  int count = MRV::fPackFolder(argv[1], argv[2], password, error);
  if (count < 0) {
    std::fprintf(stderr, "archive: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
