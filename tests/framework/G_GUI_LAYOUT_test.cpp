/*
 * Tests the GUI layout reader: fLoadGuiLayout fills a root with controls from a layout element,
 * fCreateGuiControl builds one control from one element, and fReadGuiCommon applies the settings
 * every control shares. Each test parses XML into a document, loads or creates controls, then
 * finds them by id and casts them to their kind. It then checks their settings, their delegates
 * and the file references counted by the window test kit. Rejected input is checked through what
 * the reader writes to stderr, captured around a single creation, and through which controls are
 * left out. Hostile numbers come from a shared support list, extended with each setting's own
 * out-of-range values.
 */
#include "framework/G_GUI_LAYOUT.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/MC_BASESLIDER.h"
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
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/MC_GUI_SLIDER12.h"
#include "engine/gui/MC_GUI_SLIDER13.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/render/MC_QUAD.h"
#include "tests/framework/WindowTestKit.h"
#include "tests/support/HostileNumbers.h"

using namespace MRV;
using MRV_GF::fCreateGuiControl;
using MRV_GF::fLoadGuiLayout;

namespace {

// The document is a fixture member, so each fLoad parses over the previous text; gui is the root
// every layout loads into.
class GuiLayout : public windowtest::OpenWindowTest {
 protected:
  void fLoad(const std::string& xml, const char* layoutName = nullptr) {
    // An ASSERT here only returns from this helper, so callers wrap fLoad in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    ASSERT_TRUE(document.load_string(xml.c_str()));
    fLoadGuiLayout(gui, document.document_element(), layoutName);
  }
  template <typename T>
  T* fGet(int id) {
    // A missing id and a control of another kind both give null, so one ASSERT_TRUE covers both.
    return dynamic_cast<T*>(gui.fFindById(id));
  }
  std::vector<int> fTopIds() {
    std::vector<int> ids;
    // Ids come in the root's child order, which the tests compare against document order.
    for (MC_GUI_OBJECT* child : gui.fGetRoot()->fGetChildren()) ids.push_back(child->fGetId());
    return ids;
  }
  static std::string fName(const MS_DELEGATE* delegate) { return delegate ? delegate->name : "<none>"; }
  // One control read from the text; what it said on stderr goes to `said`.
  static MC_GUI_OBJECT* fCreateSaying(const std::string& xml, std::string& said) {
    pugi::xml_document doc;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    // The capture brackets only the creation, so `said` holds this control's messages alone; the
    // caller owns the returned control and deletes it.
    testing::internal::CaptureStderr();
    MC_GUI_OBJECT* control = fCreateGuiControl(doc.document_element());
    said = testing::internal::GetCapturedStderr();
    return control;
  }

  pugi::xml_document document;
  MC_GUI_ROOT gui;
};

// One layout holding every control kind, an unknown kind and a control that
// misses a required attribute between two that load.
const char* const kEveryKind = R"(<GUI>
  <LABEL ID="1" TEXTURE="font.png" FONT="font.xml" TEXT="Score" FONT_COLOR="255 10 20 30"/>
  <WLABEL ID="2" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="caf&#233;" TEXT_ID="7" LETTER_SPACE="2"
          LINE_SPACE="3" HOT_SPOT="HS_UL" FONT_COLOR="FF00FF00" FONT_SCALE="2.5"/>
  <IMAGE ID="3" TEXTURE="pic.png" HOT_SPOT="HS_DR"/>
  <Button5 ID="4" TEXTURE="btn.png" ENABLE="false"/>
  <BUTTON2 ID="5" TEXTURE="btn.png"/>
  <PANEL ID="6" TEXTURE="pic.png" MOVABLE="false">
    <SCRIPTS><s EVENT="grab">onGrab</s><s EVENT="Down">onDown</s><s EVENT="CLICK">ignored</s></SCRIPTS>
  </PANEL>
  <PANEL9 ID="7" TX_1_1="pic.png" TX_3_3="box.png" MOVABLE="yes">
    <SCRIPTS><s EVENT="UP">first</s><s EVENT="up">second</s><s EVENT="GRAB">dragged</s><s EVENT="enter"></s></SCRIPTS>
  </PANEL9>
  <CHECKBOX ID="8" TEXTURE="box.png"/>
  <CHECKBOX_IOS ID="9" TX_PANEL="track.png" TX_BTN="knob.png"/>
  <LINEBOX ID="10" TEXTURE="line.png" FONT="font.xml" FONT_TEXTURE="font.png" MAXLEN="12" CARRY_BLINK_TIME="0.25"
           FONT_COLOR="255 1 2 3" ALIGNMENT="center"><INPUT_AREA>1 2 3 4</INPUT_AREA></LINEBOX>
  <LISTBOX ID="11" LIST_TEXTURE="sel.png" PANEL_TEXTURE="list.png" SLIDER12_TEXTURE="s13.png" FONT="font.xml"
           FONT_TEXTURE="font.png" VISIBLE_COUNT="0" MAX_ROW="2" LEFT_MARGIN="5" UPPER_MARGIN="6" FONT_COLOR="1 2 3"
           ROW_TEXTURE="pic.png"><ITEMS><i>one</i><i>tw&#243;</i><i>three</i></ITEMS></LISTBOX>
  <PROGRESS_BAR ID="12" TEXTURE="bar.png"><SCRIPTS><s EVENT="Filled">full</s></SCRIPTS></PROGRESS_BAR>
  <ANIMATION_BAR ID="13" TEXTURE="anim.png" COLUMNS="4" ROWS="2" FRAMES="8"/>
  <SLIDER12 ID="14" TEXTURE="s12.png" START="0 0" END="200 0" MIN="10" MAX="50" STEP="10" VALUE="20"/>
  <SLIDER13 ID="15" TEXTURE="s13.png" START="0 0" END="200 0"><SCRIPTS><s EVENT="value_changed">lower</s></SCRIPTS></SLIDER13>
  <SIMPLESLIDER ID="16" PROGRESS="track.png" RUNNER="knob.png"/>
  <BUTTON6 ID="17" TEXTURE="btn.png"/>
  <IMAGE ID="18"/>
  <IMAGE ID="19" TEXTURE="pic.png"/>
</GUI>)";

