/*
 * Finds a locale whose numbers use a decimal comma. It probes a few installed German and French
 * names with newlocale; when none qualifies, it runs localedef as a child process to build de_DE
 * into a folder under the build tree, points LOCPATH at that folder and probes once more.
 */
#include "support/CommaLocale.h"

#include <langinfo.h>
#include <locale.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace {

bool fHasDecimalComma(const char* name) {
  // Only the numeric category is asked for; a null result means the name is not available here, so
  // the probe answers false.
  locale_t probe = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
  if (probe == static_cast<locale_t>(nullptr)) {
    return false;
  }
  // The radix character is compared as a whole string, so de_DE gives "," and passes, while C
  // gives "." and fails.
  const bool comma = std::string(nl_langinfo_l(RADIXCHAR, probe)) == ",";
  freelocale(probe);
  return comma;
}

// Parallel test processes may all find the locale missing: each compiles into
// a folder of its own and renames it into place, so no reader ever sees a
// half-written locale.
bool fCompileLocale(const std::string& target) {
  if (std::filesystem::exists(target + "/LC_NUMERIC")) {
    return true;
  }
  std::filesystem::create_directories(std::filesystem::path(target).parent_path());
  // The process id in the scratch name keeps parallel processes from writing into the same folder.
  const std::string scratch = target + ".tmp" + std::to_string(getpid());
  char* const argv[] = {const_cast<char*>("localedef"),
                        const_cast<char*>("-i"),
                        const_cast<char*>("de_DE"),
                        const_cast<char*>("-f"),
                        const_cast<char*>("UTF-8"),
                        const_cast<char*>(scratch.c_str()),
                        nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "localedef", nullptr, nullptr, argv, environ) != 0) {
    return false;
  }
  int status = 0;
  // The exit status is not read; success is judged below by whether LC_NUMERIC exists.
  waitpid(child, &status, 0);
  std::error_code ignored;
  // If another process got its folder into place first, the rename fails and is ignored, and
  // remove_all drops this process's leftover copy.
  std::filesystem::rename(scratch, target, ignored);
  std::filesystem::remove_all(scratch, ignored);
  return std::filesystem::exists(target + "/LC_NUMERIC");
}

}  // namespace

std::string fFindCommaLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (fHasDecimalComma(name)) {
      return name;
    }
  }
  const std::string folder = std::string(NONOGRAM_BINARY_DIR) + "/test-locales-comma";
  if (!fCompileLocale(folder + "/de_DE.UTF-8")) {
    return "";
  }
  // The 1 overwrites any LOCPATH already set, so the probe below looks in the built folder.
  setenv("LOCPATH", folder.c_str(), 1);
  return fHasDecimalComma("de_DE.UTF-8") ? "de_DE.UTF-8" : "";
}
