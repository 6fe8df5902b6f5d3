/*
 * Builds GUI control trees from layout XML. fLoadGuiLayout picks the layout node, empties the root
 * and passes each element child to fCreateGuiControl. fCreateGuiControl matches the element name
 * against kKinds, refuses a control placed off the screen, and otherwise hands the element to that
 * kind's reader. The readers call fReadGuiCommon, which applies the shared properties and, through
 * CONTEXT, calls fCreateGuiControl again for nested controls, so trees of any depth are built by
 * this recursion. Script children become delegates attached to the control's pointer events.
 */
#include "framework/G_GUI_LAYOUT.h"

#include <strings.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_NUMBER_TEXT.h"
#include "engine/core/MR_STRINGS.h"
#include "engine/core/MS_DELEGATE.h"
#include "engine/core/MS_POINT2I.h"
#include "engine/gui/MC_GUI_OBJECT.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "framework/G_GUI_READERS.h"
#include "framework/G_XML_VALUES.h"

namespace MRV_GF {

namespace {

using MT_READER = MRV::MC_GUI_OBJECT* (*)(const pugi::xml_node&);

// Pairs an element name with the reader that builds that kind of control.
struct MS_CONTROL_KIND {
  const char* element;
  MT_READER reader;
};

// Tested in this order; the first match builds the control.
const MS_CONTROL_KIND kKinds[] = {
    {"LABEL", fReadGuiLabel},
    {"WLABEL", fReadGuiWLabel},
    {"IMAGE", fReadGuiImage},
    {"BUTTON5", fReadGuiButton5},
    {"BUTTON2", fReadGuiButton2},
    {"PANEL", fReadGuiPanel},
    {"PANEL9", fReadGuiPanel9},
    {"CHECKBOX", fReadGuiCheckbox},
    {"CHECKBOX_IOS", fReadGuiCheckboxIos},
    {"LINEBOX", fReadGuiLinebox},
    {"LISTBOX", fReadGuiListbox},
    {"PROGRESS_BAR", fReadGuiProgressBar},
    {"ANIMATION_BAR", fReadGuiAnimationBar},
    {"SLIDER12", fReadGuiSlider12},
    {"SLIDER13", fReadGuiSlider13},
    {"SIMPLESLIDER", fReadGuiSimpleSlider},
};

bool fSameNoCase(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// A layout with no children gives an empty node, so fLoadGuiLayout then only empties the root.
pugi::xml_node fChooseLayout(const pugi::xml_node& node, const char* layoutName) {
  if (layoutName == nullptr) return node;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.attribute("NAME") && fSameNoCase(child.attribute("NAME").value(), layoutName)) return child;
  }
  return node.first_child();
}

// Twelve numbers at single blanks, when there are as many.
std::optional<std::array<float, 12>> fTransformNumbers(const char* text) {
  std::string copy(text);
  const std::vector<std::string> pieces = MRV::fSplitString(copy, ' ', true);
  // Fewer than twelve pieces gives nothing; pieces past the twelfth are ignored. Example: "0 0 0 0
  // 0 0 0 0 0 1 1 1" is position 0, pivot offset 0, rotation 0, scale 1.
  if (pieces.size() < 12) return std::nullopt;
  std::array<float, 12> n{};
  for (std::size_t i = 0; i < n.size(); ++i) n[i] = MRV::fTextToFloat(pieces[i].c_str());
  return n;
}

// The pivot adds to the one the control has, so a control's own centring
// survives a layout transform.
void fReadTransform(MRV::MS_TRANSFORM3& transform, const char* text) {
  // Fewer than twelve numbers leave the transform as it was.
  const auto numbers = fTransformNumbers(text);
  if (!numbers) return;
  const std::array<float, 12>& n = *numbers;
  transform.fSetPosition(n[0], n[1], n[2]);
  // Example: a pivot of (10, 5, 0) with offsets (2, 0, 0) becomes (12, 5, 0).
  transform.fSetPivot(transform.pivot.x + n[3], transform.pivot.y + n[4], transform.pivot.z + n[5]);
  transform.fSetRotation(n[6], n[7], n[8]);
  transform.fSetScale(n[9], n[10], n[11]);
}

MRV::MS_POINT2I fPointFromText(const char* text) {
  MRV::MS_POINT2I point;
  point.fFromText(text);
  return point;
}

// A control is placed, and drawn, in whole pixels from its transform and its
// position: every number finite, the place and the pivot on the screen.
// Empty when they are, else the reason.
std::string fPlacementProblem(const pugi::xml_node& element) {
  // Only a TRANSFORM with all twelve numbers is checked. All twelve must be finite, but only the x
  // and y of the position and the pivot are held to the screen.
  if (const pugi::xml_node transform = element.child("TRANSFORM")) {
    if (const auto n = fTransformNumbers(transform.text().get())) {
      for (const float number : *n)
        if (!std::isfinite(number))
          return std::string("TRANSFORM \"") + transform.text().get() +
                 "\" holds a number that is not finite";
      std::string why = fGuiPointProblem("TRANSFORM position", (*n)[0], (*n)[1]);
      if (why.empty()) why = fGuiPointProblem("TRANSFORM pivot", (*n)[3], (*n)[4]);
      if (!why.empty()) return why;
    }
  }
  // POSITION is checked as the whole numbers fReadGuiCommon later applies.
  if (const pugi::xml_node position = element.child("POSITION")) {
    const MRV::MS_POINT2I xy = fPointFromText(position.text().get());
    return fGuiPointProblem("POSITION", static_cast<float>(xy.x), static_cast<float>(xy.y));
  }
  return {};
}

// Text and comment children are skipped; a nested control that cannot be built is dropped while
// its parent stays.
void fReadContext(MRV::MC_GUI_OBJECT* control, const pugi::xml_node& context) {
  for (pugi::xml_node child = context.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (MRV::MC_GUI_OBJECT* nested = fCreateGuiControl(child)) control->fAddChild(nested);
  }
}

void fReadScripts(MRV::MC_GUI_OBJECT* control, const pugi::xml_node& scripts) {
  for (pugi::xml_node script = scripts.first_child(); script; script = script.next_sibling()) {
    const char* event = script.attribute("EVENT").value();
    // The delegate is built only once an event matches; a script naming none of the four is
    // ignored.
    auto named = [&] { return fNewScriptDelegate(script, control); };
    if (fSameNoCase(event, "DOWN")) {
      control->fSetDownDelegate(named());
    } else if (fSameNoCase(event, "UP")) {
      control->fSetUpDelegate(named());
    } else if (fSameNoCase(event, "ENTER")) {
      control->fSetEnterDelegate(named());
    } else if (fSameNoCase(event, "LEAVE")) {
      control->fSetLeaveDelegate(named());
    }
  }
}

}  // namespace