TEST_F(GuiLayout, EveryKindIsBuiltWithItsSettingsInItsOrder) {
  ASSERT_NO_FATAL_FAILURE(fLoad(kEveryKind));
  // The unknown kind and the image without a texture are left out; the
  // controls around them load, in document order.
  EXPECT_EQ(fTopIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19}));

  // Each control's checks sit in a lambda keyed by its id, so the loop can trace which control
  // failed.
  struct Case {
    int id;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {1,
       [&] {
         auto* label = fGet<MC_GUI_LABEL>(1);
         ASSERT_TRUE(label);
         EXPECT_EQ(label->fGetText(), "Score");
         ASSERT_TRUE(label->fGetFont());
         EXPECT_GT(label->fGetFont()->fGetGlyphCount(), 0);
         // FONT_COLOR lists four decimals with alpha first: 255 10 20 30 packs to 0xff0a141e.
         EXPECT_EQ(label->fGetFont()->fGetSprite()->fGetVertexColor(0), 0xff0a141eu);
       }},
      {2,
       [&] {
         auto* label = fGet<MC_GUI_WLABEL>(2);
         ASSERT_TRUE(label);
         EXPECT_EQ(label->fGetText(), L"caf\u00e9");
         EXPECT_EQ(label->fGetFontDocument(), "font.xml");
         EXPECT_EQ(label->fGetFontTexture(), "font.png");
         EXPECT_EQ(label->fGetTextId(), 7);
         EXPECT_EQ(label->fGetHotSpot(), 0);  // an anchor name is no number: 0
         // WLABEL reads its colour as one hex word, unlike the decimal list of LABEL.
         EXPECT_EQ(label->fGetColor(), 0xff00ff00u);
         EXPECT_FLOAT_EQ(label->fGetScale(), 2.5f);
       }},
      {3,
       [&] {
         auto* image = fGet<MC_GUI_IMAGE>(3);
         ASSERT_TRUE(image);
         EXPECT_EQ(image->fGetTextureName(), "pic.png");
         // Unlike the wide label, the image turns the anchor name HS_DR into 8.
         EXPECT_EQ(image->fGetHotSpot(), 8);
       }},
      {4,
       [&] {
         // The element is written Button5, so kind names match without case.
         auto* button = fGet<MC_GUI_BUTTON5>(4);
         ASSERT_TRUE(button);
         EXPECT_FALSE(button->fIsEnabled());
         // ENABLE="false" leaves the button both disabled and in its disabled state.
         EXPECT_EQ(button->fGetState(), BS_DISABLED);
       }},
      {5, [&] { EXPECT_TRUE(fGet<MC_GUI_BUTTON2>(5)); }},
      {6,
       [&] {
         auto* panel = fGet<MC_GUI_PANEL>(6);
         ASSERT_TRUE(panel);
         EXPECT_FALSE(panel->fIsMovable());
         // Event names match without case here ("grab", "Down"); CLICK is not a panel event, so
         // the up delegate stays unset.
         EXPECT_EQ(fName(panel->fGetGrabDelegate()), "onGrab");
         EXPECT_EQ(fName(panel->fGetDownDelegate()), "onDown");
         EXPECT_EQ(fName(panel->fGetUpDelegate()), "<none>");
         ASSERT_TRUE(panel->fGetDownDelegate());
         // The delegate is bound to the panel that owns it, and invoking it through the kit gives
         // 0.
         EXPECT_EQ(panel->fGetDownDelegate()->object, panel);
         EXPECT_EQ(fInvokeDelegate(panel->fGetDownDelegate()), 0);
       }},
      {7,
       [&] {
         auto* panel = fGet<MC_GUI_PANEL9>(7);
         ASSERT_TRUE(panel);
         EXPECT_TRUE(panel->fIsMovable());
         // TX_1_1 and TX_3_3 fill the corner pieces; a piece not named keeps an empty texture
         // name.
         EXPECT_EQ(panel->fGetTextureName(MC_GUI_PANEL9::P_TOP_LEFT), "pic.png");
         EXPECT_EQ(panel->fGetTextureName(MC_GUI_PANEL9::P_TOP), "");
         EXPECT_EQ(panel->fGetTextureName(MC_GUI_PANEL9::P_BOTTOM_RIGHT), "box.png");
         // The second reading keeps the last named script of each event; an
         // empty text leaves what the common step stored.
         EXPECT_EQ(fName(panel->fGetUpDelegate()), "second");
         EXPECT_EQ(fName(panel->fGetGrabDelegate()), "dragged");
         EXPECT_EQ(fName(panel->fGetEnterDelegate()), "");
       }},
      {8,
       [&] {
         auto* box = fGet<MC_GUI_CHECKBOX5>(8);
         ASSERT_TRUE(box);
         EXPECT_EQ(box->fGetTextureName(), "box.png");
       }},
      {9, [&] { EXPECT_TRUE(fGet<MC_GUI_CHECKBOX_IOS>(9)); }},
      {10,
       [&] {
         auto* box = fGet<MC_GUI_LINEBOX>(10);
         ASSERT_TRUE(box);
         EXPECT_EQ(box->fGetMaxLength(), 12u);
         EXPECT_FLOAT_EQ(box->fGetBlinkTime(), 0.25f);
         // The decimal list 255 1 2 3 packs with alpha first into 0xff010203.
         EXPECT_EQ(box->textColor.fToARGB(), 0xff010203u);
         EXPECT_EQ(box->fGetAlignment(), 3);  // only the exact "CENTER" centres
       }},
      {11,
       [&] {
         auto* list = fGet<MC_GUI_LISTBOX>(11);
         ASSERT_TRUE(list);
         // Items come before MAX_ROW, so all three stay; a fourth is refused.
         EXPECT_EQ(list->fGetItemCount(), 3);
         EXPECT_EQ(list->fGetItem(1), L"tw\u00f3");
         list->fAddItem(L"four");
         EXPECT_EQ(list->fGetItemCount(), 3);
         EXPECT_EQ(list->fGetVisibleCount(), 1);         // zero rows is read as one
         EXPECT_EQ(list->fGetTextColor(), 0xff000000u);  // three numbers keep black
         // Resources are acquired before the row quad is asked for, and released again afterwards.
         list->fAcquireResources();
         EXPECT_FALSE(list->fGetRowQuad());  // ROW_TEXTURE without DRAW_COUNT is not taken
         list->fReleaseResources();
       }},
      {12,
       [&] {
         auto* bar = fGet<MC_GUI_PROGRESS_BAR>(12);
         ASSERT_TRUE(bar);
         EXPECT_EQ(fName(bar->fGetFilledDelegate()), "full");
         // No MAX attribute is given, so the bar keeps its maximum of 100.
         EXPECT_FLOAT_EQ(bar->fGetMax(), 100.0f);
       }},
      {13,
       [&] {
         auto* bar = fGet<MC_GUI_ANIMATION_BAR>(13);
         ASSERT_TRUE(bar);
         // FRAMES="8" gives frames 0 to 7.
         EXPECT_EQ(bar->fGetLastFrame(), 7);
         EXPECT_FLOAT_EQ(bar->fGetWidth(), 16.0f);
         EXPECT_FLOAT_EQ(bar->fGetHeight(), 16.0f);
       }},
      {14,
       [&] {
         auto* slider = fGet<MC_GUI_SLIDER12>(14);
         ASSERT_TRUE(slider);
         EXPECT_FLOAT_EQ(slider->fGetMinimum(), 10.0f);
         EXPECT_FLOAT_EQ(slider->fGetMaximum(), 50.0f);
         EXPECT_FLOAT_EQ(slider->fGetStep(), 10.0f);
         EXPECT_FLOAT_EQ(slider->fGetValue(), 20.0f);
         // No BTN_DISTANCE is given, so the factor stays at 1.5, the same default the refusal test
         // expects.
         EXPECT_FLOAT_EQ(slider->fGetDistanceFactor(), 1.5f);
       }},
      {15,
       [&] {
         auto* slider = fGet<MC_GUI_SLIDER13>(15);
         ASSERT_TRUE(slider);
         EXPECT_EQ(slider->fGetTextureName(), "s13.png");
         // With no range attributes the slider keeps its defaults: 0 to 100 in steps of 5, value 0
         // and radius 20.
         EXPECT_FLOAT_EQ(slider->fGetMinimum(), 0.0f);
         EXPECT_FLOAT_EQ(slider->fGetMaximum(), 100.0f);
         EXPECT_FLOAT_EQ(slider->fGetStep(), 5.0f);
         EXPECT_FLOAT_EQ(slider->fGetValue(), 0.0f);
         EXPECT_FLOAT_EQ(slider->fGetRadius(), 20.0f);
         EXPECT_FALSE(slider->fGetValueChangedDelegate());  // the event is matched with case
       }},
      {16, [&] { EXPECT_TRUE(fGet<MC_GUI_SIMPLE_SLIDER>(16)); }},
  };
  // An ASSERT inside a lambda only leaves that lambda, so later controls are still checked.
  for (const Case& c : cases) {
    SCOPED_TRACE("control " + std::to_string(c.id));
    c.check();
  }
}

