#include "framework/G_GUI_READERS.h"

#include <strings.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MR_BOUNDED_NUMBER.h"
#include "engine/core/MR_NUMBER_TEXT.h"
#include "engine/core/MR_STRINGS.h"
#include "engine/core/MS_COLOR.h"
#include "engine/core/MS_DELEGATE.h"
#include "engine/core/MS_VECTOR2.h"
#include "engine/gui/MC_FONT.h"
#include "engine/gui/MC_GUI_ANIMATION_BAR.h"
#include "engine/gui/MC_GUI_BUTTON2.h"
#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_CHECKBOX5.h"
#include "engine/gui/MC_GUI_CHECKBOX_IOS.h"
#include "engine/gui/MC_GUI_IMAGE.h"
#include "engine/gui/MC_GUI_LABEL.h"
#include "engine/gui/MC_GUI_LINEBOX.h"
#include "engine/gui/MC_GUI_LISTBOX.h"
#include "engine/gui/MC_GUI_PANEL.h"
#include "engine/gui/MC_GUI_PANEL9.h"
#include "engine/gui/MC_GUI_PROGRESS_BAR.h"
#include "engine/gui/MC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/MC_GUI_SLIDER12.h"
#include "engine/gui/MC_GUI_SLIDER13.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/gui/MR_GUI_RESOURCES.h"
#include "engine/objects/MS_TRANSFORM3_AUTO.h"
#include "engine/resources/MC_BORROWED_XML.h"
#include "engine/resources/MC_REPOSITORY.h"
#include "framework/G_GUI_LAYOUT.h"
#include "engine/objects/G_TEXT_HELPERS.h"
#include "framework/G_XML_VALUES.h"

