/*
 * Tests the name-entry dialog by building it from an inline window file, opening it until it is
 * idle, putting text straight into its line box and driving it with simulated clicks and key
 * presses. Every answer the dialog reports goes through its result callback into Results, so each
 * test compares the ordered list of (ok, text) pairs it expects. fMake must come before any other
 * helper, since they all reach through dialog.
 */
#include "framework/G_WINDOW_EDITBOX.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/MC_GUI_BUTTON5.h"
#include "engine/gui/MC_GUI_LINEBOX.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/gui/MC_GUI_WLABEL.h"
#include "engine/platform/MR_VIRTUAL_KEYS.h"
#include "tests/framework/WindowTestKit.h"

using namespace MRV_GF;

namespace {

// The name dialog: the line in the middle, OK at (462, 444), cancel at
// (562, 444), the error label above.
const char* const kDialog = R"(<w _type="G_WINDOW_EDITBOX" _name="Players_EditBox" _typeOpen="SH_MOMENTAL"
    _typeClose="SH_MOMENTAL" _modal="true"><GUI>
  <LINEBOX ID="2" TEXTURE="line.png" FONT="font.xml" FONT_TEXTURE="font.png"/>
  <BUTTON5 ID="3" TEXTURE="btn.png"><POSITION>-50 60</POSITION></BUTTON5>
  <BUTTON5 ID="4" TEXTURE="btn.png"><POSITION>50 60</POSITION></BUTTON5>
  <WLABEL ID="5" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="bad_name"><POSITION>0 -60</POSITION></WLABEL>
</GUI>SETTINGS_HERE</w>)";

// Collects answers in the order they arrive; fRejectBob accepts every text except exactly "Bob",
// so case and surrounding spaces matter to it.
struct Results {
  std::vector<std::pair<bool, std::wstring>> seen;
  static void fResult(void* user, bool ok, const std::wstring& text) {
    static_cast<Results*>(user)->seen.emplace_back(ok, text);
  }
  static bool fRejectBob(void*, std::wstring text) { return text != L"Bob"; }
};

class EditBox : public windowtest::OpenWindowTest {
 protected:
  G_WINDOW_EDITBOX& fMake(const std::string& settings = "") {
    std::string xml = kDialog;
    // 13 is the length of "SETTINGS_HERE", so an empty settings string simply removes the marker.
    xml.replace(xml.find("SETTINGS_HERE"), 13, settings);
    EXPECT_TRUE(document.load_string(xml.c_str()));
    // Each call reloads the document and replaces the dialog, so looping tests get a fresh dialog
    // per case; results is not cleared here.
    dialog = std::make_unique<G_WINDOW_EDITBOX>(document.document_element());
    // The address of results is the user pointer the static callback casts back.
    dialog->fSetResultCallback(&Results::fResult, &results);
    dialog->fLoadResources();
    return *dialog;
  }
  void fOpen() {
    dialog->fShow(false);
    while (dialog->fIsBusy()) dialog->fUpdate();
  }
  MRV::MC_GUI_LINEBOX* fLine() {
    return dynamic_cast<MRV::MC_GUI_LINEBOX*>(dialog->fGetGuiRoot()->fFindById(G_WINDOW_EDITBOX::ID_LINE));
  }
  int fOkState() {
    return dynamic_cast<MRV::MC_GUI_BUTTON5*>(dialog->fGetGuiRoot()->fFindById(G_WINDOW_EDITBOX::ID_OK))
        ->fGetState();
  }
  bool fErrorShown() { return dialog->fGetGuiRoot()->fFindById(G_WINDOW_EDITBOX::ID_ERROR)->fIsVisible(); }
  // Typing is the line box's own business: the text is put in directly.
  void fType(const std::wstring& text) {
    fLine()->fSetText(text);
    // A failed ASSERT in a helper ends only the helper; the test itself goes on.
    ASSERT_EQ(fLine()->fGetText(), text);
  }
  void fClickAt(int x, int y) {
    input.fMoveTo(x, y);
    // A move pass stops at the first control that reports, so one pass leaves the old button and
    // the second enters the new one.
    dialog->fPointerMove();
    dialog->fPointerMove();
    input.fPress();
    dialog->fButtonDown(1);
    input.fRelease();
    dialog->fButtonUp(1);
  }