// Of the controls naming font.png only the label holds it after loading; this count of one and the
// zeros below show the others wait. Deleting the children gives the held textures back.
TEST_F(GuiLayout, OnlyLabelAnimationBarAndSlider12TakeTexturesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(fLoad(kEveryKind));
  EXPECT_EQ(files.fReferences("font.png"), 1);  // the label's; the other users wait for their window
  EXPECT_EQ(files.fReferences("anim.png"), 1);
  EXPECT_EQ(files.fReferences("s12.png"), 1);
  for (const char* name : {"pic.png", "btn.png", "box.png", "line.png", "list.png", "s13.png", "bar.png"}) {
    EXPECT_EQ(files.fReferences(name), 0) << name;
  }
  gui.fDeleteChildren();
  EXPECT_EQ(files.fReferences("font.png"), 0);
  EXPECT_EQ(files.fReferences("s12.png"), 0);
}

// Per kind: a complete element, and its required attributes. Without any one
// of them the reader builds nothing.
TEST_F(GuiLayout, EachMissingRequiredAttributeBuildsNothing) {
  struct Case {
    const char* element;
    std::vector<std::pair<const char*, const char*>> required;
  };
  const std::vector<Case> cases = {
      {"LABEL", {{"ID", "1"}, {"TEXTURE", "font.png"}, {"FONT", "font.xml"}}},
      {"WLABEL", {{"ID", "1"}, {"FONT_TEXTURE", "font.png"}, {"FONT", "font.xml"}}},
      {"IMAGE", {{"ID", "1"}, {"TEXTURE", "pic.png"}}},
      {"BUTTON5", {{"ID", "1"}, {"TEXTURE", "btn.png"}}},
      {"BUTTON2", {{"ID", "1"}, {"TEXTURE", "btn.png"}}},
      {"PANEL", {{"ID", "1"}, {"TEXTURE", "pic.png"}}},
      {"PANEL9", {{"ID", "1"}}},
      {"CHECKBOX", {{"ID", "1"}, {"TEXTURE", "box.png"}}},
      {"CHECKBOX_IOS", {{"ID", "1"}, {"TX_PANEL", "track.png"}, {"TX_BTN", "knob.png"}}},
      {"SIMPLESLIDER", {{"PROGRESS", "track.png"}, {"RUNNER", "knob.png"}, {"ID", "1"}}},
      {"LINEBOX", {{"ID", "1"}, {"TEXTURE", "line.png"}, {"FONT", "font.xml"}, {"FONT_TEXTURE", "font.png"}}},
      {"LISTBOX",
       {{"ID", "1"},
        {"LIST_TEXTURE", "sel.png"},
        {"PANEL_TEXTURE", "list.png"},
        {"SLIDER12_TEXTURE", "s13.png"},
        {"FONT", "font.xml"},
        {"FONT_TEXTURE", "font.png"}}},
      {"PROGRESS_BAR", {{"ID", "1"}, {"TEXTURE", "bar.png"}}},
      {"ANIMATION_BAR",
       {{"ID", "1"}, {"TEXTURE", "anim.png"}, {"COLUMNS", "2"}, {"ROWS", "2"}, {"FRAMES", "4"}}},
      {"SLIDER12", {{"ID", "1"}, {"TEXTURE", "s12.png"}, {"START", "0 0"}, {"END", "100 0"}}},
      {"SLIDER13", {{"ID", "1"}, {"TEXTURE", "s13.png"}, {"START", "0 0"}, {"END", "100 0"}}},
  };
  for (const Case& c : cases) {
    // With left at -1 every required attribute is present and the build must succeed; each later
    // value drops the attribute at that index. For example, LABEL runs four times and succeeds
    // only on the first.
    for (int left = -1; left < static_cast<int>(c.required.size()); ++left) {
      pugi::xml_document doc;
      // The element is built with the DOM calls rather than parsed, with attributes in the listed
      // order.
      pugi::xml_node element = doc.append_child(c.element);
      for (int i = 0; i < static_cast<int>(c.required.size()); ++i) {
        if (i != left) element.append_attribute(c.required[i].first) = c.required[i].second;
      }
      MC_GUI_OBJECT* control = fCreateGuiControl(element);
      EXPECT_EQ(control != nullptr, left < 0)
          << c.element << " without "
          << (left < 0 ? "nothing" : c.required[static_cast<std::size_t>(left)].first);
      // Deleting null is allowed, so failed builds need no check.
      delete control;
    }
  }
}