namespace MRV_GF {

namespace {

// A label drawn larger than this would be wider than any screen.
constexpr float kLargestFontScale = 100.0f;

// A distance in pixels (a margin, a spacing): the text and drawing sums a
// control makes of it stay within an int.
int fGuiPixels(const pugi::xml_node& element, const char* name) {
  return fGuiInt(element, name, -MRV::kLargestDataPixels, MRV::kLargestDataPixels, 0);
}

bool fHasAll(const pugi::xml_node& element, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (!element.attribute(name)) return false;
  }
  return true;
}

std::string fText(const pugi::xml_node& element, const char* name) { return element.attribute(name).value(); }

int fId(const pugi::xml_node& element) { return fGuiInt(element, "ID", INT_MIN, INT_MAX, 0); }

bool fIsEvent(const pugi::xml_node& script, const char* event) {
  return strcasecmp(script.attribute("EVENT").value(), event) == 0;
}

// The second reading of SCRIPTS some kinds make after the common step: each
// child naming the event, optionally only with a text, is handed on.
template <typename STORE>
void fRereadScripts(const pugi::xml_node& element, const char* event, bool needsText, STORE store) {
  for (pugi::xml_node script = element.child("SCRIPTS").first_child(); script;
       script = script.next_sibling()) {
    if (needsText && *script.text().get() == '\0') continue;
    if (fIsEvent(script, event)) store(script);
  }
}

// The kinds built from an id and one texture name, with nothing of their own
// between construction and the common step.
template <typename CONTROL>
MRV::MC_GUI_OBJECT* fReadPlain(const pugi::xml_node& element) {
  if (!fHasAll(element, {"ID", "TEXTURE"})) return nullptr;
  auto* control = new CONTROL(fId(element), fText(element, "TEXTURE"));
  fReadGuiCommon(control, element);
  return control;
}

// The kinds built from an id and two picture names (track and knob).
template <typename CONTROL>
MRV::MC_GUI_OBJECT* fReadTwoPictures(const pugi::xml_node& element, const char* first, const char* second) {
  auto* control = new CONTROL(fId(element), fText(element, first), fText(element, second));
  fReadGuiCommon(control, element);
  return control;
}

void fApplyPanelScripts(MRV::MC_GUI_PANEL_BASE* panel, const pugi::xml_node& element, bool pointerEvents) {
  fRereadScripts(element, "GRAB", true,
                 [&](const pugi::xml_node& s) { panel->fSetGrabDelegate(fNewScriptDelegate(s, panel)); });
  if (!pointerEvents) return;
  fRereadScripts(element, "DOWN", true,
                 [&](const pugi::xml_node& s) { panel->fSetDownDelegate(fNewScriptDelegate(s, panel)); });
  fRereadScripts(element, "UP", true,
                 [&](const pugi::xml_node& s) { panel->fSetUpDelegate(fNewScriptDelegate(s, panel)); });
  fRereadScripts(element, "ENTER", true,
                 [&](const pugi::xml_node& s) { panel->fSetEnterDelegate(fNewScriptDelegate(s, panel)); });
  fRereadScripts(element, "LEAVE", true,
                 [&](const pugi::xml_node& s) { panel->fSetLeaveDelegate(fNewScriptDelegate(s, panel)); });
}

// The progress bars' filled callback, read again after the common step.
template <typename BAR>
void fReadFilledScript(BAR* bar, const pugi::xml_node& element) {
  fRereadScripts(element, "FILLED", false,
                 [&](const pugi::xml_node& s) { bar->fSetFilledDelegate(fNewScriptDelegate(s, bar)); });
}

// ---- numbers the controls work in whole pixels ----

std::string fNumberText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// No larger either way than the screen's side (NaN is not).
bool fWithinSide(float value, int side) {
  return value >= -static_cast<float>(side) && value <= static_cast<float>(side);
}

int fScreenWidth() { return MS_TRANSFORM3_AUTO::fGetScreenWidth(); }
int fScreenHeight() { return MS_TRANSFORM3_AUTO::fGetScreenHeight(); }

// A length a control turns into whole pixels: a number off the screen would
// not fit an int. Empty when it fits, else the reason.
std::string fLengthProblem(const char* name, float length) {
  if (fWithinSide(length, fScreenWidth())) return {};
  return std::string(name) + " " + fNumberText(length) + " is larger than the screen";
}

// The slider settings both strip sliders read after their required ones.
struct MS_SLIDER_SETTINGS {
  MRV::MS_VECTOR2 start, end;
  float radius, buttonDistance, minimum, maximum, step, value;
};

// A slider's range: half the largest float either way, so the span between
// any two of its values stays finite.
constexpr float kWidestSliderValue = std::numeric_limits<float>::max() / 2.0f;

// A point the slider places in whole pixels: each coordinate no further from
// 0 than the screen's side, else refused and 0 used.
MRV::MS_VECTOR2 fGuiScreenPoint(const pugi::xml_node& element, const char* name) {
  const MRV::MS_VECTOR2 side(static_cast<float>(fScreenWidth()), static_cast<float>(fScreenHeight()));
  return MRV::fBoundedVector(element.attribute(name).value(), -side, side, MRV::MS_VECTOR2(0.0f, 0.0f),
                             "GUI layout", fGuiField(element, name));
}

// Each setting within its limits, one refused (named on stderr) giving way to
// its default while the rest stand: the points and the radius on the screen,
// the button distance (in cells) within the screen's width, the range finite.
MS_SLIDER_SETTINGS fSliderSettings(const pugi::xml_node& element) {
  const float width = static_cast<float>(fScreenWidth());
  const float widest = kWidestSliderValue;
  return {fGuiScreenPoint(element, "START"),
          fGuiScreenPoint(element, "END"),
          fGuiFloat(element, "RADIUS", 0.0f, width, 20.0f),
          fGuiFloat(element, "BTN_DISTANCE", -width, width, 1.5f),
          fGuiFloat(element, "MIN", -widest, widest, 0.0f),
          fGuiFloat(element, "MAX", -widest, widest, 100.0f),
          fGuiFloat(element, "STEP", -widest, widest, 5.0f),
          fGuiFloat(element, "VALUE", -widest, widest, 0.0f)};
}

bool fHasSliderRequirements(const pugi::xml_node& element) {
  return fHasAll(element, {"ID", "TEXTURE", "START", "END"});
}

// The line box's input area: four margins inside the background (left, top,
// right, bottom), when all four are given.
std::optional<std::array<float, 4>> fInputArea(const pugi::xml_node& element) {
  const std::vector<std::string> pieces = MRV::fSplitText(element.child("INPUT_AREA").text().get());
  if (pieces.size() < 4) return std::nullopt;
  std::array<float, 4> margins{};
  for (std::size_t i = 0; i < margins.size(); ++i) margins[i] = MRV::fTextToFloat(pieces[i].c_str());
  return margins;
}

// The text sits on the bottom margin in whole pixels.
std::string fInputAreaProblem(const pugi::xml_node& element) {
  const auto margins = fInputArea(element);
  if (!margins) return {};
  for (const float margin : *margins)
    if (std::string why = fLengthProblem("INPUT_AREA margin", margin); !why.empty()) return why;
  return {};
}

void fReadLineboxSettings(MRV::MC_GUI_LINEBOX* box, const pugi::xml_node& element) {
  if (element.attribute("MAXLEN")) {
    const std::uint32_t length = fXmlUnsigned(element.attribute("MAXLEN"));
    box->fSetMaxLength(length > INT_MAX ? INT_MAX : static_cast<int>(length));
  }
  // The initial text is taken byte by byte: layouts give it in ASCII.
  if (element.attribute("TEXT")) box->fSetText(MRV::fNarrowToWide(fText(element, "TEXT")));
  if (element.attribute("CARRY_BLINK_TIME"))
    box->fSetBlinkTime(
        fGuiFloat(element, "CARRY_BLINK_TIME", 0.0f, MRV::kLongestDataTime, box->fGetBlinkTime()));
  if (auto colour = fArgbFromText(element.attribute("FONT_COLOR").value()))
    box->textColor = MRV::MS_COLOR(*colour);
  if (element.attribute("ALIGNMENT")) {
    const std::string alignment = fText(element, "ALIGNMENT");
    box->fSetAlignment(alignment == "RIGHT" ? 5 : alignment == "CENTER" ? 4 : 3);
  }
  if (const auto margins = fInputArea(element))
    box->fSetMargins((*margins)[0], (*margins)[1], (*margins)[2], (*margins)[3]);
}

void fReadListboxSettings(MRV::MC_GUI_LISTBOX* list, const pugi::xml_node& element) {
  for (pugi::xml_node item = element.child("ITEMS").first_child(); item; item = item.next_sibling()) {
    if (item.type() == pugi::node_element) list->fAddItemUtf8(item.text().get());
  }
  if (element.attribute("VISIBLE_COUNT")) {
    // The row height is the background height divided by this count: fewer
    // than one row would divide by zero.
    const std::uint32_t rows = fXmlUnsigned(element.attribute("VISIBLE_COUNT"));
    list->fSetVisibleCount(rows < 1 ? 1 : rows > INT_MAX ? INT_MAX : static_cast<int>(rows));
  }
  if (element.attribute("LEFT_MARGIN")) list->fSetLeftMargin(fGuiPixels(element, "LEFT_MARGIN"));
  if (element.attribute("UPPER_MARGIN")) list->fSetUpperMargin(fGuiPixels(element, "UPPER_MARGIN"));
  if (auto colour = fArgbFromText(element.attribute("FONT_COLOR").value())) list->fSetTextColor(*colour);
  if (element.attribute("SLIDER_DISTANCE")) list->fSetSliderDistance(fGuiPixels(element, "SLIDER_DISTANCE"));
  if (fHasAll(element, {"ROW_TEXTURE", "DRAW_COUNT"})) {
    list->fSetRowTexture(fText(element, "ROW_TEXTURE"),
                         fGuiInt(element, "DRAW_COUNT", INT_MIN, MRV::kLargestDataCount, 0));
  }
  if (element.attribute("MAX_ROW")) list->maxItems = fXmlUnsigned(element.attribute("MAX_ROW"));
}

}  // namespace

