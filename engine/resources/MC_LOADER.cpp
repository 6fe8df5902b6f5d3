#include "engine/resources/MC_LOADER.h"

#include "engine/platform/MS_THREAD.h"

#include <pugixml.hpp>

namespace MRV {
int fKindFromLetter(const std::string& type) {
  switch (type.empty() ? '\0' : type[0]) {
    case 'I':
      return 0;
    case 'S':
      return 1;
    case 'M':
      return 2;
    case 'V':
      return 3;
    case 'X':
      return 4;
    default:
      return 5;
  }
}

int fLoaderProgress(int number, int count) {
  // Multiply first: number / count alone truncates to 0 before the end.
  return count > 0 ? number * 100 / count : 100;
}

int fDefaultLoaderTask(MC_LOADER* loader) {
  if (!loader) return -1;
  int count = loader->mItemCount;
  int number = 1;
  while (!loader->mItems.empty()) {
    loader->fSetProgress(fLoaderProgress(number, count));
    delete loader->mItems.front();
    loader->mItems.erase(loader->mItems.begin());
    ++number;
  }
  return 1;
}

MC_LOADER::MC_LOADER(MT_LOADER_TASK task) : mTask(task) { fInitLock(&mLock); }

MC_LOADER::MC_LOADER(const pugi::xml_node& node) : MC_LOADER(&fDefaultLoaderTask) { fReadItems(node); }

// Items left in the list are freed too; the owner has waited for the task.
MC_LOADER::~MC_LOADER() {
  fFreeThread(mThread);
  for (MS_LOADER_ITEM* item : mItems) delete item;
  fDestroyLock(&mLock);
}

// Without a thread (at the limit of processes, say) the task runs here, and
// the owner finds it done as it would once the thread had ended.
void MC_LOADER::fStart() {
  mThread = fStartThread(&MC_LOADER::fRunTask, this);
  if (!fThreadStarted(mThread)) fRunOnThisThread(mThread);
}

int MC_LOADER::fRunTask(void* loader) {
  auto* self = static_cast<MC_LOADER*>(loader);
  const int result = self->mTask ? self->mTask(self) : -1;
  // An owner waits for 100; a task with nothing to load (or one that
  // stopped early) must still get it there.
  self->fSetProgress(100);
  return result;
}

void MC_LOADER::fReadItems(const pugi::xml_node& node) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    auto* item = new MS_LOADER_ITEM;
    item->kind = fKindFromLetter(child.attribute("TYPE").value());
    item->path = child.attribute("PATH").value();
    mItems.push_back(item);
    ++mItemCount;
  }
}

void MC_LOADER::fSetProgress(int percent) {
  fLock(&mLock);
  mProgress = percent;
  fUnlock(&mLock);
}

int MC_LOADER::fGetProgress() {
  fLock(&mLock);
  int progress = mProgress;
  fUnlock(&mLock);
  return progress;
}

int MC_LOADER::fGetThreadState() { return mThread ? fGetThreadExitCode(mThread) : 0; }

int MC_LOADER::fWaitThread() { return mThread ? MRV::fWaitThread(mThread) : 0; }
}  // namespace MRV