// Numbers the controls turn into whole pixels: a line box whose input area is
// larger than the screen, and any control whose place or pivot is off the
// screen or whose transform holds a number that is not finite, are left out
// and named on stderr; at the screen's edges they load.
TEST_F(GuiLayout, NumbersOffTheScreenLeaveTheirControlOutAndNameIt) {
  const std::string linebox =
      R"(<LINEBOX ID="23" TEXTURE="line.png" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="ab"><INPUT_AREA>)";
  const std::string image = R"(<IMAGE ID="24" TEXTURE="pic.png">)";
  // Each case either names its reason on stderr and builds nothing, or builds with stderr left
  // empty.
  const struct {
    std::string xml;
    const char* named;  // what stderr names, or null when the control loads
  } cases[] = {
      {linebox + "0 0 0 3e9</INPUT_AREA></LINEBOX>", "LINEBOX 23 left out: INPUT_AREA margin 3e+09"},
      {image + "<POSITION>99999999999 40</POSITION></IMAGE>",
       "IMAGE 24 left out: POSITION \"2.14748e+09 40\""},
      {image + "<TRANSFORM>nan 40 0 0 0 0 0 0 0 1 1 1</TRANSFORM></IMAGE>",
       "holds a number that is not finite"},
      {image + "<TRANSFORM>0 0 0 0 0 0 0 0 0 1 inf 1</TRANSFORM></IMAGE>",
       "holds a number that is not finite"},
      {image + "<TRANSFORM>1e30 40 0 0 0 0 0 0 0 1 1 1</TRANSFORM></IMAGE>",
       "TRANSFORM position \"1e+30 40\""},
      {image + "<TRANSFORM>0 0 0 0 -2000 0 0 0 0 1 1 1</TRANSFORM></IMAGE>", "TRANSFORM pivot \"0 -2000\""},
      {image + "<POSITION>-1024 768</POSITION><TRANSFORM>0 0 0 0 0 0 0 0 0 1e20 1 1</TRANSFORM></IMAGE>",
       nullptr},
      {linebox + "-1024 0 1024 1024</INPUT_AREA></LINEBOX>", nullptr},
  };
  // The POSITION message shows x after it has been limited (99999999999 appears as 2.14748e+09),
  // not the text as written. A finite scale of 1e20 still loads.
  for (const auto& c : cases) {
    std::string said;
    MC_GUI_OBJECT* control = fCreateSaying(c.xml, said);
    if (c.named != nullptr) {
      EXPECT_EQ(control, nullptr) << c.xml;
      EXPECT_NE(said.find(c.named), std::string::npos) << c.xml << "\n" << said;
    } else {
      EXPECT_NE(control, nullptr) << c.xml;
      EXPECT_EQ(said, "") << c.xml;
    }
    delete control;
  }
  // Nested, the child is left out and its parent loads.
  pugi::xml_document doc;
  // Only the child's POSITION of 5000 is off the screen, so only the child is dropped and the
  // panel loads with no children.
  ASSERT_TRUE(doc.load_string(R"(<PANEL ID="25" TEXTURE="pic.png"><CONTEXT><IMAGE ID="26" TEXTURE="pic.png">
      <POSITION>5000 0</POSITION></IMAGE></CONTEXT></PANEL>)"));
  testing::internal::CaptureStderr();
  MC_GUI_OBJECT* panel = fCreateGuiControl(doc.document_element());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("IMAGE 26 left out"), std::string::npos);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->fGetChildren().empty());
  delete panel;
}

