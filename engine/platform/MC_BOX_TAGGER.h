#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>
#include <thread>
#include <unordered_set>

struct xcb_connection_t;

namespace MRV {

// Gives the box about to be shown the program's window class and icon, which
// the window system's box (SDL's) leaves without: a window list then shows
// the box as the game's, beside the game's window, and not as a window of
// no program. Made just before the box is shown and kept while it is up, by
// the program run afresh to show a box (fShowRequestedBox): a thread with
// connections of its own to the X server watches for the top-level window
// of the box's title and names its class as SDL names the game window's (the
// variable SDL_VIDEO_X11_WMCLASS, else the program's file name).
//
// Other programs may make windows faster than the thread reads of them. Its
// work stays bounded all the same: one connection only hears of windows made
// and destroyed, a pass takes a bounded number of those events, and the
// windows still there at its end are looked at together over the other
// connection, which nothing floods, so their titles come back at once; a
// window whose title comes after its look (SDL titles its box once it is
// made) is looked at again in the next pass, whether or not anything else
// happens on the screen. Once the box is tagged, or the tagger is done
// with, both connections are closed without reading what the server still
// holds for them: the box's end never waits for other programs' windows.
// XCB, not Xlib, so that nothing of the tagger's (its errors, a close) goes
// through the program's Xlib handlers.
// Does nothing under another video driver, without an X server, or when no
// thread can start (at the limit of processes): the box is shown all the same.
class MC_BOX_TAGGER {
 public:
  explicit MC_BOX_TAGGER(const std::string& title);
  ~MC_BOX_TAGGER();
  MC_BOX_TAGGER(const MC_BOX_TAGGER&) = delete;
  MC_BOX_TAGGER& operator=(const MC_BOX_TAGGER&) = delete;

 private:
  bool fConnect();
  bool fInternAtoms();
  void fWatch();
  bool fTakeEvents(xcb_connection_t* connection, void (MC_BOX_TAGGER::*note)(const void*), bool& more);
  void fNoteScreenEvent(const void* event);
  void fNoteOwnEvent(const void* event);
  bool fLookAtWindows();
  void fTag(std::uint32_t window);
  bool fWaitForMore();
  void fLetGo();
  void fDisconnect();

  std::string mTitle;
  // Told of every top-level window made and destroyed.
  xcb_connection_t* mScreen = nullptr;
  // Looks at windows' titles, hears of their changes, and tags the box.
  xcb_connection_t* mLooker = nullptr;
  std::uint32_t mTitleAtom = 0;
  std::uint32_t mUtf8Atom = 0;
  std::uint32_t mIconAtom = 0;
  int mStop[2] = {-1, -1};
  std::atomic<bool> mStopping{false};
  // Windows to look at, in the order made (or retitled); an entry no longer
  // among mStillThere was destroyed before its look, or looked at already.
  std::deque<std::uint32_t> mToLookAt;
  std::unordered_set<std::uint32_t> mStillThere;
  std::thread mWatcher;
};

}  // namespace MRV
