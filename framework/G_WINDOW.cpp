#include "framework/G_WINDOW.h"

#include <climits>
#include <cstring>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/core/MS_POINT2I.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/objects/G_SPRITE.h"
#include "engine/objects/MC_BOT_COLOR.h"
#include "engine/objects/MC_BOT_MOVE.h"
#include "engine/objects/MC_BOT_SLEEP.h"
#include "engine/objects/MT_BOT_SLEEP.h"
#include "engine/platform/MR_VIRTUAL_KEYS.h"
#include "engine/render/MC_QUAD.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "framework/G_GUI_LAYOUT.h"
#include "framework/G_XML_VALUES.h"

namespace MRV_GF {

namespace {

constexpr int kEventCount = 8;
// Where a momental opening parks the window until its delay has run out.
constexpr float kParked = -1000.0f;

}  // namespace

G_WINDOW::G_WINDOW(const pugi::xml_node& node)
    : mGui(new MRV::MC_GUI_ROOT()),
      mRoot(new MS_TRANSFORM3_AUTO()),
      mHideFinished(&G_WINDOW::fHideFinished, nullptr, this),
      mShowFinished(&G_WINDOW::fShowFinished, nullptr, this) {
  mGui->fGetRoot()->fGetTransform()->parent = mRoot;
  fReadXml(node);
  fReadBots(node.child("bots"));
  fReadSounds(node.child("sounds"));
  fInitTransitions();
}

G_WINDOW::~G_WINDOW() {
  delete mGui;
  delete mBackground;
  mBots.fDeleteAll();
  for (MRV::MC_BASE* animator : mRetiredAnimators) delete animator;
  delete mRoot;
}

// ---- reading ----

int G_WINDOW::fShowTypeFromName(const char* name) {
  static const char* const kNames[] = {"SH_MOMENTAL",  "SH_FADE",      "SH_MOVE_UP",
                                       "SH_MOVE_DOWN", "SH_MOVE_LEFT", "SH_MOVE_RIGHT"};
  for (int type = SH_MOMENTAL; type <= SH_MOVE_RIGHT; ++type) {
    if (std::strcmp(name, kNames[type]) == 0) return type;
  }
  return SH_OTHER;
}

int G_WINDOW::fPositionTypeFromName(const char* name) {
  if (std::strcmp(name, "POS_MIDDLE_SCREEN") == 0) return POS_MIDDLE_SCREEN;
  if (std::strcmp(name, "POS_IN_PIX") == 0) return POS_IN_PIX;
  return POS_FRACTIONS;
}

// The attributes in file order, so the times depend on the types read
// before them and _timeHide overrides the hide time _timeShow set.
void G_WINDOW::fReadXml(const pugi::xml_node& node) {
  if (!node) return;
  if (node.attribute("_name")) mName = node.attribute("_name").value();
  if (node.attribute("_typeOpen")) mTypeOpen = fShowTypeFromName(node.attribute("_typeOpen").value());
  if (node.attribute("_typeClose")) mTypeClose = fShowTypeFromName(node.attribute("_typeClose").value());
  if (node.attribute("_typePos")) mTypePos = fPositionTypeFromName(node.attribute("_typePos").value());
  const std::string file = fDataName();
  auto time = [&](const char* name, float fallback) {
    return fXmlBoundedFloat(node, name, 0.0f, MRV::kLongestDataTime, fallback, file);
  };
  if (node.attribute("_timeShow") && mTypeOpen != SH_MOMENTAL)
    mTimeShow = mTimeHide = time("_timeShow", mTimeShow);
  if (node.attribute("_timeHide") && mTypeClose != SH_MOMENTAL) mTimeHide = time("_timeHide", mTimeHide);
  mDelayHide = time("_delayHide", mDelayHide);
  mDelayShow = time("_delayShow", mDelayShow);
  mModal = fXmlBool(node.attribute("_modal"), mModal);
  mLayer = fXmlUnsigned(node.attribute("layer"), mLayer);
  fReadBackground(node.child("background"));
  if (pugi::xml_node gui = node.child("GUI")) fLoadGuiLayout(*mGui, gui, nullptr);
  fReadPosition(node);
}

void G_WINDOW::fReadPosition(const pugi::xml_node& node) {
  if (!node.attribute("_position") || mTypePos == POS_MIDDLE_SCREEN) return;
  const float far = static_cast<float>(MRV::kLargestDataPixels);
  const MRV::MS_VECTOR2 at = MRV::fBoundedVector(node.attribute("_position").value(), -far, far,
                                                 MRV::MS_VECTOR2(0.0f, 0.0f), fDataName(), "_position");
  if (mTypePos == POS_IN_PIX) {
    mBase.fSetPosition(at.x, at.y, mBase.position.z);
  } else {
    mBase.fSetAuto(at.x, at.y);
  }
}

void G_WINDOW::fReadBackground(const pugi::xml_node& node) {
  if (!node) return;
  mStartColor.fFromText(node.attribute("START_COLOR").value());
  mEndColor.fFromText(node.attribute("END_COLOR").value());
  mBackground = new G_SPRITE(std::string(node.text().get()));
  mBackground->fSetHotSpot(MRV::HS_MID, 0.0f, 0.0f);
  if (node.attribute("SIZE")) {
    const MRV::MS_POINT2I size =
        fXmlBoundedPoint(node, "SIZE", 0, MRV::kLargestDataPixels, MRV::MS_POINT2I(), fDataName());
    mBackground->fSetSize(static_cast<float>(size.x), static_cast<float>(size.y));
  }
  // Centred on the screen and left there: the backdrop does not travel.
  mBackground->fSetPosition(static_cast<float>(MS_TRANSFORM3_AUTO::fGetScreenWidth() / 2),
                            static_cast<float>(MS_TRANSFORM3_AUTO::fGetScreenHeight() / 2), 0.0f);
  mBackground->fSetColor(mStartColor.fToARGB());
}

void G_WINDOW::fReadSounds(const pugi::xml_node& node) {
  for (pugi::xml_node item = node.child("item"); item; item = item.next_sibling()) {
    mControlSounds[fXmlBoundedInt(item, "id", INT_MIN, INT_MAX, 0, fDataName())] =
        item.attribute("sound").value();
  }
}

void G_WINDOW::fReadBots(const pugi::xml_node&) {
  // Window files may carry a "bots" element; nothing in it is used.
}

// Open-from and hide-to are offsets of the base in screen fractions, so a
// window in the middle drops in from half a screen above the top edge.
void G_WINDOW::fInitTransitions() {
  if (mTypePos == POS_MIDDLE_SCREEN) mBase.fSetAuto(0.5f, 0.5f);
  const float x = mBase.autoX;
  const float y = mBase.autoY;
  // The fractions an opening starts from or a closing ends at, by type, in
  // the order up, down, left, right; any other type stays on the base.
  auto place = [this](MS_TRANSFORM3_AUTO& target, int type, const float(&at)[4][2]) {
    if (type < SH_MOVE_UP || type > SH_MOVE_RIGHT) {
      target = mBase;
      return;
    }
    target = MS_TRANSFORM3_AUTO();
    target.fSetAuto(at[type - SH_MOVE_UP][0], at[type - SH_MOVE_UP][1]);
  };
  place(mOpenFrom, mTypeOpen, {{x, 3.0f * y}, {x, -y}, {3.0f * x, y}, {-x, y}});
  place(mHideTo, mTypeClose, {{x, -y}, {x, 3.0f * y}, {-x, y}, {3.0f * x, y}});
  mRoot->fSetAuto(mOpenFrom.autoX, mOpenFrom.autoY);
}

// ---- transitions ----

bool G_WINDOW::fFades() const { return mBackground != nullptr && mStartColor != mEndColor; }

void G_WINDOW::fShow(bool immediate) {
  if (mShown) return;
  fDropAnimators();
  fOnShowBegin();
  fRaise(WE_SHOW_BEGIN);
  mHidden = false;
  mShown = true;
  mBusy = true;
  // A screen's background is held only while it is open: taken here,
  // given back when the closing ends (fHideFinished).
  if (mResourcesLoaded && mBackground) mBackground->fLoad();
  float time = mTimeShow;
  if (mTypeOpen == SH_MOMENTAL || immediate) {
    time = 0.0f;
    mRoot->fSetPosition(kParked, kParked, 0.0f);
    mBots.fAdd(MRV::fNewBotSleepT<MS_TRANSFORM3_AUTO>(mRoot, nullptr, mDelayShow, mBase));
  } else if (mTypeOpen != SH_FADE) {
    mBots.fAdd(
        MRV::fNewBotMove(mRoot, mTimeShow, 0.0f, mBase.position.x, mBase.position.y, 0.0f, mDelayShow));
  }
  mBots.fAdd(MRV::fNewBotSleep(nullptr, &mShowFinished, time + mDelayShow, 0));
  if (fFades()) {
    mBackground->fSetColor(mStartColor.fToARGB());
    mBots.fAdd(MRV::fNewBotColor(mBackground, time, mEndColor.fToARGB(), mDelayShow));
  }
  fOnShowStarted();
  fRaise(WE_SHOW_STARTED);
}

void G_WINDOW::fHide(bool immediate) {
  if (!mShown) return;
  fOnHideBegin();
  fRaise(WE_HIDE_BEGIN);
  mBusy = true;
  float time = mTimeHide;
  if (mTypeClose == SH_MOMENTAL || immediate) {
    time = 0.0f;
    mBots.fAdd(MRV::fNewBotSleepT<MS_TRANSFORM3_AUTO>(mRoot, nullptr, mDelayHide, mHideTo));
  } else if (mTypeClose != SH_FADE) {
    mBots.fAdd(
        MRV::fNewBotMove(mRoot, mTimeHide, 0.0f, mHideTo.position.x, mHideTo.position.y, 0.0f, mDelayHide));
  }
  if (fFades()) {
    mBackground->fSetColor(mEndColor.fToARGB());
    mBots.fAdd(MRV::fNewBotColor(mBackground, time, mStartColor.fToARGB(), mDelayHide));
  }
  mBots.fAdd(MRV::fNewBotSleep(nullptr, &mHideFinished, time + mDelayHide, 0));
  fOnHideStarted();
  fRaise(WE_HIDE_STARTED);
}

int G_WINDOW::fShowFinished(void* window, void*) {
  auto* self = static_cast<G_WINDOW*>(window);
  self->mBusy = false;
  self->fOnShown();
  self->fRaise(WE_SHOWN);
  return 0;
}

int G_WINDOW::fHideFinished(void* window, void*) {
  auto* self = static_cast<G_WINDOW*>(window);
  self->mHidden = true;
  self->mBusy = false;
  self->mShown = false;
  self->mRoot->fSetAuto(self->mOpenFrom.autoX, self->mOpenFrom.autoY);
  self->fOnHidden();
  self->fRaise(WE_HIDDEN);
  if (self->mUnloadPending) {
    self->fUnloadResources(false);
  } else {
    self->fFreeBackground();
  }
  return 0;
}

void G_WINDOW::fDropAnimators() {
  if (mAnimatorPasses == 0) {
    mBots.fDeleteAll();
    return;
  }
  for (int i = 0; i < mBots.fCount(); ++i) mRetiredAnimators.push_back(mBots.fAt(i));
  mBots.fClear();
}

void G_WINDOW::fUpdateAnimators() {
  ++mAnimatorPasses;
  mBots.fUpdate();
  if (--mAnimatorPasses != 0) return;
  std::vector<MRV::MC_BASE*> retired;
  retired.swap(mRetiredAnimators);
  for (MRV::MC_BASE* animator : retired) delete animator;
}

void G_WINDOW::fSetDelay(bool show, float seconds) { (show ? mDelayShow : mDelayHide) = seconds; }

// ---- frame ----

int G_WINDOW::fUpdate() {
  if (mHidden) return 0;
  fUpdateAnimators();
  mGui->fUpdate();
  if (mHidden) return 0;
  fOnUpdate();
  return 2;
}

void G_WINDOW::fDraw() {
  if (mBackground) mBackground->fDraw();
  fOnDrawUnderGui();
  mGui->fDraw();
  fOnDraw();
}

const MRV::MS_GUI_EVENT* G_WINDOW::fGetLastEvent() const { return mGui->fGetLastEvent(); }

int G_WINDOW::fPointerMove() { return mGui->fPointerMove() ? 1 : 0; }

// Each move pass stops at the first control that reports (one the pointer
// left, say); a few passes let every control follow. No control reports twice
// for a pointer that stands still, so the passes end early.
void G_WINDOW::fFollowPointer() {
  constexpr int kPasses = 8;
  for (int pass = 0; pass < kPasses && mGui->fPointerMove(); ++pass) {
  }
}

// A click is a click with or without a move before it: the pointer may stand
// on a control that never saw it arrive (it slid in under the pointer, or its
// moves went to a window above that was still closing), so for a mouse
// button the hover states first follow the pointer. Keys leave them alone.
int G_WINDOW::fButtonDown(int button) {
  if (mBusy) return MRV::RC_HANDLED;
  if (button == MRV::VK_LBUTTON || button == MRV::VK_RBUTTON || button == MRV::VK_MBUTTON) fFollowPointer();
  const MRV::MS_GUI_EVENT* record = mGui->fButtonDown();
  if (!record) return 0;
  // The sliding switch reports its click from the press: no sound, no callback.
  if (record->type == MRV::GE_UP) fOnControl(record->id);
  return 1;
}

int G_WINDOW::fButtonUp(int) {
  if (mBusy) return MRV::RC_HANDLED;
  const MRV::MS_GUI_EVENT* record = mGui->fButtonUp();
  if (!record) return 0;
  if (record->type != MRV::GE_UP) return 1;
  const int id = record->id;
  if (clickSoundHook) clickSoundHook(fGetControlSound(id));
  fOnControl(id);
  const MS_CONTROL_CALLBACK click = mClickCallback;
  if (click.function) click.function(click.user, id);
  return 1;
}

void G_WINDOW::fCancelPresses() { mGui->fGetRoot()->fCancelPressesInTree(); }

// ---- activation, resources, callbacks ----

void G_WINDOW::fActivate() {
  mActive = true;
  // Hover looks follow the pointer at once.
  fPointerMove();
  fOnActivated();
  fRaise(WE_ACTIVATED);
}

void G_WINDOW::fDeactivate() {
  mActive = false;
  fOnDeactivated();
  fRaise(WE_DEACTIVATED);
}

void G_WINDOW::fLoadResources() {
  if (mResourcesLoaded) return;
  mResourcesLoaded = true;
  mGui->fAcquireResources();
  // The background waits for the window to open (fShow).
  fOnResourcesLoaded();
}

// Backgrounds are whole-screen pictures: a closed screen gives its picture
// back, and opening it again takes it from the repository anew.
void G_WINDOW::fFreeBackground() {
  if (!mBackground || !mBackground->fIsLoaded()) return;
  mBackground->fUnload();
  if (MRV::mcREPOSITORY) MRV::mcREPOSITORY->fCollectGarbage();
}

void G_WINDOW::fUnloadResources(bool force) {
  if (!mResourcesLoaded) return;
  if (mBusy && !force) {
    mUnloadPending = true;
    return;
  }
  mUnloadPending = false;
  mResourcesLoaded = false;
  mGui->fReleaseResources();
  if (mBackground) mBackground->fUnload();
  fOnResourcesUnloaded();
  if (MRV::mcREPOSITORY) MRV::mcREPOSITORY->fCollectGarbage();
}

void G_WINDOW::fRaise(int event) {
  // A callback may register another one for its own event: call a copy.
  const MS_EVENT_CALLBACK callback = mEventCallbacks[event];
  if (callback.function) callback.function(callback.user);
}

G_WINDOW* G_WINDOW::fSetEventCallback(unsigned event, void* user, MT_EVENT_FN function) {
  if (event < kEventCount)
    mEventCallbacks[event] = function ? MS_EVENT_CALLBACK{user, function} : MS_EVENT_CALLBACK{};
  return this;
}

void G_WINDOW::fSetControlCallback(int code, void* user, MT_CONTROL_FN function) {
  if (code == WE_CONTROL)
    mClickCallback = function ? MS_CONTROL_CALLBACK{user, function} : MS_CONTROL_CALLBACK{};
}

std::string G_WINDOW::fGetControlSound(int controlId) const {
  const auto found = mControlSounds.find(controlId);
  return found == mControlSounds.end() ? std::string() : found->second;
}

}  // namespace MRV_GF