// A slider setting that is not a number, not finite or out of its range (a
// point or the radius off the screen, a button distance beyond its width, a
// range bound whose span from another could overflow) is refused and named
// with the slider and the setting; the slider loads with that setting's
// default and every other setting as given. At the screen's edges they stand.
TEST_F(GuiLayout, ASliderSettingOutOfRangeIsRefusedNamedAndItsDefaultUsed) {
  // One slider setting: its name as stderr writes it, a good value, how a value sits in the
  // attribute text, the values it must refuse and a check of its default.
  struct Setting {
    const char* name;
    std::string good;
    std::function<std::string(const std::string&)> around;  // the setting's text around a value
    std::vector<std::string> refused;                       // values it refuses
    std::function<void(const MC_BASESLIDER*)> defaulted;
  };
  const auto alone = [](const std::string& v) { return v; };
  // Hostile numbers and a setting's own values beyond the screen.
  const auto pixels = [](std::vector<std::string> beyond) {
    std::vector<std::string> values = test::fHostileNumbers();
    values.insert(values.end(), beyond.begin(), beyond.end());
    return values;
  };
  // A bound further than half the largest float from 0, or none at all.
  const std::vector<std::string> range = {"nan", "inf", "-inf", std::string(80, '9'), "2e38", "-2e38"};
  // Defaults after a refusal: start (0, 0), end (300, 0) keeping the good x, radius 20, distance
  // factor 1.5, range 0 to 100, step 5.
  const std::vector<Setting> settings = {
      {"START x", "-100 0", [](const std::string& v) { return v + " 0"; }, pixels({"-1025", "1025"}),
       [](const MC_BASESLIDER* s) { EXPECT_EQ(s->fGetStartPoint(), MS_VECTOR2(0.0f, 0.0f)); }},
      {"END y", "300 0", [](const std::string& v) { return "300 " + v; }, pixels({"-769", "769"}),
       [](const MC_BASESLIDER* s) { EXPECT_EQ(s->fGetEndPoint(), MS_VECTOR2(300.0f, 0.0f)); }},
      {"RADIUS", "10", alone, pixels({"-1", "1025"}),
       [](const MC_BASESLIDER* s) { EXPECT_FLOAT_EQ(s->fGetRadius(), 20.0f); }},
      {"BTN_DISTANCE", "2", alone, pixels({"-1025", "1025"}),
       [](const MC_BASESLIDER* s) { EXPECT_FLOAT_EQ(s->fGetDistanceFactor(), 1.5f); }},
      {"MIN", "10", alone, range, [](const MC_BASESLIDER* s) { EXPECT_FLOAT_EQ(s->fGetMinimum(), 0.0f); }},
      {"MAX", "50", alone, range, [](const MC_BASESLIDER* s) { EXPECT_FLOAT_EQ(s->fGetMaximum(), 100.0f); }},
      {"STEP", "10", alone, range, [](const MC_BASESLIDER* s) { EXPECT_FLOAT_EQ(s->fGetStep(), 5.0f); }},
      // The default 0, held to MIN.
      {"VALUE", "20", alone, range, [](const MC_BASESLIDER* s) { EXPECT_FLOAT_EQ(s->fGetValue(), 10.0f); }},
  };
  // Each setting's attribute: "START" for "START x".
  auto attribute = [](const Setting& s) {
    return std::string(s.name).substr(0, std::string(s.name).find(' '));
  };
  // Builds one slider element where every setting has its good value except the hostile one, whose
  // value is wrapped by its around function.
  auto xml = [&](const char* kind, const Setting& hostile, const std::string& value) {
    std::string text = std::string("<") + kind + R"( ID="21" TEXTURE="s12.png")";
    for (const Setting& s : settings)
      text += " " + attribute(s) + "=\"" + (&s == &hostile ? s.around(value) : s.good) + "\"";
    return text + "/>";
  };
  for (const char* kind : {"SLIDER12", "SLIDER13"}) {
    for (const Setting& setting : settings) {
      std::vector<std::string> values = setting.refused;
      // Every setting must also refuse a non-number.
      values.push_back("x");
      for (const std::string& value : values) {
        const std::string text = xml(kind, setting, value);
        SCOPED_TRACE(text);
        std::string said;
        MC_GUI_OBJECT* control = fCreateSaying(text, said);
        auto* slider = dynamic_cast<MC_BASESLIDER*>(control);
        ASSERT_NE(slider, nullptr);
        // The message names the kind, id 21, the setting and the value in quotes, for example: GUI
        // layout: SLIDER12 21 RADIUS "1025".
        EXPECT_NE(
            said.find(std::string("GUI layout: ") + kind + " 21 " + setting.name + " \"" + value + "\""),
            std::string::npos)
            << said;
        setting.defaulted(slider);
        for (const Setting& other : settings) {
          if (&other == &setting) continue;
          // No other setting's attribute may appear, so refusing one setting never names the rest.
          EXPECT_EQ(said.find(" " + attribute(other)), std::string::npos) << said;
        }
        delete control;
      }
    }
  }
  // At the screen's edges, and a range as wide as can be, every setting stands.
  std::string said;
  // Every edge value loads without a message, and so does a range from -1e38 to 1e38, whose span
  // of 2e38 still fits in a float.
  MC_GUI_OBJECT* control = fCreateSaying(
      R"(<SLIDER13 ID="22" TEXTURE="s13.png" START="-1024 -768" END="1024 768" RADIUS="1024" BTN_DISTANCE="-1024" )"
      R"(MIN="-1e38" MAX="1e38" STEP="1e38" VALUE="1e38"/>)",
      said);
  auto* slider = dynamic_cast<MC_BASESLIDER*>(control);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(said, "");
  EXPECT_EQ(slider->fGetStartPoint(), MS_VECTOR2(-1024.0f, -768.0f));
  EXPECT_EQ(slider->fGetEndPoint(), MS_VECTOR2(1024.0f, 768.0f));
  EXPECT_FLOAT_EQ(slider->fGetRadius(), 1024.0f);
  EXPECT_FLOAT_EQ(slider->fGetMinimum(), -1e38f);
  EXPECT_FLOAT_EQ(slider->fGetMaximum(), 1e38f);
  delete control;
}

