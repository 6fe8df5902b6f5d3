#pragma once

namespace MRV {

// While one lives, a process that the thread that made it forks and that
// goes on without running a program afresh (the window system's box forks
// such a helper to show itself) holds none of the descriptors given to
// fKeepFromHelpers, and ends with this process: killed, this process takes
// the helper with it. A helper forked once this process has already ended
// ends at once. Forks made by the program's other threads meanwhile, and the
// helper's own forks, are ordinary: they keep their descriptors and live on.
// Made and ended on the thread that shows a box this process shows itself,
// for as long as the box is up (fShowMessageBox); the descriptors are
// registered by their holders (the player folder's locks, G_PLAYERS_FILE).
class MS_HELPERS_TIED {
 public:
  MS_HELPERS_TIED();
  ~MS_HELPERS_TIED();
  MS_HELPERS_TIED(const MS_HELPERS_TIED&) = delete;
  MS_HELPERS_TIED& operator=(const MS_HELPERS_TIED&) = delete;

  // A descriptor this process holds for itself alone until it ends (a lock
  // another process must never share): a helper forked by the thread of a
  // living MS_HELPERS_TIED closes its copy before anything else. A lock taken
  // by flock belongs to the open file, which a fork shares: a helper that
  // kept its copy would hold the lock after this process has ended.
  static void fKeepFromHelpers(int fd);
};

}  // namespace MRV