MRV::MC_GUI_OBJECT* fRefuseGuiControl(const pugi::xml_node& element, const std::string& why) {
  std::fprintf(stderr, "GUI layout: %s %s left out: %s\n", element.name(), element.attribute("ID").value(),
               why.c_str());
  return nullptr;
}

std::string fGuiField(const pugi::xml_node& element, const char* name) {
  return std::string(element.name()) + " " + element.attribute("ID").value() + " " + name;
}

int fGuiInt(const pugi::xml_node& element, const char* name, int low, int high, int fallback) {
  return MRV::fBoundedInt(element.attribute(name).value(), low, high, fallback, "GUI layout",
                          fGuiField(element, name));
}

float fGuiFloat(const pugi::xml_node& element, const char* name, float low, float high, float fallback) {
  return MRV::fBoundedFloat(element.attribute(name).value(), low, high, fallback, "GUI layout",
                            fGuiField(element, name));
}

std::string fGuiPointProblem(const char* name, float x, float y) {
  if (fWithinSide(x, fScreenWidth()) && fWithinSide(y, fScreenHeight())) return {};
  return std::string(name) + " \"" + fNumberText(x) + " " + fNumberText(y) + "\" is off the screen";
}

MRV::MS_DELEGATE* fNewScriptDelegate(const pugi::xml_node& script, void* control) {
  return MRV::fNewDelegate(nullptr, script.text().get(), control);
}