// A label's scale and spacings, a list's margins, a control's size and an
// animation's grid that are not a number, not finite or out of their range
// are refused and named with the control and the setting; the control loads
// with the default in their place (scale 1, size 0 so the panel keeps its
// smallest, one frame, no spacing or margin).
TEST_F(GuiLayout, HostileScalesSizesAndFramesAreRefusedNamedAndTheDefaultUsed) {
  // Every hostile number, and a non-number, runs through all six cases below.
  std::vector<std::string> hostile = test::fHostileNumbers();
  hostile.push_back("x");
  for (const std::string& v : hostile) {
    const struct {
      std::string xml;
      std::string named;
      std::function<void(MC_GUI_OBJECT*)> check;
    } cases[] = {
        {R"(<WLABEL ID="2" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="a" FONT_SCALE=")" + v + R"("/>)",
         "GUI layout: WLABEL 2 FONT_SCALE \"" + v + "\"",
         [](MC_GUI_OBJECT* c) { EXPECT_EQ(static_cast<MC_GUI_WLABEL*>(c)->fGetScale(), 1.0f); }},
        {R"(<PANEL9 ID="7" TX_1_1="pic.png"><SIZE>)" + v + " " + v + "</SIZE></PANEL9>",
         "GUI layout: PANEL9 7 SIZE x \"" + v + "\"",
         [](MC_GUI_OBJECT* c) {
           auto* panel = static_cast<MC_GUI_PANEL9*>(c);
           // A refused size leaves 0, so the panel's width is its minimum width.
           EXPECT_EQ(panel->fGetWidth(), static_cast<float>(panel->fGetMinimumWidth()));
         }},
        {R"(<ANIMATION_BAR ID="13" TEXTURE="anim.png" COLUMNS="4" ROWS="2" FRAMES=")" + v + R"("/>)",
         "GUI layout: ANIMATION_BAR 13 FRAMES \"" + v + "\"",
         [](MC_GUI_OBJECT* c) { EXPECT_EQ(static_cast<MC_GUI_ANIMATION_BAR*>(c)->fGetLastFrame(), 0); }},
        {R"(<WLABEL ID="3" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="a" LINE_SPACE="4" LETTER_SPACE=")" +
             v + R"("/>)",
         "GUI layout: WLABEL 3 LETTER_SPACE \"" + v + "\"", [](MC_GUI_OBJECT*) {}},
        {R"(<WLABEL ID="4" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="a" LINE_SPACE=")" + v + R"("/>)",
         "GUI layout: WLABEL 4 LINE_SPACE \"" + v + "\"", [](MC_GUI_OBJECT*) {}},
        {R"(<LISTBOX ID="11" LIST_TEXTURE="sel.png" PANEL_TEXTURE="list.png" SLIDER12_TEXTURE="s13.png" )"
         R"(FONT="font.xml" FONT_TEXTURE="font.png" UPPER_MARGIN="2" LEFT_MARGIN=")" +
             v + R"("/>)",
         "GUI layout: LISTBOX 11 LEFT_MARGIN \"" + v + "\"", [](MC_GUI_OBJECT*) {}},
    };
    for (const auto& c : cases) {
      std::string said;
      MC_GUI_OBJECT* control = fCreateSaying(c.xml, said);
      ASSERT_NE(control, nullptr) << c.xml;
      EXPECT_NE(said.find(c.named), std::string::npos) << c.xml << "\n" << said;
      c.check(control);
      delete control;
    }
  }
}

