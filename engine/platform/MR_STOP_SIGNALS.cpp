#include "engine/platform/MR_STOP_SIGNALS.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace MRV {

namespace {

using MT_PLAIN_HANDLER = void (*)(int);
using MT_FULL_HANDLER = void (*)(int, siginfo_t*, void*);

// The program's own handler of each stop signal, which the note calls first.
struct sProgramHandler {
  std::atomic<MT_PLAIN_HANDLER> plain{nullptr};
  std::atomic<MT_FULL_HANDLER> full{nullptr};
};
sProgramHandler gProgramHandlers[NSIG];

std::atomic<int> gHeard{0};
// Made once and never closed, so a note never writes into a descriptor that
// has since been closed and reused; never read either: it stays readable.
int gHeardPipe[2] = {-1, -1};
// The process the note is for. A child forked without running a program
// afresh keeps the handlers and the pipe; its own signals are not the
// program's stops.
pid_t gHearer = 0;
std::mutex gSetUp;

// Runs as a signal handler: only calls that are safe there.
void fNoteStop(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  if (const MT_FULL_HANDLER full = gProgramHandlers[signal].full.load()) {
    full(signal, info, context);
  } else if (const MT_PLAIN_HANDLER plain = gProgramHandlers[signal].plain.load()) {
    plain(signal);
  }
  if (::getpid() == gHearer) {
    int none = 0;
    gHeard.compare_exchange_strong(none, signal);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gHeardPipe[1], &byte, 1);
  }
  errno = savedErrno;
}

bool fIsCaught(const struct sigaction& action) {
  return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN;
}

bool fIsNoted(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == fNoteStop;
}

// The note takes the program's handler's place with the same mask and flags.
void fPutNoteBehind(int signal) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) != 0 || !fIsCaught(current) || fIsNoted(current)) return;
  const bool full = (current.sa_flags & SA_SIGINFO) != 0;
  gProgramHandlers[signal].full.store(full ? current.sa_sigaction : nullptr);
  gProgramHandlers[signal].plain.store(full ? nullptr : current.sa_handler);
  struct sigaction noted = current;
  noted.sa_sigaction = fNoteStop;
  noted.sa_flags |= SA_SIGINFO;
  sigaction(signal, &noted, nullptr);
}

}  // namespace

void fHearStopSignals() {
  const std::lock_guard<std::mutex> lock(gSetUp);
  if (gHeardPipe[1] < 0) {
    if (::pipe2(gHeardPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    gHearer = ::getpid();
  }
  for (const int signal : kStopSignals) fPutNoteBehind(signal);
}

int fStopHeard() { return gHeard.load(); }

int fStopHeardDescriptor() {
  const std::lock_guard<std::mutex> lock(gSetUp);
  return gHeardPipe[0];
}

}  // namespace MRV
