#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/MS_TRANSFORM3.h"

namespace MRV {

struct MS_DELEGATE;
struct MS_HIT_AREA;

// Event types a control reports through its event record.
enum MR_GUI_EVENT_TYPE : int {
  GE_NONE = 0,
  GE_ENTER = 3,
  GE_LEAVE = 4,
  GE_DOWN = 7,
  GE_UP = 8,
  GE_GRAB = 9,
  GE_VALUE_CHANGED = 10,
  GE_FOCUS = 11,
};

// Kind codes: lets code outside a tree recognise a control's class without a
// type test (the game translates every wide label it finds, for instance).
enum MR_GUI_KIND : int {
  GK_OBJECT = 0,
  GK_BUTTON = 1,
  GK_CHECKBOX = 2,
  GK_TEXTBOX = 3,
  GK_LINEBOX = 4,
  GK_PROGRESS_BAR = 5,
  GK_PANEL = 7,
  GK_LABEL = 8,
  GK_IMAGE = 9,
  GK_SLIDER = 11,
  GK_WLABEL = 13,
  GK_LISTBOX = 14,
  GK_PANEL9 = 15,
  GK_CHECKBOX_IOS = 16,
};

// What a pass hands back: the reporting control's id and the type of its event.
// It lives inside the control, so the receiver reads both from one place.
struct MS_GUI_EVENT {
  int id = 0;
  int type = GE_NONE;
};

// True for the event types after which the dispatch moves the focus to the
// reporting branch: press, click and keyboard focus.
bool fIsFocusingEvent(int type);

// The base of every GUI control, and a node of a control tree: it owns its
// children (in dispatch and drawing order), the parts it feeds and draws
// itself outside the tree (a list's scroller), its transform (hung below the
// parent's transform) and its delegates. Input reaches a tree through four
// passes that walk depth first and stop at the first control that reports;
// drawing walks parents first. A control removed while a pass is running stays
// alive, detached, until the outermost pass has returned, so handlers may
// change the tree from inside a pass.
class MC_GUI_OBJECT {
 public:
  explicit MC_GUI_OBJECT(int id);
  virtual ~MC_GUI_OBJECT();
  MC_GUI_OBJECT(const MC_GUI_OBJECT&) = delete;
  MC_GUI_OBJECT& operator=(const MC_GUI_OBJECT&) = delete;

  // One control's own reaction to each pass; null when it reports nothing.
  virtual MS_GUI_EVENT* fUpdate();
  virtual MS_GUI_EVENT* fButtonUp();
  virtual MS_GUI_EVENT* fButtonDown();
  virtual MS_GUI_EVENT* fPointerMove();
  // Draws this control alone.
  virtual void fDraw();
  // Position of the own transform, relative to the parent's transform.
  virtual void fSetPosition(float x, float y, float z = 0.0f);
  virtual void fSetSize(int width, int height);
  virtual float fGetWidth() const;
  virtual float fGetHeight() const;
  virtual void fAcquireResources();
  virtual void fReleaseResources();
  // Ends a press held on this control whose release will not reach it (a
  // window came up and took the pointer, the release went to another window
  // or program): the control stays as it was, as if the pointer had left it.
  // Controls that hold no press have nothing to end, and keep their look.
  virtual void fCancelPress() {}
  // Ends the presses held on this control, its parts and every control below
  // it.
  void fCancelPressesInTree();

  int fGetKind() const { return mKind; }
  void fSetVisible(bool visible) { mVisible = visible; }
  bool fIsVisible() const { return mVisible; }
  void fSetEnabled(bool enabled) { mEnabled = enabled; }
  bool fIsEnabled() const { return mEnabled; }
  void fSetFocused(bool focused) { mFocused = focused; }
  bool fIsFocused() const { return mFocused; }
  void fSetId(int id) { mEvent.id = id; }
  int fGetId() const { return mEvent.id; }
  int fGetEventType() const { return mEvent.type; }
  MS_GUI_EVENT* fGetEvent() { return &mEvent; }
  MS_TRANSFORM3* fGetTransform() const { return mTransform; }
  MC_GUI_OBJECT* fGetParent() const { return mParent; }
  const std::vector<MC_GUI_OBJECT*>& fGetChildren() const { return mChildren; }
  int fGetChildCount() const { return static_cast<int>(mChildren.size()); }

  // The four delegates every control may fire; each replaces (and deletes) the
  // one held before and is owned by the control from then on.
  void fSetEnterDelegate(MS_DELEGATE* delegate);
  void fSetLeaveDelegate(MS_DELEGATE* delegate);
  void fSetDownDelegate(MS_DELEGATE* delegate);
  void fSetUpDelegate(MS_DELEGATE* delegate);
  MS_DELEGATE* fGetEnterDelegate() const { return mEnterDelegate; }
  MS_DELEGATE* fGetLeaveDelegate() const { return mLeaveDelegate; }
  MS_DELEGATE* fGetDownDelegate() const { return mDownDelegate; }
  MS_DELEGATE* fGetUpDelegate() const { return mUpDelegate; }

