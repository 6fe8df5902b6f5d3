#pragma once

#include <string>
#include <thread>

namespace MRV {

// Gives the box about to be shown the program's window class and icon, which
// the window system's box (SDL's) leaves without: a window list then shows
// the box as the game's, beside the game's window, and not as a window of
// no program. Made just before the box is shown and kept while it is up, by
// the program run afresh to show a box (fShowRequestedBox): a thread with a
// connection of its own to the X server watches for the top-level window of
// the box's title and names its class as SDL names the game window's (the
// variable SDL_VIDEO_X11_WMCLASS, else the program's file name). Does
// nothing under another video driver, without an X server, or when no
// thread can start (at the limit of processes): the box is shown all the same.
class MC_BOX_TAGGER {
 public:
  explicit MC_BOX_TAGGER(const std::string& title);
  ~MC_BOX_TAGGER();
  MC_BOX_TAGGER(const MC_BOX_TAGGER&) = delete;
  MC_BOX_TAGGER& operator=(const MC_BOX_TAGGER&) = delete;

 private:
  bool fConnect();
  void fWatch();
  bool fTakeEvent(void* event);
  bool fTagIfTitled(unsigned long window);
  void fDisconnect();

  std::string mTitle;
  void* mDisplay = nullptr;
  int mStop[2] = {-1, -1};
  std::thread mWatcher;
};

}  // namespace MRV
