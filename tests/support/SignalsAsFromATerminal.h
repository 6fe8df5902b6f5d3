#pragma once

#include <signal.h>

// The signals as a program started from a fresh terminal finds them, however
// this test program was started: none ignored (a script's background job
// ignores Ctrl-C, nohup hang-ups, a launcher may ignore others) and none
// blocked in the calling thread. The program and SDL catch a stop signal only
// when it was left to its default, and a program ends by the SIGTERM a test
// sends it only when it neither ignores nor blocks it: so whatever a test
// starts takes this first, and a test sets what it means to test of the
// signals after it. Only calls that are safe between a fork and an exec.
inline void fTakeSignalsAsFromATerminal() {
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_IGN) continue;
    current.sa_handler = SIG_DFL;
    sigaction(signal, &current, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  pthread_sigmask(SIG_SETMASK, &none, nullptr);
}