  pugi::xml_document document;
  std::unique_ptr<G_WINDOW_EDITBOX> dialog;
  Results results;
};

TEST_F(EditBox, EveryOpeningStartsEmptyWithOkDisabled) {
  fMake();
  EXPECT_TRUE(fLine()->fGetForbiddenChars().empty()) << "a name may hold any character the font draws";
  for (int opening = 0; opening < 2; ++opening) {
    fOpen();
    EXPECT_TRUE(dialog->fGetText().empty());
    EXPECT_EQ(fOkState(), MRV::BS_DISABLED);
    EXPECT_FALSE(fErrorShown());
    EXPECT_TRUE(fLine()->fIsFocused());
    fType(L"Anna");
    fClickAt(562, 444);  // cancel
    // Updates drain until fUpdate returns 0, so the closing has ended before the next opening.
    while (dialog->fUpdate() != 0) {
    }
  }
  // Both openings report cancel with the typed text, which shows that reopening started from an
  // empty line again.
  EXPECT_EQ(results.seen, (std::vector<std::pair<bool, std::wstring>>{{false, L"Anna"}, {false, L"Anna"}}));
}

TEST_F(EditBox, ReleasingThePointerRechecksTheText) {
  fMake();
  fOpen();
  fType(L"Anna");
  // A click on empty space, away from every control, serves only as the pointer release that makes
  // the dialog re-check the text.
  fClickAt(100, 100);
  EXPECT_EQ(fOkState(), MRV::BS_NORMAL);
  // A validator that rejects: OK stays off, the text turns red, the error shows.
  dialog->fSetValidator(&Results::fRejectBob, nullptr);
  fType(L"Bob");
  fClickAt(100, 100);
  EXPECT_EQ(fOkState(), MRV::BS_DISABLED);
  // 0xffff0000 is the default error colour, opaque red, as the settings test confirms; 0xffffffff
  // is the default normal colour.
  EXPECT_EQ(fLine()->textColor.fToARGB(), 0xffff0000u);
  EXPECT_TRUE(fErrorShown());
  fType(L"Bobby");
  fClickAt(100, 100);
  EXPECT_EQ(fOkState(), MRV::BS_NORMAL);
  EXPECT_EQ(fLine()->textColor.fToARGB(), 0xffffffffu);
  EXPECT_FALSE(fErrorShown());
  // Clearing disables OK and hides the error.
  fType(L"");
  fClickAt(100, 100);
  EXPECT_EQ(fOkState(), MRV::BS_DISABLED);
  EXPECT_FALSE(fErrorShown());
}

TEST_F(EditBox, OkReportsTheTextAndCloses) {
  fMake();
  fOpen();
  fType(L"Anna");
  fClickAt(100, 100);
  fClickAt(462, 444);
  EXPECT_EQ(results.seen, (std::vector<std::pair<bool, std::wstring>>{{true, L"Anna"}}));
  // Busy here means the closing has started but not yet ended.
  EXPECT_TRUE(dialog->fIsBusy());
}

// OK is enabled by a valid name; the text is then changed without a release
// in between. The click itself re-checks it: nothing is reported.
TEST_F(EditBox, OkNeverReportsATextChangedAfterTheLastCheck) {
  struct Case {
    const wchar_t* changedTo;
  } cases[] = {{L""}, {L"Bob"}};
  for (const Case& c : cases) {
    fMake();
    dialog->fSetValidator(&Results::fRejectBob, nullptr);
    fOpen();
    fType(L"Anna");
    fClickAt(100, 100);
    ASSERT_EQ(fOkState(), MRV::BS_NORMAL);
    fType(c.changedTo);
    fClickAt(462, 444);
    EXPECT_TRUE(results.seen.empty()) << results.seen.size();
    // Not busy means no closing was started, so the dialog stays open.
    EXPECT_FALSE(dialog->fIsBusy());  // still open
    EXPECT_EQ(fOkState(), MRV::BS_DISABLED);
  }
}

