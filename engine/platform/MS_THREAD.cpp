#include "engine/platform/MS_THREAD.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <vector>

namespace MRV {

namespace {

// The registry of running threads, under a lock of its own (never the global
// lock, which the sound thread holds often). Allocated once and never
// destroyed, so a thread ending during process exit still finds it.
struct MS_THREAD_REGISTRY {
  std::mutex lock;
  std::vector<MS_THREAD*> threads;
};

MS_THREAD_REGISTRY& fRegistry() {
  static MS_THREAD_REGISTRY* registry = new MS_THREAD_REGISTRY;
  return *registry;
}

std::atomic<std::uint32_t> gNextThreadId{1};

// The record of the engine thread running this code; null on other threads.
thread_local MS_THREAD* tCurrentThread = nullptr;

void fAddThread(MS_THREAD* thread) {
  MS_THREAD_REGISTRY& registry = fRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.threads.push_back(thread);
}

}  // namespace

MS_THREAD* fStartThread(MT_THREAD_FN function, void* argument) {
  auto* thread = new MS_THREAD;
  fAddThread(thread);
  thread->function = function;
  thread->argument = argument;
  // The id is fixed before the thread runs, so nothing can see it half-written.
  thread->id = gNextThreadId.fetch_add(1, std::memory_order_relaxed);
  try {
    thread->handle = std::thread(fThreadMain, thread);
    thread->started = true;
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "a thread could not be started: %s\n", error.what());
    fRemoveThread(thread);
    thread->exitCode.store(-1, std::memory_order_release);
  }
  // Raising a thread's priority needs privileges a game does not have;
  // threads run at the normal priority.
  return thread;
}

bool fThreadStarted(const MS_THREAD* thread) { return thread != nullptr && thread->started; }

int fRunOnThisThread(MS_THREAD* thread) {
  if (thread == nullptr) return -1;
  if (thread->started) return fGetThreadExitCode(thread);
  thread->exitCode.store(THREAD_STILL_ACTIVE, std::memory_order_release);
  const int result = thread->function(thread->argument);
  thread->exitCode.store(result, std::memory_order_release);
  return result;
}

int fThreadMain(MS_THREAD* thread) {
  tCurrentThread = thread;
  const int result = thread->function(thread->argument);
  fRemoveThread(thread);
  thread->exitCode.store(result, std::memory_order_release);
  return result;
}

void fFreeThread(MS_THREAD* thread) {
  if (thread == nullptr || thread == tCurrentThread) {
    return;
  }
  fWaitThread(thread);
  fRemoveThread(thread);
  delete thread;
}

void fRemoveThread(MS_THREAD* thread) {
  MS_THREAD_REGISTRY& registry = fRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // Matched by record: the record exists before the thread does.
  auto found = std::find(registry.threads.begin(), registry.threads.end(), thread);
  if (found != registry.threads.end()) {
    registry.threads.erase(found);
  }
}

int fGetThreadExitCode(MS_THREAD* thread) {
  if (thread == nullptr) {
    return -1;
  }
  return thread->exitCode.load(std::memory_order_acquire);
}

int fWaitThread(MS_THREAD* thread) {
  if (thread == nullptr || thread == tCurrentThread) {
    return -1;
  }
  {
    std::lock_guard<std::mutex> guard(thread->waitLock);
    if (thread->handle.joinable()) {
      thread->handle.join();
    }
  }
  return fGetThreadExitCode(thread);
}

int fGetThreadCount() {
  MS_THREAD_REGISTRY& registry = fRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  return static_cast<int>(registry.threads.size());
}

bool fIsThreadRegistered(const MS_THREAD* thread) {
  MS_THREAD_REGISTRY& registry = fRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  return std::find(registry.threads.begin(), registry.threads.end(), thread) != registry.threads.end();
}

}  // namespace MRV
