#pragma once

#include <string>

namespace MRV_GF {

// The interface through which the application controller drives the one
// gameplay scene: the object that plays one level at a time on the logical
// screen, underneath the windows. The game derives its puzzle scene from it;
// the controller holds that scene for the whole run and deletes it at exit.
//
// The controller forwards frames and pointer events whenever a scene is set,
// loaded or not, so a derived scene ignores them itself while no level is
// loaded or while it is paused.
class G_GAMEPLAY {
 public:
  G_GAMEPLAY() = default;
  virtual ~G_GAMEPLAY();

  G_GAMEPLAY(const G_GAMEPLAY&) = delete;
  G_GAMEPLAY& operator=(const G_GAMEPLAY&) = delete;

  // Loads the level file by resource name; true when it is loaded. A
  // successful load sets mLoaded and clears mPaused.
  virtual bool fLoadLevel(const std::string& name) = 0;
  // Clears mLoaded and releases the level; false when none was loaded.
  virtual bool fUnloadLevel() = 0;

  // Results of the frame and pointer calls are ignored by the controller,
  // except that fButtonDown answers -109 when the press was used.
  virtual int fUpdate() = 0;
  virtual int fDraw() = 0;
  // Button codes are the engine's mouse keys: 1 left, 2 right, 4 middle.
  virtual int fButtonUp(int button) = 0;
  virtual int fButtonDown(int button) = 0;
  // The pointer position is read from the engine's input state.
  virtual int fPointerMove() = 0;

  // A named event from the rest of the game, for instance "buy" with the key
  // of a shop item just bought.
  virtual void fOnEvent(const std::string& event, const std::string& id) = 0;
  // A slot nothing calls; the game's scene leaves it empty.
  virtual void fReserved() = 0;

  // A press held on the scene (a stroke on the board, a press on one of its
  // controls) lost its release: it ends without acting.
  virtual void fLetGoOfPresses() {}
  // A window covers (fPause) or uncovers (fResume) the board.
  virtual void fPause() = 0;
  virtual void fResume() = 0;
  virtual void fRestartLevel() = 0;
  virtual void fShow() = 0;
  virtual void fHide() = 0;

  // Read by the controller, the deactivation handler and the shop to know
  // whether a level is being played and whether it is paused.
  bool mLoaded = false;
  bool mPaused = false;
};

}  // namespace MRV_GF
