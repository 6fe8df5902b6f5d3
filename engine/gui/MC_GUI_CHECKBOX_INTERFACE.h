#pragma once

#include "engine/gui/MC_GUI_OBJECT.h"

namespace MRV {

// What code that only needs an on/off value sees of a check box or a switch:
// it finds the control by id, casts it to this and never needs the concrete
// class.
class MC_GUI_CHECKBOX_INTERFACE : public MC_GUI_OBJECT {
 public:
  explicit MC_GUI_CHECKBOX_INTERFACE(int id) : MC_GUI_OBJECT(id) {}

  virtual bool fIsChecked() const = 0;
  // Immediate matters only to controls that animate the change.
  virtual void fSetChecked(bool checked, bool immediate) = 0;
};

}  // namespace MRV
