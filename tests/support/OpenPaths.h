#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// The paths a process's descriptors name ("socket:[...]" and the like for
// what is not a file); empty once it has ended.
inline std::vector<std::string> fOpenPaths(pid_t pid) {
  std::vector<std::string> paths;
  std::error_code error;
  for (std::filesystem::directory_iterator entry("/proc/" + std::to_string(pid) + "/fd", error), end;
       !error && entry != end; entry.increment(error)) {
    std::error_code unreadable;
    const std::filesystem::path target = std::filesystem::read_symlink(entry->path(), unreadable);
    if (!unreadable) paths.push_back(target.string());
  }
  return paths;
}
