#pragma once

#include <memory>

#include "engine/gui/MC_GUI_CHECKBOX_INTERFACE.h"

namespace pugi {
class xml_node;
}

namespace game {

// The check box that chooses the left button's tool: checked is the fill
// tool, unchecked the cross tool. Read from the ambient file's "check_mode";
// owned by the controls panel. Without a check box the fill tool stays.
class PZ_TOOL_SWITCH {
 public:
  // False for a missing node; otherwise the node's first child is built and
  // kept when it is a check box (none is kept otherwise).
  bool fLoad(const pugi::xml_node& node);
  bool fIsChecked() const;
  void fSetChecked(bool checked);
  void fShow();
  void fHide();
  // -109 when the check box took the press; 0 when blocked or not taken.
  int fButtonDown();
  // The release and move passes, so a check box that flips on release does.
  int fButtonUp();
  int fPointerMove();
  int fUpdate();
  void fDraw();

  void fSetBlocked(bool on) { blocked = on; }
  bool fIsBlocked() const { return blocked; }
  MRV::MC_GUI_CHECKBOX_INTERFACE* fGetControl() const { return control.get(); }

 private:
  bool blocked = false;
  bool shown = false;
  std::unique_ptr<MRV::MC_GUI_CHECKBOX_INTERFACE> control;
};

}  // namespace game
