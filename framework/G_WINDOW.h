#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/MS_COLOR.h"
#include "engine/core/MS_DELEGATE.h"
#include "engine/objects/MC_BASE_LIST.h"
#include "engine/objects/MS_TRANSFORM3_AUTO.h"

namespace MRV {
class MC_GUI_ROOT;
struct MS_GUI_EVENT;
}  // namespace MRV

namespace MRV_GF {

class G_SPRITE;

// How a window comes on screen and leaves it.
enum G_SHOW_TYPE : int {
  SH_MOMENTAL = 0,
  SH_FADE = 1,
  SH_MOVE_UP = 2,
  SH_MOVE_DOWN = 3,
  SH_MOVE_LEFT = 4,
  SH_MOVE_RIGHT = 5,
  SH_OTHER = 6,  // any other name: moves from its base to its base
};

// How a window file's _position is read.
enum G_POSITION_TYPE : int {
  POS_MIDDLE_SCREEN = 0,
  POS_IN_PIX = 1,
  POS_FRACTIONS = 2,  // any other name: fractions of the screen
};

// A plain callback as windows keep them: the function and what it is given.
template <typename FN>
struct MT_USER_CALLBACK {
  void* user = nullptr;
  FN function = nullptr;
};

// What a window reports through its event callbacks; WE_CONTROL names the
// click callback.
enum G_WINDOW_EVENT : int {
  WE_SHOW_BEGIN = 0,
  WE_SHOW_STARTED = 1,
  WE_SHOWN = 2,
  WE_HIDE_BEGIN = 3,
  WE_HIDE_STARTED = 4,
  WE_HIDDEN = 5,
  WE_DEACTIVATED = 6,
  WE_ACTIVATED = 7,
  WE_CONTROL = 8,
};

// The base of every screen, dialog and panel: built from the root element of
// a window file, it owns a GUI control tree hung below its root transform, an
// optional full-screen background and the animators of its opening and
// closing. It tells derived windows what happens through virtual hooks and
// other objects through one callback per window event. The window manager
// owns every window; windows show and hide themselves and each other from
// inside their own update and callbacks, so the animator list is never
// emptied under a running animator.
class G_WINDOW {
 public:
  using MT_EVENT_FN = void (*)(void* user);
  using MT_CONTROL_FN = void (*)(void* user, int controlId);
  using MT_CLICK_SOUND_FN = void (*)(const std::string& soundName);

  explicit G_WINDOW(const pugi::xml_node& node);
  virtual ~G_WINDOW();
  G_WINDOW(const G_WINDOW&) = delete;
  G_WINDOW& operator=(const G_WINDOW&) = delete;

  // Background, fOnDrawUnderGui, GUI, then fOnDraw on top.
  virtual void fDraw();
  // -109 while opening or closing; else non-zero when a control reported.
  virtual int fButtonDown(int button);
  virtual int fButtonUp(int button);
  virtual int fPointerMove();
  // Ends every press held on the window's controls without its release (it
  // went to another window or program). A window whose input reaches more
  // than its control tree ends the presses held there too.
  virtual void fCancelPresses();

 protected:
  virtual void fOnShowBegin() {}
  virtual void fOnShowStarted() {}
  virtual void fOnShown() {}
  virtual void fOnHideBegin() {}
  virtual void fOnHideStarted() {}
  virtual void fOnHidden() {}
  virtual void fOnDeactivated() {}
  virtual void fOnActivated() {}
  virtual void fOnRefresh() {}
  virtual void fOnResourcesLoaded() {}
  virtual void fOnResourcesUnloaded() {}
  // Drawn over the background and under the window's controls.
  virtual void fOnDrawUnderGui() {}
  virtual void fOnDraw() {}
  virtual void fOnUpdate() {}
  virtual void fOnMessage(int /*a*/, int /*b*/) {}
  // What a click on a control does; every concrete window says.
  virtual void fOnControl(int controlId) = 0;

 public:
  // 0 once the closing has finished (or while closed), else 2.
  virtual int fUpdate();

  void fShow(bool immediate);
  void fHide(bool immediate);
  void fActivate();
  void fDeactivate();
  void fLoadResources();
  // While opening or closing an unforced unload waits for the closing's end.
  void fUnloadResources(bool force);
  void fRefresh() { fOnRefresh(); }
  void fSendMessage(int a, int b) { fOnMessage(a, b); }

