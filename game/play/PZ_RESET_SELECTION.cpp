/*
 * Reads the reset button's fade time, three ARGB colours and animation from its XML file. Colour
 * bots fade the animation to the begin colour when idle, to the mid colour when armed, and to the
 * end colour while the armed pointer is over it. An armed release over the button calls the reset
 * callback with the owner. An unarmed release inside it shows the feedback window, which
 * fOnFeedbackShown hides again once the window reports being shown.
 */
#include "game/play/PZ_RESET_SELECTION.h"

#include <pugixml.hpp>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_RESULTS.h"
#include "engine/objects/MC_BOT_COLOR.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_XML_VALUES.h"
#include "game/play/cSceneHost.h"

namespace game {

namespace {

// When the attribute's text yields no ARGB value, the current colour is kept.
void fReadColor(const pugi::xml_node& root, const char* name, uint32_t& color) {
  if (const auto argb = MRV_GF::fArgbFromText(root.attribute(name).value())) color = *argb;
}

}  // namespace

PZ_RESET_SELECTION::PZ_RESET_SELECTION(PZ_GAMEPLAY* owner, CALLBACK resetCallback)
    : owner(owner), resetCallback(resetCallback) {}

PZ_RESET_SELECTION::~PZ_RESET_SELECTION() { bots.fDeleteAll(); }

bool PZ_RESET_SELECTION::fLoad() {
  const MRV::MC_BORROWED_XML document(FILE);
  const pugi::xml_node root = document.fRoot();
  if (!root) return false;
  fReadXml(root);
  // The time is bounded to the range from 0 to kLongestDataTime, with the current value as the
  // fallback.
  time = MRV_GF::fXmlBoundedFloat(root, "time", 0.0f, MRV::kLongestDataTime, time, FILE);
  fReadColor(root, "begin_color", beginColor);
  fReadColor(root, "mid_color", midColor);
  fReadColor(root, "end_color", endColor);
  if (const pugi::xml_node sprite = root.child("sprite")) animation.fReadXml(sprite);
  // The parent is set even when there is no "sprite" child, so the animation always moves with the
  // control's transform.
  animation.fGetTransform()->parent = &transform;
  return true;
}

void PZ_RESET_SELECTION::fShow() {
  PZ_BASE_CONTROL::fShow();
  animation.fLoad();
  // Showing the button sets the begin colour at once, with no fade.
  animation.fSetColor(beginColor);
}

void PZ_RESET_SELECTION::fHide() {
  PZ_BASE_CONTROL::fHide();
  animation.fUnload();
}

void PZ_RESET_SELECTION::fFadeTo(uint32_t argb) {
  // Each fade adds a new bot, and bots already running are not removed here.
  bots.fAdd(MRV::fNewBotColor(&animation, time, argb, 0.0f));
}

void PZ_RESET_SELECTION::fArm() {
  fFadeTo(midColor);
  armed = true;
}

void PZ_RESET_SELECTION::fDisarm() {
  // Clearing `hovered` as well means the next arming starts from the not-hovered state.
  fFadeTo(beginColor);
  hovered = false;
  armed = false;
}

bool PZ_RESET_SELECTION::fIsPointerInside() const {
  // Without a mouse position, the pointer counts as outside.
  if (MRV::gMousePosition == nullptr) return false;
  const MRV::MS_TRANSFORM3 world = animation.fGetTransform()->fGetWorld();
  // The box starts at position minus pivot. For example, position (100,50), pivot (20,10) and size
  // 40x20 give x from 80 to 120 and y from 40 to 60, with the edges included.
  const float left = world.position.x - world.pivot.x;
  const float top = world.position.y - world.pivot.y;
  const auto x = static_cast<float>(MRV::gMousePosition->x);
  const auto y = static_cast<float>(MRV::gMousePosition->y);
  return left <= x && x <= left + animation.fGetWidth() && top <= y && y <= top + animation.fGetHeight();
}

int PZ_RESET_SELECTION::fPointerMove() {
  if (!armed) return 0;
  const bool inside = fIsPointerInside();
  // Fades happen only when the pointer crosses the edge, so moving within the button queues
  // nothing. Entering also restarts the animation from time 0.
  if (inside && !hovered) {
    fFadeTo(endColor);
    animation.fStart(0.0f);
    hovered = true;
  } else if (!inside && hovered) {
    fFadeTo(midColor);
    hovered = false;
  }
  return 0;
}

int PZ_RESET_SELECTION::fButtonUp(int button) {
  // A release that the base control handled stops here and reports 0.
  if (PZ_BASE_CONTROL::fButtonUp(button) == MRV::RC_HANDLED) return 0;
  if (!armed) {
    if (fIsPointerInside()) {
      MRV_GF::G_WINDOW_MANAGER* windows = host != nullptr ? host->fGetWindows() : nullptr;
      MRV_GF::G_WINDOW* feedback = windows != nullptr ? windows->fShow(FEEDBACK_WINDOW, false) : nullptr;
      // The control passes itself as the callback's user data, which fOnFeedbackShown casts back.
      if (feedback != nullptr) feedback->fSetEventCallback(MRV_GF::WE_SHOWN, this, &fOnFeedbackShown);
    }
    return 0;
  }
  // An armed release outside the button calls nothing.
  if (!hovered) return 0;
  if (resetCallback != nullptr) resetCallback(owner);
  return MRV::RC_HANDLED;
}

// The feedback window only flashes up: it goes again as soon as it is shown.
void PZ_RESET_SELECTION::fOnFeedbackShown(void* button) {
  cSceneHost* host = static_cast<PZ_RESET_SELECTION*>(button)->host;
  MRV_GF::G_WINDOW_MANAGER* windows = host != nullptr ? host->fGetWindows() : nullptr;
  if (windows == nullptr) return;
  // After hiding the window, the callback removes its own registration.
  if (MRV_GF::G_WINDOW* feedback = windows->fHide(FEEDBACK_WINDOW, false))
    feedback->fSetEventCallback(MRV_GF::WE_SHOWN, nullptr, nullptr);
}

// Presses are ignored; only releases act.
int PZ_RESET_SELECTION::fButtonDown(int) { return 0; }

int PZ_RESET_SELECTION::fUpdate() {
  bots.fUpdate();
  return 0;
}

void PZ_RESET_SELECTION::fDraw() {
  // A blocked control draws neither its base nor its animation.
  if (blocked) return;
  PZ_BASE_CONTROL::fDraw();
  animation.fDraw();
}

}  // namespace game
