/*
 * Tests the confirm window, built from an XML description that holds a message label, two BUTTON5
 * buttons and an image, plus one check of the simple window. fMake rebuilds the document and the
 * window each time, so every case starts with a fresh, unshown window and no callbacks. Answering
 * by id calls the bool and int callbacks and makes the window busy. The message label keeps its
 * first text as a format for a number. Buttons are enabled and disabled by id.
 */
#include "framework/G_WINDOW_CONFIRM.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "tests/framework/WindowTestKit.h"

using namespace MRV_GF;

namespace {

class ConfirmWindow : public windowtest::OpenWindowTest {
 protected:
  G_WINDOW_CONFIRM& fMake(const std::string& message) {
    const std::string xml = R"(<w _type="G_WINDOW_CONFIRM" _name="Confirm_Buy" _typeOpen="SH_MOMENTAL"><GUI>
        <WLABEL ID="2" FONT="font.xml" FONT_TEXTURE="font.png" TEXT=")" +
                            message + R"("/>
        <BUTTON5 ID="3" TEXTURE="btn.png"/><BUTTON5 ID="4" TEXTURE="btn.png"/><IMAGE ID="5" TEXTURE="pic.png"/>
      </GUI></w>)";
    EXPECT_TRUE(document.load_string(xml.c_str()));
    window = std::make_unique<G_WINDOW_CONFIRM>(document.document_element());
    return *window;
  }
  std::wstring fMessage() {
    // Reads the text that fSetMessageNumber writes into the label found under ID_MESSAGE.
    return dynamic_cast<MRV::MC_GUI_WLABEL*>(window->fGetGuiRoot()->fFindById(G_WINDOW_CONFIRM::ID_MESSAGE))
        ->fGetText();
  }

  pugi::xml_document document;
  std::unique_ptr<G_WINDOW_CONFIRM> window;
};

// Records each callback as a string in call order, so one vector shows both the order and the
// values.
struct Answers {
  std::vector<std::string> seen;
  static void fBool(void* user, bool yes) { static_cast<Answers*>(user)->seen.push_back(yes ? "yes" : "no"); }
  static void fInt(void* user, int answer) {
    static_cast<Answers*>(user)->seen.push_back(std::to_string(answer));
  }
};

TEST_F(ConfirmWindow, AnswersCallBothCallbacksThenClose) {
  struct Case {
    int id;
    bool withInt;
    std::vector<std::string> seen;
    bool closes;
  } cases[] = {
      {G_WINDOW_CONFIRM::ID_YES, true, {"yes", "1"}, true},
      {G_WINDOW_CONFIRM::ID_NO, true, {"no", "-1"}, true},
      {G_WINDOW_CONFIRM::ID_CANCEL, true, {"no", "0"}, true},
      {G_WINDOW_CONFIRM::ID_CANCEL, false, {"no"}, true},
      {7, true, {}, false},
      {G_WINDOW_CONFIRM::ID_MESSAGE, true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    G_WINDOW_CONFIRM& confirm = fMake("q");
    Answers answers;
    confirm.fSetBoolCallback(&answers, &Answers::fBool);
    if (c.withInt) confirm.fSetIntCallback(&answers, &Answers::fInt);
    confirm.fShow(true);
    confirm.fUpdate();
    // Each answer goes to a window that has been shown and updated once.
    confirm.fAnswer(c.id);
    // Yes, No and Cancel give the bool true, false and false, and the int 1, -1 and 0, with the
    // bool always first. Id 7 and the message's id call nothing.
    EXPECT_EQ(answers.seen, c.seen);
    // Right after an answer the window reports busy. Ids that are not answers leave it not busy.
    EXPECT_EQ(confirm.fIsBusy(), c.closes);
  }
  // Without callbacks an answer still closes the window.
  G_WINDOW_CONFIRM& bare = fMake("q");
  bare.fShow(true);
  bare.fUpdate();
  bare.fAnswer(G_WINDOW_CONFIRM::ID_YES);
  EXPECT_TRUE(bare.fIsBusy());
}

TEST_F(ConfirmWindow, TheMessageKeepsItsFirstTextAsTheFormat) {
  fMake("Buy for %s coins?");
  // The first text, "Buy for %s coins?", is kept as the format. A second number therefore replaces
  // 250 instead of being applied to text that was already filled.
  window->fSetMessageNumber(L"250");
  EXPECT_EQ(fMessage(), L"Buy for 250 coins?");
  window->fSetMessageNumber(L"300");
  EXPECT_EQ(fMessage(), L"Buy for 300 coins?");
  // A sentence whose conversions are not one "%s" is shown as written.
  for (const char* odd : {"%s for %s", "%d coins", "No price here"}) {
    fMake(odd);
    window->fSetMessageNumber(L"250");
    // Widening char by char is enough here because the strings are plain ASCII.
    EXPECT_EQ(fMessage(), std::wstring(odd, odd + std::char_traits<char>::length(odd)));
  }
}

TEST_F(ConfirmWindow, ButtonsAreEnabledAndDisabledById) {
  fMake("q");
  auto* yes = dynamic_cast<MRV::MC_GUI_BUTTON5*>(window->fGetGuiRoot()->fFindById(G_WINDOW_CONFIRM::ID_YES));
  ASSERT_TRUE(yes);
  window->fEnableButton(G_WINDOW_CONFIRM::ID_YES, false);
  EXPECT_EQ(yes->fGetState(), MRV::BS_DISABLED);
  window->fEnableButton(G_WINDOW_CONFIRM::ID_YES, true);
  EXPECT_EQ(yes->fGetState(), MRV::BS_NORMAL);
}

TEST_F(ConfirmWindow, ASimpleWindowIgnoresItsClicks) {
  ASSERT_TRUE(document.load_string(R"(<w _type="G_WINDOW_SIMPLE" _name="Credits" _typeOpen="SH_MOMENTAL">
      <GUI><BUTTON5 ID="3" TEXTURE="btn.png"/></GUI></w>)"));
  G_WINDOW_SIMPLE simple(document.document_element());
  int clicks = 0;
  // The callback registered for WE_CONTROL counts the clicks it receives.
  simple.fSetControlCallback(WE_CONTROL, &clicks, [](void* user, int) { ++*static_cast<int*>(user); });
  simple.fLoadResources();
  simple.fShow(true);
  simple.fUpdate();
  input.fMoveTo(512, 384);
  simple.fPointerMove();
  input.fPress();
  simple.fButtonDown(1);
  input.fRelease();
  // A press and a release at the same point make one click, and fButtonUp returns 1 for it.
  EXPECT_EQ(simple.fButtonUp(1), 1);
  // The click reaches the callback; the window itself stays as it was.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(simple.fIsShown());
  // Unlike the confirm window after an answer, the simple window stays shown and does not become
  // busy.
  EXPECT_FALSE(simple.fIsBusy());
}

}  // namespace