MRV::MC_GUI_OBJECT* fReadGuiLabel(const pugi::xml_node& element) {
  if (!fHasAll(element, {"ID", "TEXTURE", "FONT"})) return nullptr;
  MRV::MC_GUI_LABEL* label = nullptr;
  {
    // The font reads its glyphs; the document itself is not kept.
    const std::string fontFile = fText(element, "FONT");
    const MRV::MC_BORROWED_XML font(fontFile);
    MRV::MC_TEXTURE* texture = MRV::fGuiAcquireTexture(fText(element, "TEXTURE"));
    label = new MRV::MC_GUI_LABEL(fId(element), font.fChild("font"), fontFile, texture,
                                  element.attribute("TEXT").value());
  }
  if (auto colour = fArgbFromText(element.attribute("FONT_COLOR").value()))
    label->fGetFont()->fSetColor(*colour);
  fReadGuiCommon(label, element);
  return label;
}

MRV::MC_GUI_OBJECT* fReadGuiWLabel(const pugi::xml_node& element) {
  if (!fHasAll(element, {"ID", "FONT_TEXTURE", "FONT"})) return nullptr;
  auto* label = new MRV::MC_GUI_WLABEL(fId(element), fText(element, "FONT"), fText(element, "FONT_TEXTURE"),
                                       pugi::as_wide(element.attribute("TEXT").value()));
  if (element.attribute("TEXT_ID")) label->fSetTextId(fGuiInt(element, "TEXT_ID", INT_MIN, INT_MAX, 0));
  if (element.attribute("LETTER_SPACE")) label->fSetLetterSpacing(fGuiPixels(element, "LETTER_SPACE"));
  if (element.attribute("LINE_SPACE")) label->fSetLineSpacing(fGuiPixels(element, "LINE_SPACE"));
  // A number here, unlike the image's anchor name.
  if (element.attribute("HOT_SPOT")) label->fSetHotSpot(fGuiInt(element, "HOT_SPOT", INT_MIN, INT_MAX, 0));
  if (element.attribute("FONT_COLOR"))
    label->fSetColor(MRV::fHexToColor(element.attribute("FONT_COLOR").value()));
  fReadGuiCommon(label, element);
  if (element.attribute("FONT_SCALE"))
    label->fSetScale(fGuiFloat(element, "FONT_SCALE", 0.0f, kLargestFontScale, 1.0f));
  return label;
}