  // Events 0..7; other codes are ignored, a null function clears.
  G_WINDOW* fSetEventCallback(unsigned event, void* user, MT_EVENT_FN function);
  // Only WE_CONTROL (8) is taken.
  void fSetControlCallback(int code, void* user, MT_CONTROL_FN function);
  void fSetDelay(bool show, float seconds);
  // The wait before the opening (show) or the closing moves.
  float fGetDelay(bool show) const { return show ? mDelayShow : mDelayHide; }
  // Empty when the control has no sound.
  std::string fGetControlSound(int controlId) const;

  MRV::MC_GUI_ROOT* fGetGuiRoot() const { return mGui; }
  // The last pointer pass's record; null when none or its control is gone.
  const MRV::MS_GUI_EVENT* fGetLastEvent() const;
  const std::string& fGetName() const { return mName; }
  // How a refused number of the window's file names the file.
  std::string fDataName() const { return "window " + mName; }
  bool fIsShown() const { return mShown; }
  bool fIsHidden() const { return mHidden; }
  bool fIsBusy() const { return mBusy; }
  bool fIsModal() const { return mModal; }
  bool fIsLoaded() const { return mResourcesLoaded; }
  bool fIsActive() const { return mActive; }
  std::uint32_t fGetLayer() const { return mLayer; }
  float fGetTimeShow() const { return mTimeShow; }
  float fGetTimeHide() const { return mTimeHide; }
  int fGetTypeOpen() const { return mTypeOpen; }
  int fGetTypeClose() const { return mTypeClose; }
  int fGetTypePos() const { return mTypePos; }
  const MS_TRANSFORM3_AUTO& fGetRootTransform() const { return *mRoot; }
  const MS_TRANSFORM3_AUTO& fGetBaseTransform() const { return mBase; }
  G_SPRITE* fGetBackground() const { return mBackground; }

  static int fShowTypeFromName(const char* name);
  static int fPositionTypeFromName(const char* name);
  // The timers' delegate functions; the target is the window.
  static int fShowFinished(void* window, void* argument);
  static int fHideFinished(void* window, void* argument);

  // Plays a control's click sound; the game sets it when it makes the window.
  MT_CLICK_SOUND_FN clickSoundHook = nullptr;

 protected:
  // The root transform, for drawings of the window's own that must move with it.
  MS_TRANSFORM3_AUTO* fRootTransform() { return mRoot; }
  void fReadXml(const pugi::xml_node& node);
  void fReadBackground(const pugi::xml_node& node);
  void fReadSounds(const pugi::xml_node& node);
  void fReadBots(const pugi::xml_node& node);
  void fInitTransitions();

 private:
  using MS_EVENT_CALLBACK = MT_USER_CALLBACK<MT_EVENT_FN>;
  using MS_CONTROL_CALLBACK = MT_USER_CALLBACK<MT_CONTROL_FN>;

  void fRaise(int event);
  void fReadPosition(const pugi::xml_node& node);
  // Old animators leave the list; deleted now, or after the running update
  // pass when one of them is what called us.
  void fDropAnimators();
  // Gives the background's picture back once the window has closed.
  void fFreeBackground();
  void fUpdateAnimators();
  bool fFades() const;
  // Hover states follow the pointer where it stands now.
  void fFollowPointer();

  MRV::MC_GUI_ROOT* mGui;
  G_SPRITE* mBackground = nullptr;
  std::string mName = "gWidnow";
  MS_TRANSFORM3_AUTO* mRoot;
  MS_TRANSFORM3_AUTO mOpenFrom;
  MS_TRANSFORM3_AUTO mBase;
  MS_TRANSFORM3_AUTO mHideTo;
  MRV::MC_BASE_LIST mBots;
  int mTypeOpen = SH_MOVE_DOWN;
  int mTypeClose = SH_MOVE_DOWN;
  int mTypePos = POS_MIDDLE_SCREEN;
  bool mHidden = false;
  bool mModal = false;
  bool mShown = false;
  bool mResourcesLoaded = false;
  bool mActive = false;
  bool mBusy = false;
  bool mUnloadPending = false;
  std::uint32_t mLayer = 0;
  float mTimeShow = 0.5f;
  float mTimeHide = 0.5f;
  float mDelayShow = 0.0f;
  float mDelayHide = 0.0f;
  MRV::MS_COLOR mStartColor;
  MRV::MS_COLOR mEndColor;
  MRV::MS_DELEGATE mHideFinished;
  MRV::MS_DELEGATE mShowFinished;
  std::map<int, std::string> mControlSounds;
  MS_CONTROL_CALLBACK mClickCallback;
  MS_EVENT_CALLBACK mEventCallbacks[8];
  int mAnimatorPasses = 0;
  std::vector<MRV::MC_BASE*> mRetiredAnimators;
};

}  // namespace MRV_GF