// "shop" and "SHOP" both pick the first match without case, "Shop" with id 2. An unknown name
// falls back to the first layout, and "OTHER" reaches that same layout by name.
TEST_F(GuiLayout, NamedLayoutsMatchWithoutCaseAndFallBackToTheFirstChild) {
  const std::string layouts = R"(<items>
    <layout NAME="other"><IMAGE ID="1" TEXTURE="pic.png"/></layout>
    <layout NAME="Shop"><IMAGE ID="2" TEXTURE="pic.png"/></layout>
    <layout NAME="SHOP"><IMAGE ID="3" TEXTURE="pic.png"/></layout>
  </items>)";
  struct Case {
    const char* name;
    int id;
  } cases[] = {{"shop", 2}, {"SHOP", 2}, {"missing", 1}, {"OTHER", 1}};
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(fLoad(layouts, c.name));
    EXPECT_EQ(fTopIds(), std::vector<int>{c.id}) << c.name;
  }
}

// The second load clears the root before adding, so only id 3 remains.
TEST_F(GuiLayout, LoadingReplacesTheControlsAlreadyThere) {
  ASSERT_NO_FATAL_FAILURE(
      fLoad(R"(<GUI><IMAGE ID="1" TEXTURE="pic.png"/><IMAGE ID="2" TEXTURE="pic.png"/></GUI>)"));
  ASSERT_NO_FATAL_FAILURE(fLoad(R"(<GUI><IMAGE ID="3" TEXTURE="pic.png"/></GUI>)"));
  EXPECT_EQ(fTopIds(), std::vector<int>{3});
}

