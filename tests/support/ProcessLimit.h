#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

// A process at the limit of processes (RLIMIT_NPROC), which counts every
// process and thread of the process's user. The super-user is never held to
// it, so the process runs as a user that nothing else on the machine runs
// as, one for each test process (its number made from the test's process
// id); the limit then counts that process and what it starts.

// Whether this test process may become another user, as fAtProcessLimit needs.
inline bool fCanTakeAnotherUser() { return geteuid() == 0; }

// The user a child of this test at the limit runs as.
inline uid_t fUserOfItsOwn() { return static_cast<uid_t>(1000000 + getppid()); }

// The threads this process runs now.
inline int fThreadsNow() {
  int threads = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++threads;
  return threads;
}

// In a child of a test about to run the program (between fork and exec):
// becomes a user of its own with room for `room` more threads or processes
// beside those it runs now. False when it could not.
inline bool fTakeProcessLimit(int room) {
  const rlim_t most = static_cast<rlim_t>(fThreadsNow() + room);
  const rlimit limit{most, most};
  const uid_t user = fUserOfItsOwn();
  return setrlimit(RLIMIT_NPROC, &limit) == 0 && setgroups(0, nullptr) == 0 && setgid(user) == 0 &&
         setuid(user) == 0;
}

// The same for the work of a test in this process. ThreadSanitizer starts a
// thread of its own at a process's first new thread, which would take the
// room the work is given: it starts here, before the limit.
inline bool fTakeProcessLimitHere(int room) {
#if defined(NONOGRAM_TSAN)
  std::thread([] {}).join();
#endif
  return fTakeProcessLimit(room);
}

// Runs `work` in a child process at the limit (fTakeProcessLimitHere) and
// returns the child's wait status: it exits with 0 when the work returned
// true, 1 when false, 2 when it could not take the limit; an abort shows as
// the child ended by SIGABRT. An exception the work lets out ends the child
// as it would end the game, by std::terminate, never back in the test. Only
// for a test process that runs no thread (a fork takes none along); one that
// does runs its work in a program of its own (a death test's "threadsafe"
// style) and takes the limit there.
inline int fAtProcessLimit(int room, const std::function<bool()>& work) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (!fTakeProcessLimitHere(room)) _exit(2);
    const bool done = [&]() noexcept { return work(); }();
    std::fflush(nullptr);
    _exit(done ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return status;
}

// Lets a user of its own read (and enter) the folder, everything below it
// and every folder above it. A file a running program takes away meanwhile
// is passed over.
inline void fOpenToEveryone(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const fs::perms everyone = fs::perms::others_read | fs::perms::others_exec;
  std::error_code passed;
  for (fs::path up = folder; up.has_relative_path(); up = up.parent_path())
    fs::permissions(up, fs::perms::others_exec, fs::perm_options::add, passed);
  fs::permissions(folder, everyone, fs::perm_options::add, passed);
  for (fs::recursive_directory_iterator entry(folder, passed), end; !passed && entry != end;
       entry.increment(passed)) {
    if (entry->is_symlink(passed)) continue;
    fs::permissions(entry->path(), entry->is_directory(passed) ? everyone : fs::perms::others_read,
                    fs::perm_options::add, passed);
    passed.clear();
  }
}