MRV::MC_GUI_OBJECT* fReadGuiImage(const pugi::xml_node& element) {
  if (!fHasAll(element, {"ID", "TEXTURE"})) return nullptr;
  auto* image = new MRV::MC_GUI_IMAGE(fId(element), fText(element, "TEXTURE"));
  if (element.attribute("HOT_SPOT")) image->fSetHotSpot(fHotSpotFromName(fText(element, "HOT_SPOT")));
  fReadGuiCommon(image, element);
  return image;
}

MRV::MC_GUI_OBJECT* fReadGuiButton5(const pugi::xml_node& element) {
  if (!fHasAll(element, {"ID", "TEXTURE"})) return nullptr;
  auto* button = new MRV::MC_GUI_BUTTON5(fId(element), fText(element, "TEXTURE"));
  fReadGuiCommon(button, element);
  // A disabled button also shows its disabled frame.
  if (element.attribute("ENABLE") && !fXmlBool(element.attribute("ENABLE"))) button->fDisable();
  return button;
}

MRV::MC_GUI_OBJECT* fReadGuiButton2(const pugi::xml_node& element) {
  return fReadPlain<MRV::MC_GUI_BUTTON2>(element);
}

MRV::MC_GUI_OBJECT* fReadGuiCheckbox(const pugi::xml_node& element) {
  return fReadPlain<MRV::MC_GUI_CHECKBOX5>(element);
}

MRV::MC_GUI_OBJECT* fReadGuiCheckboxIos(const pugi::xml_node& element) {
  if (!fHasAll(element, {"ID", "TX_PANEL", "TX_BTN"})) return nullptr;
  return fReadTwoPictures<MRV::MC_GUI_CHECKBOX_IOS>(element, "TX_PANEL", "TX_BTN");
}

MRV::MC_GUI_OBJECT* fReadGuiSimpleSlider(const pugi::xml_node& element) {
  if (!fHasAll(element, {"PROGRESS", "RUNNER", "ID"})) return nullptr;
  return fReadTwoPictures<MRV::MC_GUI_SIMPLE_SLIDER>(element, "PROGRESS", "RUNNER");
}

MRV::MC_GUI_OBJECT* fReadGuiPanel(const pugi::xml_node& element) {
  if (!fHasAll(element, {"ID", "TEXTURE"})) return nullptr;
  auto* panel = new MRV::MC_GUI_PANEL(fId(element), fText(element, "TEXTURE"));
  if (element.attribute("MOVABLE")) panel->fSetMovable(fXmlBool(element.attribute("MOVABLE")));
  fReadGuiCommon(panel, element);
  fApplyPanelScripts(panel, element, false);
  return panel;
}

MRV::MC_GUI_OBJECT* fReadGuiPanel9(const pugi::xml_node& element) {
  if (!fHasAll(element, {"ID"})) return nullptr;
  static const char* const kPieces[MRV::MC_GUI_PANEL9::PIECE_COUNT] = {
      "TX_1_1", "TX_1_2", "TX_1_3", "TX_2_1", "TX_2_2", "TX_2_3", "TX_3_1", "TX_3_2", "TX_3_3"};
  MRV::MC_GUI_PANEL9::MT_NAMES names;
  for (int i = 0; i < MRV::MC_GUI_PANEL9::PIECE_COUNT; ++i)
    names[static_cast<std::size_t>(i)] = fText(element, kPieces[i]);
  auto* panel = new MRV::MC_GUI_PANEL9(fId(element), names);
  if (element.attribute("MOVABLE")) panel->fSetMovable(fXmlBool(element.attribute("MOVABLE")));
  fReadGuiCommon(panel, element);
  fApplyPanelScripts(panel, element, true);
  return panel;
}

MRV::MC_GUI_OBJECT* fReadGuiLinebox(const pugi::xml_node& element) {
  if (!fHasAll(element, {"ID", "TEXTURE", "FONT", "FONT_TEXTURE"})) return nullptr;
  if (const std::string why = fInputAreaProblem(element); !why.empty())
    return fRefuseGuiControl(element, why);
  auto* box = new MRV::MC_GUI_LINEBOX(fId(element), fText(element, "TEXTURE"), fText(element, "FONT_TEXTURE"),
                                      fText(element, "FONT"));
  fReadGuiCommon(box, element);
  fReadLineboxSettings(box, element);
  return box;
}

