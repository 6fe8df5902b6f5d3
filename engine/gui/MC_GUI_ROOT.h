#pragma once

#include "engine/core/MS_VECTOR2.h"
#include "engine/gui/MC_GUI_OBJECT.h"

namespace MRV {

// One control tree as a window (or a tutorial step, or a list item) holds it:
// owns a plain root control with id 0, forwards the tree operations and the
// passes to it and remembers the event record of the last pass. The remembered
// record is forgotten whenever a control of the tree is removed, so it never
// refers to a deleted control.
class MC_GUI_ROOT {
 public:
  MC_GUI_ROOT();
  ~MC_GUI_ROOT();
  MC_GUI_ROOT(const MC_GUI_ROOT&) = delete;
  MC_GUI_ROOT& operator=(const MC_GUI_ROOT&) = delete;

  void fAddChild(MC_GUI_OBJECT* control);
  MC_GUI_OBJECT* fFindById(int id) const;
  int fGetEventTypeById(int id) const;
  void fRemove(MC_GUI_OBJECT* control);
  void fRemoveById(int id);
  void fDeleteChildren();

  void fDraw();
  // The tree's top controls, each drawn with its subtree: drawn in order,
  // they draw what fDraw draws.
  int fGetPartCount() const;
  void fDrawPart(int part);
  void fAcquireResources();
  void fReleaseResources();

  MS_GUI_EVENT* fUpdate();
  MS_GUI_EVENT* fButtonUp();
  MS_GUI_EVENT* fButtonDown();
  MS_GUI_EVENT* fPointerMove();
  // The last pass's record; null when it reported nothing or its control is gone.
  const MS_GUI_EVENT* fGetLastEvent() const;
  int fGetLastEventId() const;
  int fGetLastEventType() const;

  void fSetPosition(float x, float y, float z = 0.0f);
  void fSetSize(int width, int height);
  void fMoveBy(float dx, float dy);
  MS_VECTOR2 fGetPosition() const;
  void fSetVisible(bool visible);
  void fSetEnabled(bool enabled);
  bool fIsEnabled() const;
  MC_GUI_OBJECT* fGetRoot() const { return mRoot; }

 private:
  MS_GUI_EVENT* fRemember(MS_GUI_EVENT* record);
  void fForget();

  // Mutable: a read that finds the record's control gone forgets it.
  mutable MS_GUI_EVENT* mLastEvent = nullptr;
  mutable unsigned mDeletionsSeen = 0;
  MC_GUI_OBJECT* mRoot;
};

}  // namespace MRV