// The root is emptied even when the chosen layout has no children, so stale controls never survive
// a reload.
void fLoadGuiLayout(MRV::MC_GUI_ROOT& gui, const pugi::xml_node& node, const char* layoutName) {
  const pugi::xml_node layout = fChooseLayout(node, layoutName);
  gui.fDeleteChildren();
  for (pugi::xml_node child = layout.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (MRV::MC_GUI_OBJECT* control = fCreateGuiControl(child)) gui.fAddChild(control);
  }
}

// Unknown names give null with no message, while a placement problem is printed by
// fRefuseGuiControl before null is returned.
MRV::MC_GUI_OBJECT* fCreateGuiControl(const pugi::xml_node& element) {
  for (const MS_CONTROL_KIND& kind : kKinds) {
    if (!fSameNoCase(element.name(), kind.element)) continue;
    if (const std::string why = fPlacementProblem(element); !why.empty())
      return fRefuseGuiControl(element, why);
    return kind.reader(element);
  }
  return nullptr;
}

void fReadGuiCommon(MRV::MC_GUI_OBJECT* control, const pugi::xml_node& element) {
  // Each property is applied only when present, so absent ones keep the control's own defaults.
  if (element.attribute("ENABLE")) control->fSetEnabled(fXmlBool(element.attribute("ENABLE")));
  if (element.attribute("VISIBLE")) control->fSetVisible(fXmlBool(element.attribute("VISIBLE")));
  if (pugi::xml_node transform = element.child("TRANSFORM")) {
    fReadTransform(*control->fGetTransform(), transform.text().get());
  }
  if (pugi::xml_node size = element.child("SIZE")) {
    // A size outside 0 to kLargestDataPixels is reported under the control's field name and
    // replaced by a default point.
    const MRV::MS_POINT2I wh =
        MRV::fBoundedPoint(size.text().get(), 0, MRV::kLargestDataPixels, MRV::MS_POINT2I(), "GUI layout",
                           fGuiField(element, "SIZE"));
    control->fSetSize(wh.x, wh.y);
  }
  if (pugi::xml_node position = element.child("POSITION")) {
    const MRV::MS_POINT2I xy = fPointFromText(position.text().get());
    control->fSetPosition(static_cast<float>(xy.x), static_cast<float>(xy.y));
  }
  // Nested controls are built after the parent's own properties are set, then scripts are attached
  // last.
  if (pugi::xml_node context = element.child("CONTEXT")) fReadContext(control, context);
  if (pugi::xml_node scripts = element.child("SCRIPTS")) fReadScripts(control, scripts);
}

}  // namespace MRV_GF