MRV::MC_GUI_OBJECT* fReadGuiListbox(const pugi::xml_node& element) {
  if (!fHasAll(element,
               {"ID", "LIST_TEXTURE", "PANEL_TEXTURE", "SLIDER12_TEXTURE", "FONT", "FONT_TEXTURE"})) {
    return nullptr;
  }
  auto* list =
      new MRV::MC_GUI_LISTBOX(fId(element), fText(element, "LIST_TEXTURE"), fText(element, "PANEL_TEXTURE"),
                              fText(element, "SLIDER12_TEXTURE"), fText(element, "FONT_TEXTURE"),
                              fText(element, "FONT"), fXmlFloat(element.attribute("SLIDER_BTN_DIST"), 1.5f));
  fReadGuiCommon(list, element);
  fReadListboxSettings(list, element);
  return list;
}

MRV::MC_GUI_OBJECT* fReadGuiProgressBar(const pugi::xml_node& element) {
  if (!fHasAll(element, {"ID", "TEXTURE"})) return nullptr;
  auto* bar = new MRV::MC_GUI_PROGRESS_BAR(fId(element), fText(element, "TEXTURE"));
  fReadGuiCommon(bar, element);
  fReadFilledScript(bar, element);
  return bar;
}

MRV::MC_GUI_OBJECT* fReadGuiAnimationBar(const pugi::xml_node& element) {
  if (!fHasAll(element, {"ID", "TEXTURE", "COLUMNS", "ROWS", "FRAMES"})) return nullptr;
  // A grid of zero cells is read by the bar as one cell.
  auto* bar = new MRV::MC_GUI_ANIMATION_BAR(fId(element), MRV::fGuiAcquireTexture(fText(element, "TEXTURE")),
                                            fGuiInt(element, "COLUMNS", 0, INT_MAX, 1),
                                            fGuiInt(element, "ROWS", 0, INT_MAX, 1),
                                            fGuiInt(element, "FRAMES", 0, INT_MAX, 1));
  fReadGuiCommon(bar, element);
  fReadFilledScript(bar, element);
  return bar;
}

MRV::MC_GUI_OBJECT* fReadGuiSlider12(const pugi::xml_node& element) {
  if (!fHasSliderRequirements(element)) return nullptr;
  const MS_SLIDER_SETTINGS s = fSliderSettings(element);
  auto* slider =
      new MRV::MC_GUI_SLIDER12(fId(element), MRV::fGuiAcquireTexture(fText(element, "TEXTURE")), s.start,
                               s.end, s.radius, s.buttonDistance, s.minimum, s.maximum, s.step, s.value);
  fReadGuiCommon(slider, element);
  // Its SCRIPTS are read a second time, but no event of them is taken.
  return slider;
}

MRV::MC_GUI_OBJECT* fReadGuiSlider13(const pugi::xml_node& element) {
  if (!fHasSliderRequirements(element)) return nullptr;
  const MS_SLIDER_SETTINGS s = fSliderSettings(element);
  auto* slider = new MRV::MC_GUI_SLIDER13(fId(element), fText(element, "TEXTURE"), s.start, s.end, s.radius,
                                          s.buttonDistance, s.minimum, s.maximum, s.step, s.value);
  fReadGuiCommon(slider, element);
  // Unlike every other script event, this one is matched with case.
  for (pugi::xml_node script = element.child("SCRIPTS").first_child(); script;
       script = script.next_sibling()) {
    if (std::string(script.attribute("EVENT").value()) == "VALUE_CHANGED") {
      slider->fSetValueChangedDelegate(fNewScriptDelegate(script, slider));
    }
  }
  return slider;
}

}  // namespace MRV_GF
