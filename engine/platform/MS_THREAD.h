#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace MRV {

// The body of an engine thread: takes its argument, returns its exit code.
using MT_THREAD_FN = int (*)(void* argument);

// Exit code reported while a thread still runs.
constexpr int THREAD_STILL_ACTIVE = 259;

// Record of one engine thread, made by fStartThread and never freed: the owner
// keeps it to read the exit code after the thread has ended, and may wait for
// the end with fWaitThread.
struct MS_THREAD {
  std::uint32_t id = 0;
  std::thread handle;
  MT_THREAD_FN function = nullptr;
  void* argument = nullptr;
  // Published by the thread as its very last action, after it left the registry.
  std::atomic<int> exitCode{THREAD_STILL_ACTIVE};
  std::mutex waitLock;   // one waiter joins at a time
  bool started = false;  // set by fStartThread before it returns
};

// Registers a record, then starts the thread running fThreadMain on it.
// When the system cannot start a thread (at the limit of processes, say), it
// says so on standard error, the record leaves the registry again and reports
// -1 as its exit code, and fThreadStarted answers false: the owner then does
// the thread's work itself or goes on without it.
MS_THREAD* fStartThread(MT_THREAD_FN function, void* argument);

// Whether fStartThread could start the record's thread; false for null.
bool fThreadStarted(const MS_THREAD* thread);

// For a record whose thread could not start: runs its function on the calling
// thread and publishes the result as its exit code, as the thread would have.
// Returns the exit code; nothing runs for a record whose thread started (its
// exit code is returned as it stands) or for null (-1).
int fRunOnThisThread(MS_THREAD* thread);

// Start routine of every engine thread: runs the function, leaves the registry,
// then publishes the function's result as the exit code.
int fThreadMain(MS_THREAD* thread);

// Waits for the thread's end, then frees its record (null does nothing); the
// owner's way to let go of a thread it no longer reads.
void fFreeThread(MS_THREAD* thread);

// Erases the registry entry of this record; nothing when it is not there.
void fRemoveThread(MS_THREAD* thread);

// THREAD_STILL_ACTIVE (259) while the thread runs, its function's result once
// it has ended, -1 for a null record or a thread that never started.
int fGetThreadExitCode(MS_THREAD* thread);

// Waits until the thread has ended and returns its exit code; -1 for a null
// record and for a thread waiting for itself (that would never return).
int fWaitThread(MS_THREAD* thread);

// Number of threads started and not yet ended, and whether one is among them.
int fGetThreadCount();
bool fIsThreadRegistered(const MS_THREAD* thread);

}  // namespace MRV