// Enter answers as OK does (only for a usable name), Escape as cancel;
// blanks alone name nothing.
TEST_F(EditBox, EnterAnswersOkAndEscapeCancels) {
  struct Case {
    const char* what;
    const wchar_t* text;
    int key;
    std::vector<std::pair<bool, std::wstring>> reported;
    bool closes;
  };
  const std::vector<Case> cases = {
      {"enter", L"Jean-Luc Zo\u00eb 2", MRV::VK_RETURN, {{true, L"Jean-Luc Zo\u00eb 2"}}, true},
      {"enter on a rejected name", L"Bob", MRV::VK_RETURN, {}, false},
      {"enter on blanks", L"   ", MRV::VK_RETURN, {}, false},
      {"escape", L"Bob", MRV::VK_ESCAPE, {{false, L"Bob"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    results.seen.clear();
    fMake();
    dialog->fSetValidator(&Results::fRejectBob, nullptr);
    fOpen();
    fType(c.text);
    input.fPress(c.key);
    dialog->fButtonDown(c.key);
    input.fRelease(c.key);
    dialog->fButtonUp(c.key);
    EXPECT_EQ(results.seen, c.reported);
    EXPECT_EQ(dialog->fIsBusy(), c.closes);
    if (!c.closes) {
      EXPECT_EQ(fOkState(), MRV::BS_DISABLED);
      // The error label shows only for the rejected name; blanks just disable OK.
      EXPECT_EQ(fErrorShown(), std::wstring(c.text) == L"Bob") << "blanks are no name to warn about";
    }
  }
}

// The answer leaves out the spaces at the ends of what was typed (no-break
// spaces too, which look the same); the validator judges that answer, and OK
// reports it. Spaces inside stay.
TEST_F(EditBox, OkReportsTheTextWithoutTheSpacesAtItsEnds) {
  struct Case {
    const wchar_t* typed;
    std::vector<std::pair<bool, std::wstring>> reported;
  };
  const std::vector<Case> cases = {
      {L"Zo\u00eb ", {{true, L"Zo\u00eb"}}},
      {L"   Ana", {{true, L"Ana"}}},
      {L" Jean  Luc ", {{true, L"Jean  Luc"}}},
      {L"\u00a0Bo\u00a0", {{true, L"Bo"}}},
      {L"Bob ", {}},  // rejected as "Bob" is
      {L" \u00a0 ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.typed)));
    results.seen.clear();
    fMake();
    dialog->fSetValidator(&Results::fRejectBob, nullptr);
    fOpen();
    fType(c.typed);
    fClickAt(100, 100);
    EXPECT_EQ(fOkState(), c.reported.empty() ? MRV::BS_DISABLED : MRV::BS_NORMAL);
    fClickAt(462, 444);
    EXPECT_EQ(results.seen, c.reported);
    // Busy after the OK click only when an answer was reported, that is, when the closing began.
    EXPECT_EQ(dialog->fIsBusy(), !c.reported.empty());
  }
}

TEST_F(EditBox, SettingsGiveTheTextColours) {
  struct Case {
    const char* settings;
    uint32_t normal, error;
  } cases[] = {
      {"", 0xffffffffu, 0xffff0000u},
      {"<SETTINGS/>", 0xffffffffu, 0xffff0000u},
      {R"(<SETTINGS text_color="FF00FF00" text_color_error="0x80112233"/>)", 0xff00ff00u, 0x80112233u},
  };
  for (const Case& c : cases) {
    fMake(c.settings);
    EXPECT_EQ(dialog->fGetTextColor().fToARGB(), c.normal) << c.settings;
    EXPECT_EQ(dialog->fGetTextColorError().fToARGB(), c.error) << c.settings;
    fOpen();
    // Opening hands the normal colour to the line box.
    EXPECT_EQ(fLine()->textColor.fToARGB(), c.normal);
  }
  // The limit goes through to the line box after opening as well.
  dialog->fSetMaxLength(3);
  EXPECT_EQ(fLine()->fGetMaxLength(), 3u);
}

}  // namespace
