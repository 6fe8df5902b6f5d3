#pragma once

#include <pugixml.hpp>

#include "game/play/cControlDelegate.h"

namespace game {

// What the application controller asks of the level tutorial: loading its
// steps, starting the steps of a level, and the frame and pointer passes while
// a level is loaded. The game's tutorial implements it, and listens to the
// in-game controls; the controller owns the one instance it is given and
// passes over the calls while it has none.
class cLevelTutorial : public cControlDelegate {
 public:
  virtual ~cLevelTutorial() = default;

  // Reads every step from the tutorial file's element "tutorial".
  virtual void fLoad(pugi::xml_node tutorial) = 0;
  // True when the level has tutorial steps; they are then ready to show.
  virtual bool fStartLevel(int levelId) = 0;
  virtual void fShow() = 0;
  virtual void fHide() = 0;
  virtual void fUpdate() = 0;
  virtual void fDraw() = 0;
  virtual void fPointerMove() = 0;
  virtual void fButtonDown(int button) = 0;
  virtual void fButtonUp(int button) = 0;
  // The board was covered with a button held, or the release went to another
  // window or program: that button's release will not come, so whatever the
  // press began ends here.
  virtual void fCancelPress() = 0;
};

}  // namespace game
