/*
 * Wraps a root control with id 0 and forwards tree changes, drawing, resource passes and input
 * passes to it. Each pass's record goes through fRemember, which also notes the global deletion
 * count. Removals made through this wrapper clear the record first. fGetLastEvent compares the
 * count when it reads, so a deletion made anywhere else makes it check that the tree still owns
 * the record before returning it.
 */
#include "engine/gui/MC_GUI_ROOT.h"

namespace MRV {

// The root is owned and deleted in the destructor, which is why copying is deleted: two copies
// would delete one root.
MC_GUI_ROOT::MC_GUI_ROOT() : mRoot(new MC_GUI_OBJECT(0)) {}

MC_GUI_ROOT::~MC_GUI_ROOT() { delete mRoot; }

void MC_GUI_ROOT::fAddChild(MC_GUI_OBJECT* control) { mRoot->fAddChild(control); }

MC_GUI_OBJECT* MC_GUI_ROOT::fFindById(int id) const { return mRoot->fFindChild(id); }

int MC_GUI_ROOT::fGetEventTypeById(int id) const { return mRoot->fGetChildEventType(id); }

void MC_GUI_ROOT::fRemove(MC_GUI_OBJECT* control) {
  // The record is cleared before the removal, so it never outlives the control it came from.
  fForget();
  mRoot->fRemoveChild(control);
}

void MC_GUI_ROOT::fRemoveById(int id) {
  fForget();
  mRoot->fRemoveById(id);
}

void MC_GUI_ROOT::fDeleteChildren() {
  fForget();
  mRoot->fDeleteChildren();
}

void MC_GUI_ROOT::fDraw() { mRoot->fDrawTree(); }

int MC_GUI_ROOT::fGetPartCount() const { return mRoot->fGetChildCount(); }

// The root itself draws with the first part, as fDrawTree draws it first.
void MC_GUI_ROOT::fDrawPart(int part) {
  // A hidden root or an out-of-range part draws nothing. With three children, part 0 draws the
  // root and then the first child's subtree, and parts 1 and 2 draw only their subtrees.
  if (!mRoot->fIsVisible() || part < 0 || part >= mRoot->fGetChildCount()) return;
  if (part == 0) mRoot->fDraw();
  mRoot->fGetChildren()[static_cast<size_t>(part)]->fDrawTree();
}

void MC_GUI_ROOT::fAcquireResources() { mRoot->fAcquireTree(); }

void MC_GUI_ROOT::fReleaseResources() { mRoot->fReleaseTree(); }

MS_GUI_EVENT* MC_GUI_ROOT::fUpdate() { return fRemember(mRoot->fDispatchUpdate()); }

MS_GUI_EVENT* MC_GUI_ROOT::fButtonUp() { return fRemember(mRoot->fDispatchPointerUp()); }

MS_GUI_EVENT* MC_GUI_ROOT::fButtonDown() { return fRemember(mRoot->fDispatchPointerDown()); }

MS_GUI_EVENT* MC_GUI_ROOT::fPointerMove() { return fRemember(mRoot->fDispatchPointerMove()); }

MS_GUI_EVENT* MC_GUI_ROOT::fRemember(MS_GUI_EVENT* record) {
  mLastEvent = record;
  // The snapshot lets fGetLastEvent tell whether any control was deleted after this pass.
  mDeletionsSeen = MC_GUI_OBJECT::fGetDeletionCount();
  return record;
}

void MC_GUI_ROOT::fForget() { mLastEvent = nullptr; }

const MS_GUI_EVENT* MC_GUI_ROOT::fGetLastEvent() const {
  // A control of the tree may have been removed by someone other than this
  // wrapper (a layout emptying itself): then make sure the record's control is
  // still in the tree before handing it out.
  if (mLastEvent && mDeletionsSeen != MC_GUI_OBJECT::fGetDeletionCount()) {
    // The record is dropped unless it is retired or the root still owns it. The count is refreshed
    // either way, so the walk runs once for each new batch of deletions.
    if (!MC_GUI_OBJECT::fIsRetiredEvent(mLastEvent) && !mRoot->fOwnsEvent(mLastEvent)) mLastEvent = nullptr;
    mDeletionsSeen = MC_GUI_OBJECT::fGetDeletionCount();
  }
  return mLastEvent;
}

int MC_GUI_ROOT::fGetLastEventId() const {
  const MS_GUI_EVENT* record = fGetLastEvent();
  // 0 stands for no record, or a record whose control is gone.
  return record ? record->id : 0;
}

int MC_GUI_ROOT::fGetLastEventType() const {
  const MS_GUI_EVENT* record = fGetLastEvent();
  return record ? record->type : 0;
}

void MC_GUI_ROOT::fSetPosition(float x, float y, float z) { mRoot->fSetPosition(x, y, z); }

void MC_GUI_ROOT::fSetSize(int width, int height) { mRoot->fSetSize(width, height); }

// This goes straight to the root's transform, while fSetPosition goes through the root control.
void MC_GUI_ROOT::fMoveBy(float dx, float dy) { mRoot->fGetTransform()->fMoveBy(dx, dy); }

MS_VECTOR2 MC_GUI_ROOT::fGetPosition() const { return mRoot->fGetTransform()->fGetPosition(); }

void MC_GUI_ROOT::fSetVisible(bool visible) { mRoot->fSetVisible(visible); }

void MC_GUI_ROOT::fSetEnabled(bool enabled) { mRoot->fSetEnabled(enabled); }

bool MC_GUI_ROOT::fIsEnabled() const { return mRoot->fIsEnabled(); }

}  // namespace MRV