  void fSetFocusTree(bool focused);
  // Takes ownership; a null child is ignored. An index past the end appends.
  void fAddChild(MC_GUI_OBJECT* child);
  void fInsertChild(MC_GUI_OBJECT* child, int index);
  // The first descendant (depth first, children before their subtrees' later
  // siblings) with that id; never this control itself.
  MC_GUI_OBJECT* fFindChild(int id) const;
  int fGetChildEventType(int id) const;
  // Deletes the control with its subtree wherever it is below this one.
  void fRemoveChild(MC_GUI_OBJECT* control);
  // At every level it visits, deletes the first child with that id; subtrees
  // before that child are searched the same way, those after it are not.
  void fRemoveById(int id);
  void fDeleteChildren();
  // True when control is this one or lies below it.
  bool fContains(const MC_GUI_OBJECT* control) const;
  // True when record is the event record of a control of this subtree.
  bool fOwnsEvent(const MS_GUI_EVENT* record) const;

  void fDrawTree();
  void fAcquireTree();
  void fReleaseTree();

  // The four passes over this subtree. The returned record belongs to the
  // reporting control; when that control was removed during the pass, it is a
  // copy that stays valid until the next pass ends.
  MS_GUI_EVENT* fDispatchUpdate();
  MS_GUI_EVENT* fDispatchPointerUp();
  MS_GUI_EVENT* fDispatchPointerDown();
  MS_GUI_EVENT* fDispatchPointerMove();

  // Counts every control ever deleted; lets holders of event records notice
  // that the tree may have lost the control they point into.
  static unsigned fGetDeletionCount();
  // True for the stand-in copy a pass returns when the reporting control was
  // removed during that pass.
  static bool fIsRetiredEvent(const MS_GUI_EVENT* record);

 protected:
  enum MR_PASS { PASS_UPDATE, PASS_UP, PASS_DOWN, PASS_MOVE };

  // The pointer position in logical-screen pixels, read through the current
  // input state.
  int fPointerX() const { return *mPointerX; }
  int fPointerY() const { return *mPointerY; }
  // True when the pointer is inside the area; false without an area.
  bool fPointerIn(const MS_HIT_AREA* area) const;
  // Edges of a key in this frame (1 is the left button); false without input state.
  static bool fKeyPressed(int key);
  static bool fKeyReleased(int key);
  // Takes ownership of a part: a control this one feeds and draws itself, so
  // it is no child (no pass, drawing, resource call or search of the tree
  // reaches it), yet its transform hangs below this control's and the let-go
  // of the tree ends its presses as it does the children's. Gives the part
  // back.
  template <class T>
  T* fAddPart(T* part) {
    fAttachPart(part);
    return part;
  }
  // Sets the event type and gives the record when it is not 0, else null.
  MS_GUI_EVENT* fReport(int type);
  // Fires a delegate with this control as its argument; a missing one does nothing.
  void fFire(const MS_DELEGATE* delegate);
  static void fReplaceDelegate(MS_DELEGATE*& slot, MS_DELEGATE* delegate);

  int mKind = GK_OBJECT;
  bool mVisible = true;
  bool mEnabled = true;
  bool mFocused = false;
  MS_TRANSFORM3* mTransform;
  const int* mPointerX;
  const int* mPointerY;
  MS_GUI_EVENT mEvent;
  MC_GUI_OBJECT* mParent = nullptr;
  std::vector<MC_GUI_OBJECT*> mChildren;
  std::vector<MC_GUI_OBJECT*> mParts;
  MS_DELEGATE* mEnterDelegate = nullptr;
  MS_DELEGATE* mLeaveDelegate = nullptr;
  MS_DELEGATE* mDownDelegate = nullptr;
  MS_DELEGATE* mUpDelegate = nullptr;

 private:
  MS_GUI_EVENT* fRunPass(MR_PASS pass);
  MS_GUI_EVENT* fWalk(MR_PASS pass);
  MS_GUI_EVENT* fOwnPass(MR_PASS pass);
  void fMoveFocusTo(const std::vector<MC_GUI_OBJECT*>& visited, std::size_t answer, MR_PASS pass);
  // Takes the child out of the list and deletes it now, or at the end of the
  // running pass.
  void fDetachAndDelete(std::size_t index);
  void fAttach(MC_GUI_OBJECT* child);
  void fAttachPart(MC_GUI_OBJECT* part);
};

}  // namespace MRV