TEST_F(GuiLayout, TransformSizeAndPositionOfTheCommonStep) {
  struct Case {
    const char* children;
    MS_VECTOR3 position, pivot, rotation, scale;
  } cases[] = {
      // Eleven numbers change nothing.
      {"<TRANSFORM>1 2 3 4 5 6 7 8 9 10 11</TRANSFORM>", {0, 0, 0}, {5, 5, 0}, {0, 0, 0}, {1, 1, 1}},
      // Twelve: position, rotation and scale replaced, the pivot added.
      {"<TRANSFORM>1 2 3 10 10 0 0 0 0.5 2 3 1</TRANSFORM>", {1, 2, 3}, {15, 15, 0}, {0, 0, 0.5f}, {2, 3, 1}},
      // A double blank is an empty piece: every later number moves one place.
      {"<TRANSFORM>1  2 3 0 0 0 0 0 0 1 1 1</TRANSFORM>", {1, 0, 2}, {8, 5, 0}, {0, 0, 0}, {0, 1, 1}},
      // POSITION comes after TRANSFORM and wins.
      {"<POSITION>40 -50</POSITION><TRANSFORM>1 2 0 0 0 0 0 0 0 1 1 1</TRANSFORM>",
       {40, -50, 0},
       {5, 5, 0},
       {0, 0, 0},
       {1, 1, 1}},
  };
  // For the double blank the pieces are 1, empty, 2, 3, 0 and so on, so the position is 1 0 2. The
  // pivot pieces 3 0 0 plus 5 5 0 give 8 5 0, and the scale takes 0 1 1, with the last 1 left
  // over.
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string((std::string("<PANEL9 ID=\"1\">") + c.children + "</PANEL9>").c_str()));
    // A control whose pivot is already (5, 5, 0) when the common step runs.
    MC_GUI_PANEL9 panel(1);
    // The pivot is set before the common step, so the test can see it being added to rather than
    // replaced.
    panel.fGetTransform()->fSetPivot(5, 5, 0);
    MRV_GF::fReadGuiCommon(&panel, doc.document_element());
    const MS_TRANSFORM3& t = *panel.fGetTransform();
    SCOPED_TRACE(c.children);
    // Each vector pair is compared field by field with float tolerance.
    for (auto [seen, expected] : {std::pair{t.position, c.position}, std::pair{t.pivot, c.pivot},
                                  std::pair{t.rotation, c.rotation}, std::pair{t.scale, c.scale}}) {
      EXPECT_FLOAT_EQ(seen.x, expected.x);
      EXPECT_FLOAT_EQ(seen.y, expected.y);
      EXPECT_FLOAT_EQ(seen.z, expected.z);
    }
  }
}

// A single number does not make a size, so the result is 0 by 0 rather than 300 by 0.
TEST_F(GuiLayout, SizeWithOneNumberIsZeroByZero) {
  ASSERT_NO_FATAL_FAILURE(fLoad(
      R"(<GUI><PANEL9 ID="1"><SIZE>300 200</SIZE></PANEL9><PANEL9 ID="2"><SIZE>300</SIZE></PANEL9></GUI>)"));
  EXPECT_FLOAT_EQ(fGet<MC_GUI_PANEL9>(1)->fGetWidth(), 300.0f);
  EXPECT_FLOAT_EQ(fGet<MC_GUI_PANEL9>(1)->fGetHeight(), 200.0f);
  EXPECT_FLOAT_EQ(fGet<MC_GUI_PANEL9>(2)->fGetWidth(), 0.0f);
  EXPECT_FLOAT_EQ(fGet<MC_GUI_PANEL9>(2)->fGetHeight(), 0.0f);
}

TEST_F(GuiLayout, ContextNestsControlsAndScriptsNameDelegates) {
  // VISIBLE="no" hides the button, while the absent ENABLE leaves it enabled; under SCRIPTS any
  // child tag works, as the "x" tags show.
  ASSERT_NO_FATAL_FAILURE(fLoad(R"(<GUI>
    <BUTTON5 ID="1" TEXTURE="btn.png" VISIBLE="no">
      <CONTEXT><LABEL ID="2" TEXTURE="font.png"/><WLABEL ID="3" FONT="font.xml" FONT_TEXTURE="font.png"/></CONTEXT>
      <SCRIPTS><x EVENT="up">onClick</x><x EVENT="ENTER">onEnter</x><x EVENT="leave">onLeave</x><x EVENT="GRAB">no</x></SCRIPTS>
    </BUTTON5>
  </GUI>)"));
  auto* button = fGet<MC_GUI_BUTTON5>(1);
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->fIsVisible());
  EXPECT_TRUE(button->fIsEnabled());
  // The label without FONT is left out; the wide label hangs below the button.
  ASSERT_EQ(button->fGetChildCount(), 1);
  EXPECT_EQ(button->fGetChildren()[0]->fGetId(), 3);
  // The child's transform is chained to the button's transform.
  EXPECT_EQ(button->fGetChildren()[0]->fGetTransform()->parent, button->fGetTransform());
  EXPECT_EQ(fName(button->fGetUpDelegate()), "onClick");
  EXPECT_EQ(fName(button->fGetEnterDelegate()), "onEnter");
  EXPECT_EQ(fName(button->fGetLeaveDelegate()), "onLeave");
  // No script names the down event, so it stays unset.
  EXPECT_EQ(fName(button->fGetDownDelegate()), "<none>");
}

}  // namespace
