#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace MRV {

// Gives the box about to be shown the program's window class and icon, which
// the window system's box (SDL's) leaves without: a window list then shows
// the box as the game's, beside the game's window, and not as a window of
// no program. Made just before the box is shown and kept while it is up, by
// the program run afresh to show a box (fShowRequestedBox): a thread with a
// connection of its own to the X server watches for the top-level window of
// the box's title and names its class as SDL names the game window's (the
// variable SDL_VIDEO_X11_WMCLASS, else the program's file name). Once the
// box is tagged the thread lets go of the screen and closes its connection,
// so other programs' windows are never queued for it and the box's end never
// waits for them. The errors of its own connection stay there: the program's
// process-wide Xlib error handler is left as it is. Does nothing under
// another video driver, without an X server, or when no thread can start (at
// the limit of processes): the box is shown all the same.
class MC_BOX_TAGGER {
 public:
  explicit MC_BOX_TAGGER(const std::string& title);
  ~MC_BOX_TAGGER();
  MC_BOX_TAGGER(const MC_BOX_TAGGER&) = delete;
  MC_BOX_TAGGER& operator=(const MC_BOX_TAGGER&) = delete;

 private:
  // What one pass over the events taken finds to look at: the windows made
  // and still there at its end, in the order made, and the followed
  // windows whose title changed.
  struct sPass {
    std::vector<unsigned long> made;  // 0 for one destroyed again
    std::unordered_map<unsigned long, std::size_t> madeAt;
    std::vector<unsigned long> retitledInOrder;
    std::unordered_set<unsigned long> retitled;
  };

  bool fConnect();
  void fWatch();
  bool fTakeEvents(int count);
  void fNote(const void* event, sPass& pass);
  bool fLookAt(sPass& pass);
  bool fTagIfTitled(unsigned long window);
  void fLetGo();
  void fDisconnect();

  std::string mTitle;
  void* mDisplay = nullptr;
  unsigned long mTitleProperty = 0;
  int mStop[2] = {-1, -1};
  std::atomic<bool> mStopping{false};
  // The windows whose title changes are watched, while they are there.
  std::unordered_set<unsigned long> mFollowed;
  std::thread mWatcher;
};

}  // namespace MRV
