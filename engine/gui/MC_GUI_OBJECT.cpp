/*
 * Implements the control tree: ownership of children and parts, moving and removing controls, the
 * four input passes, the focus moves after them, and the drawing and resource walks. A dispatch
 * call enters fRunPass, which raises the shared pass depth and calls fWalk. fWalk descends depth
 * first through the children, stops at the first control whose own handler reports, and moves the
 * focus toward it level by level as the recursion unwinds. Removals made while the depth is above
 * zero only detach the control; the outermost fRunPass then destroys them in fFlushPending, after
 * saving the returned record if it lives in one of them. The globals are shared by every tree.
 */
#include "engine/gui/MC_GUI_OBJECT.h"

#include <algorithm>

#include "engine/core/MS_DELEGATE.h"
#include "engine/gui/MS_HIT_AREA.h"
#include "engine/platform/MC_INPUT.h"

namespace MRV {

namespace {

// Passes nest when a handler runs a pass of its own (a window refreshing a
// button's hover look from a click handler); removals wait for the outermost.
int gPassDepth = 0;
// Controls detached during a pass: already out of their parent's list with a null parent, waiting
// for fFlushPending.
std::vector<MC_GUI_OBJECT*> gPendingDeletes;
// Stands in for the record of a control that a handler removed during the pass
// that reported it.
MS_GUI_EVENT gRetiredEvent;
// Raised by every destructor, including those of children the destructor deletes itself, so
// removing one subtree of 3 controls adds 3.
unsigned gDeletionCount = 0;
// Read by controls made while there is no input state, so they never follow a
// null pointer.
const MS_POINT2I gNoPointer;

// Descendants first, each level in order, then the control itself.
void fDestroy(MC_GUI_OBJECT* control) {
  // Deleting the children first, at depth 0, leaves the destructor's own child loop with an empty
  // list.
  control->fDeleteChildren();
  delete control;
}

bool fIsPendingDelete(const MC_GUI_OBJECT* control) {
  return std::find(gPendingDeletes.begin(), gPendingDeletes.end(), control) != gPendingDeletes.end();
}

// Constructors store the addresses of these coordinates only once, so a control keeps reading what
// this gave when it was made.
const MS_POINT2I& fCurrentPointer() { return gCurrentInput ? gCurrentInput->fGetPointer() : gNoPointer; }

MS_GUI_EVENT* fFlushPending(MS_GUI_EVENT* result) {
  if (gPendingDeletes.empty()) return result;
  // Swapping first empties the shared list before any destructor runs, so a removal made during
  // destruction starts a new list.
  std::vector<MC_GUI_OBJECT*> doomed;
  doomed.swap(gPendingDeletes);
  for (MC_GUI_OBJECT* control : doomed) {
    // This must run before any destroy, because fOwnsEvent walks the doomed subtree. A null result
    // matches no record. Once result points at the copy, no further control is checked.
    if (result != &gRetiredEvent && control->fOwnsEvent(result)) {
      gRetiredEvent = *result;
      result = &gRetiredEvent;
    }
  }
  for (MC_GUI_OBJECT* control : doomed) fDestroy(control);
  return result;
}

}  // namespace

bool fIsFocusingEvent(int type) { return type == GE_DOWN || type == GE_UP || type == GE_FOCUS; }

// The transform is owned and deleted in the destructor.
MC_GUI_OBJECT::MC_GUI_OBJECT(int id)
    : mTransform(new MS_TRANSFORM3()), mPointerX(&fCurrentPointer().x), mPointerY(&fCurrentPointer().y) {
  mEvent.id = id;
}

// Children are deleted directly here, never deferred, even during a pass.
MC_GUI_OBJECT::~MC_GUI_OBJECT() {
  for (MC_GUI_OBJECT* child : mChildren) delete child;
  mChildren.clear();
  for (MC_GUI_OBJECT* part : mParts) delete part;
  delete mTransform;
  delete mEnterDelegate;
  delete mLeaveDelegate;
  delete mDownDelegate;
  delete mUpDelegate;
  ++gDeletionCount;
}

MS_GUI_EVENT* MC_GUI_OBJECT::fUpdate() { return nullptr; }
MS_GUI_EVENT* MC_GUI_OBJECT::fButtonUp() { return nullptr; }
MS_GUI_EVENT* MC_GUI_OBJECT::fButtonDown() { return nullptr; }
MS_GUI_EVENT* MC_GUI_OBJECT::fPointerMove() { return nullptr; }
void MC_GUI_OBJECT::fDraw() {}
void MC_GUI_OBJECT::fSetPosition(float x, float y, float z) { mTransform->fSetPosition(x, y, z); }
void MC_GUI_OBJECT::fSetSize(int, int) {}
float MC_GUI_OBJECT::fGetWidth() const { return 0.0f; }
float MC_GUI_OBJECT::fGetHeight() const { return 0.0f; }
void MC_GUI_OBJECT::fAcquireResources() {}
void MC_GUI_OBJECT::fReleaseResources() {}

// Goes self first, then parts, then children. Parts are reached here, unlike in the passes and
// searches.
void MC_GUI_OBJECT::fCancelPressesInTree() {
  fCancelPress();
  for (MC_GUI_OBJECT* part : mParts) part->fCancelPressesInTree();
  for (MC_GUI_OBJECT* child : mChildren) child->fCancelPressesInTree();
}

void MC_GUI_OBJECT::fReplaceDelegate(MS_DELEGATE*& slot, MS_DELEGATE* delegate) {
  // Passing the held delegate again keeps it rather than deleting the object that stays in the
  // slot.
  if (slot != delegate) delete slot;
  slot = delegate;
}

void MC_GUI_OBJECT::fSetEnterDelegate(MS_DELEGATE* delegate) { fReplaceDelegate(mEnterDelegate, delegate); }
void MC_GUI_OBJECT::fSetLeaveDelegate(MS_DELEGATE* delegate) { fReplaceDelegate(mLeaveDelegate, delegate); }
void MC_GUI_OBJECT::fSetDownDelegate(MS_DELEGATE* delegate) { fReplaceDelegate(mDownDelegate, delegate); }
void MC_GUI_OBJECT::fSetUpDelegate(MS_DELEGATE* delegate) { fReplaceDelegate(mUpDelegate, delegate); }

MS_GUI_EVENT* MC_GUI_OBJECT::fReport(int type) {
  mEvent.type = type;
  // Returning null for GE_NONE lets the walk go on to the next control.
  return type != GE_NONE ? &mEvent : nullptr;
}

bool MC_GUI_OBJECT::fPointerIn(const MS_HIT_AREA* area) const {
  return area && area->fIsInside(static_cast<float>(fPointerX()), static_cast<float>(fPointerY()));
}

bool MC_GUI_OBJECT::fKeyPressed(int key) { return gCurrentInput && gCurrentInput->fIsKeyPressed(key); }

bool MC_GUI_OBJECT::fKeyReleased(int key) { return gCurrentInput && gCurrentInput->fIsKeyReleased(key); }

void MC_GUI_OBJECT::fFire(const MS_DELEGATE* delegate) { fInvokeDelegate(delegate, this); }

void MC_GUI_OBJECT::fSetFocusTree(bool focused) {
  mFocused = focused;
  for (MC_GUI_OBJECT* child : mChildren) child->fSetFocusTree(focused);
}

// Only unlinks and relinks the parent. The caller puts the child into the new list.
void MC_GUI_OBJECT::fAttach(MC_GUI_OBJECT* child) {
  // A control moved from another parent leaves that parent's list first, so
  // exactly one parent owns it.
  if (MC_GUI_OBJECT* old = child->mParent) {
    old->mChildren.erase(std::find(old->mChildren.begin(), old->mChildren.end(), child));
  }
  child->mParent = this;
  child->mTransform->parent = mTransform;
}

// No mParent is set, so fContains, fWalk and fRemoveChild never see a part as below this control.
void MC_GUI_OBJECT::fAttachPart(MC_GUI_OBJECT* part) {
  part->mTransform->parent = mTransform;
  mParts.push_back(part);
}

void MC_GUI_OBJECT::fAddChild(MC_GUI_OBJECT* child) { fInsertChild(child, fGetChildCount()); }

// child->fContains(this) also rejects child == this.
void MC_GUI_OBJECT::fInsertChild(MC_GUI_OBJECT* child, int index) {
  // A control cannot hang below itself (a cycle of owners), and one removed
  // during the running pass is already gone.
  if (!child || child->fContains(this) || fIsPendingDelete(child)) return;
  fAttach(child);
  // Clamped after fAttach has erased the child. For example, moving child 0 of 3 to index 3 leaves
  // 2 children, clamps to 2, and the child ends up last.
  index = std::clamp(index, 0, fGetChildCount());
  mChildren.insert(mChildren.begin() + index, child);
}

MC_GUI_OBJECT* MC_GUI_OBJECT::fFindChild(int id) const {
  for (MC_GUI_OBJECT* child : mChildren) {
    if (child->fGetId() == id) return child;
    if (MC_GUI_OBJECT* found = child->fFindChild(id)) return found;
  }
  return nullptr;
}

int MC_GUI_OBJECT::fGetChildEventType(int id) const {
  const MC_GUI_OBJECT* found = fFindChild(id);
  return found ? found->fGetEventType() : GE_NONE;
}

void MC_GUI_OBJECT::fDetachAndDelete(size_t index) {
  MC_GUI_OBJECT* child = mChildren[index];
  mChildren.erase(mChildren.begin() + static_cast<std::ptrdiff_t>(index));
  child->mParent = nullptr;
  if (gPassDepth > 0) {
    gPendingDeletes.push_back(child);
  } else {
    fDestroy(child);
  }
}

void MC_GUI_OBJECT::fRemoveChild(MC_GUI_OBJECT* control) {
  // fContains guarantees the control has a parent chain up to this, so parent is non-null.
  if (!control || control == this || !fContains(control)) return;
  MC_GUI_OBJECT* parent = control->mParent;
  size_t index = static_cast<size_t>(std::find(parent->mChildren.begin(), parent->mChildren.end(), control) -
                                     parent->mChildren.begin());
  parent->fDetachAndDelete(index);
}

void MC_GUI_OBJECT::fRemoveById(int id) {
  // A child's subtree is searched before the next child is compared. The first match at this level
  // ends the loop.
  for (size_t i = 0; i < mChildren.size(); ++i) {
    if (mChildren[i]->fGetId() == id) {
      fDetachAndDelete(i);
      return;
    }
    mChildren[i]->fRemoveById(id);
  }
}

void MC_GUI_OBJECT::fDeleteChildren() {
  while (!mChildren.empty()) fDetachAndDelete(0);
}

// Climbs the parent chain from control, so the cost is the control's depth, not the tree's size.
bool MC_GUI_OBJECT::fContains(const MC_GUI_OBJECT* control) const {
  for (const MC_GUI_OBJECT* at = control; at; at = at->mParent) {
    if (at == this) return true;
  }
  return false;
}

// Parts are not searched, so a record inside a part is never saved as the retired copy.
bool MC_GUI_OBJECT::fOwnsEvent(const MS_GUI_EVENT* record) const {
  if (record == &mEvent) return true;
  for (const MC_GUI_OBJECT* child : mChildren) {
    if (child->fOwnsEvent(record)) return true;
  }
  return false;
}

void MC_GUI_OBJECT::fDrawTree() {
  // A hidden control hides its whole subtree. The index loop re-reads the size each step, so
  // children appended meanwhile are reached too.
  if (!mVisible) return;
  fDraw();
  for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->fDrawTree();
}

void MC_GUI_OBJECT::fAcquireTree() {
  // Visibility and enablement are not checked, and parts are not reached.
  fAcquireResources();
  for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->fAcquireTree();
}

void MC_GUI_OBJECT::fReleaseTree() {
  fReleaseResources();
  for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->fReleaseTree();
}

MS_GUI_EVENT* MC_GUI_OBJECT::fDispatchUpdate() { return fRunPass(PASS_UPDATE); }
MS_GUI_EVENT* MC_GUI_OBJECT::fDispatchPointerUp() { return fRunPass(PASS_UP); }
MS_GUI_EVENT* MC_GUI_OBJECT::fDispatchPointerDown() { return fRunPass(PASS_DOWN); }
MS_GUI_EVENT* MC_GUI_OBJECT::fDispatchPointerMove() { return fRunPass(PASS_MOVE); }

unsigned MC_GUI_OBJECT::fGetDeletionCount() { return gDeletionCount; }

bool MC_GUI_OBJECT::fIsRetiredEvent(const MS_GUI_EVENT* record) { return record == &gRetiredEvent; }

MS_GUI_EVENT* MC_GUI_OBJECT::fRunPass(MR_PASS pass) {
  ++gPassDepth;
  MS_GUI_EVENT* result = fWalk(pass);
  // Only the outermost pass flushes, so a nested pass's removals stay alive for its caller.
  if (--gPassDepth == 0) result = fFlushPending(result);
  return result;
}

MS_GUI_EVENT* MC_GUI_OBJECT::fWalk(MR_PASS pass) {
  // A disabled control silences itself and its whole subtree.
  if (!mEnabled) return nullptr;
  if (!mChildren.empty()) {
    // Handlers may add or remove children during the walk: go over the list as
    // it was, skipping children that have been taken out meanwhile (they stay
    // alive until the outermost pass ends).
    const std::vector<MC_GUI_OBJECT*> visited(mChildren);
    for (size_t i = 0; i < visited.size(); ++i) {
      // Skips children removed or moved elsewhere since the copy was taken.
      if (visited[i]->mParent != this) continue;
      if (MS_GUI_EVENT* result = visited[i]->fWalk(pass)) {
        // Runs at each ancestor as the recursion unwinds, so every level on the path gets focus
        // and clears its other branches.
        if (fIsFocusingEvent(result->type)) fMoveFocusTo(visited, i, pass);
        return result;
      }
    }
  }
  return fOwnPass(pass);
}

void MC_GUI_OBJECT::fMoveFocusTo(const std::vector<MC_GUI_OBJECT*>& visited, size_t answer, MR_PASS pass) {
  mFocused = true;
  // With 4 visited children and child 2 reporting, children 0 and 1 lose focus and child 3 keeps
  // its state.
  if (pass == PASS_UPDATE) {
    // The per-frame pass clears only the branches before the reporting one.
    for (size_t j = 0; j < answer; ++j) {
      if (visited[j]->mParent == this) visited[j]->fSetFocusTree(false);
    }
    return;
  }
  // The other passes clear every current child but the reporting one, including children added
  // during the pass.
  for (MC_GUI_OBJECT* child : mChildren) {
    if (child != visited[answer]) child->fSetFocusTree(false);
  }
}

MS_GUI_EVENT* MC_GUI_OBJECT::fOwnPass(MR_PASS pass) {
  switch (pass) {
    case PASS_UPDATE:
      return fUpdate();
    case PASS_UP:
      return fButtonUp();
    case PASS_DOWN:
      return fButtonDown();
    case PASS_MOVE:
      return fPointerMove();
  }
  return nullptr;
}

}  // namespace MRV
