#pragma once

#include "engine/platform/MS_CRITICAL_SECTION.h"

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace MRV {
struct MS_THREAD;
class MC_LOADER;

// One typed file of a loader's XML item list.
struct MS_LOADER_ITEM {
  std::string path;
  int kind = 5;
};

// The work a loader runs on its worker thread; its result becomes the
// thread's exit code.
using MT_LOADER_TASK = int (*)(MC_LOADER* loader);

// Kind of an item from the first letter of its type: I 0, S 1, M 2, V 3,
// X 4, anything else (and an empty text) 5.
int fKindFromLetter(const std::string& type);

// Percent done after item number of count (multiplied first, truncated).
int fLoaderProgress(int number, int count);

// The built-in task: reports progress over the item list and empties it.
int fDefaultLoaderTask(MC_LOADER* loader);

// Runs one loading task on a worker thread while the main thread keeps
// drawing, and publishes the task's progress (0..100) under a lock of its
// own. A loading screen derives from it and supplies drawing and updating.
// Its owner must wait for the worker (fWaitThread) before destroying it.
class MC_LOADER {
 public:
  explicit MC_LOADER(MT_LOADER_TASK task);
  explicit MC_LOADER(const pugi::xml_node& node);
  virtual ~MC_LOADER();
  MC_LOADER(const MC_LOADER&) = delete;
  MC_LOADER& operator=(const MC_LOADER&) = delete;

  virtual void fStart();
  virtual void fDraw() = 0;
  virtual void fUpdate() = 0;

  void fReadItems(const pugi::xml_node& node);
  void fSetProgress(int percent);
  int fGetProgress();
  // 0 before fStart, 259 while the task runs, then the task's result.
  int fGetThreadState();
  // Blocks until the task has returned; its result, or 0 when never started.
  int fWaitThread();

  std::vector<MS_LOADER_ITEM*>& fGetItems() { return mItems; }
  int fGetItemCount() const { return mItemCount; }

 private:
  friend int fDefaultLoaderTask(MC_LOADER* loader);
  static int fRunTask(void* loader);

  MS_CRITICAL_SECTION mLock;
  int mProgress = 0;
  int mItemCount = 0;
  std::vector<MS_LOADER_ITEM*> mItems;
  MT_LOADER_TASK mTask = nullptr;
  MS_THREAD* mThread = nullptr;
};
}  // namespace MRV
