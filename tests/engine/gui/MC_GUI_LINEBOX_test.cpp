#include "engine/gui/MC_GUI_LINEBOX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/gui/MC_FONT.h"
#include "tests/engine/gui/TextInputFixture.h"

using namespace MRV;

namespace {

// A line box on a 200 x 40 background centred at (300, 200). With the
// default margins of 4 its input area is 192 x 32; it hangs on a copy of the
// control's centring pivot, so it covers x 200..392 and y 180..212.
class LineBoxTest : public textinput::PumpFixture {
 protected:
  MC_GUI_LINEBOX* fMakeBox(const char* fontDocument = kFont) {
    auto* box = new MC_GUI_LINEBOX(5, kBox, kPage, fontDocument);
    root.fAddChild(box);
    box->fSetPosition(300.0f, 200.0f);
    root.fAcquireResources();
    return box;
  }
  // A box that took the focus by a click.
  MC_GUI_LINEBOX* fFocusedBox() {
    MC_GUI_LINEBOX* box = fMakeBox();
    fClick(300, 200);
    pressEvents.clear();
    return box;
  }
  void fType(const std::string& ascii) {
    fPushText(ascii);
    fPump();
  }
  void fKey(SDL_Scancode scancode) {
    fPushTyped(scancode);
    fPump();
  }
};

}  // namespace

TEST_F(LineBoxTest, AClickFocusesAndTypedKeysEditTheText) {
  MC_GUI_LINEBOX* box = fMakeBox();
  EXPECT_EQ(box->fGetKind(), GK_LINEBOX);
  fType("x");  // not focused yet: nothing
  EXPECT_TRUE(box->fIsEmpty());
  fClick(300, 200);
  EXPECT_EQ(pressEvents, (std::vector<int>{0, GE_DOWN}));
  EXPECT_TRUE(box->fIsFocused());

  pressEvents.clear();
  fType("Ab1");
  EXPECT_EQ(box->fGetText(), L"Ab1");
  EXPECT_EQ(box->fGetCaret(), 3u);
  EXPECT_EQ(pressEvents, (std::vector<int>{GE_VALUE_CHANGED, GE_VALUE_CHANGED, GE_VALUE_CHANGED}));

  pressEvents.clear();
  fKey(SDL_SCANCODE_BACKSPACE);
  EXPECT_EQ(box->fGetText(), L"Ab");
  EXPECT_EQ(pressEvents, (std::vector<int>{0}));  // editing reports nothing

  // A letter outside ASCII goes in as one wide character and reads back as UTF-8.
  fPushTyped(SDL_SCANCODE_2, "\xc3\xa9");
  fPump();
  EXPECT_EQ(box->fGetText(), L"Ab\u00e9");
  EXPECT_EQ(box->fGetTextUtf8(), "Ab\xc3\xa9");
}

TEST_F(LineBoxTest, TheMaximumLengthRefusesFurtherCharactersSilently) {
  MC_GUI_LINEBOX* box = fFocusedBox();
  box->fSetMaxLength(15);
  fType("abcdefghijklmnop");
  EXPECT_EQ(box->fGetText(), L"abcdefghijklmno");
  EXPECT_EQ(pressEvents.size(), 16u);
  EXPECT_EQ(std::count(pressEvents.begin(), pressEvents.end(), GE_VALUE_CHANGED), 15);
  EXPECT_EQ(pressEvents.back(), 0);

  // Lowering it below the length keeps the text; 0 means unlimited.
  box->fSetMaxLength(3);
  EXPECT_EQ(box->fGetText().size(), 15u);
  fType("q");
  EXPECT_EQ(box->fGetText().size(), 15u);
  box->fSetMaxLength(0);
  EXPECT_EQ(box->fGetMaxLength(), MC_GUI_LINEBOX::UNLIMITED);
  fType("q");
  EXPECT_EQ(box->fGetText(), L"abcdefghijklmnoq");
}

TEST_F(LineBoxTest, KeysThatMustNotTypeInsertNothingButRestartTheBlink) {
  struct Case {
    const char* name;
    std::function<void()> push;
  };
  const std::vector<Case> cases = {
      {"forbidden slash", [] { fPushTyped(SDL_SCANCODE_SLASH, "/"); }},
      {"forbidden blank", [] { fPushTyped(SDL_SCANCODE_SPACE, " "); }},
      {"forbidden dot", [] { fPushTyped(SDL_SCANCODE_PERIOD, "."); }},
      {"tab", [] { fPushTyped(SDL_SCANCODE_TAB); }},
      {"shift alone", [] { fPushTyped(SDL_SCANCODE_LSHIFT); }},
      {"function key", [] { fPushTyped(SDL_SCANCODE_F1); }},
  };
  MC_GUI_LINEBOX* box = fFocusedBox();
  // The name dialog's forbidden set.
  box->fSetForbiddenChars(L" \\*/.-+=_?&^!@#$%(){}[]|><,`~;:\"");
  fType("ok");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pressEvents.clear();
    box->fSetCaretVisible(false);
    c.push();
    fPump();
    EXPECT_EQ(box->fGetText(), L"ok");
    EXPECT_EQ(pressEvents, (std::vector<int>{0}));
    EXPECT_TRUE(box->fIsCaretVisible());
  }
  EXPECT_FALSE(box->fIsAllowed(L'/'));
  EXPECT_TRUE(box->fIsAllowed(L'o'));

  // A key that types nothing, right after a typed letter in the same frame,
  // does not type that letter again.
  fPushText("a");
  fPushTyped(SDL_SCANCODE_F2);
  fPushTyped(SDL_SCANCODE_TAB);
  fPump();
  EXPECT_EQ(box->fGetText(), L"oka");
}

// The box takes every character its font can draw, also one typed without a
// key of its own, and refuses one the font lacks (it would show as '?').
TEST_F(LineBoxTest, ACharacterTheFontCannotDrawIsRefused) {
  MC_GUI_LINEBOX* box = fFocusedBox();
  sdltest::fPushText("\xc3\xa9");  // é, composed: the font has it
  fPump();
  sdltest::fPushText("\xc3\xab");  // ë: the font lacks it
  fPump();
  fType("-1 ");
  EXPECT_EQ(box->fGetText(), L"\u00e9-1 ");
}

TEST_F(LineBoxTest, CaretKeysMoveAndEraseWithoutReportingAndStopAtTheEnds) {
  MC_GUI_LINEBOX* box = fFocusedBox();
  fType("abc");
  struct Step {
    SDL_Scancode key;
    const wchar_t* text;
    unsigned caret;
  };
  const Step steps[] = {
      {SDL_SCANCODE_DELETE, L"abc", 3},  // nothing after the caret
      {SDL_SCANCODE_RIGHT, L"abc", 3},   // already at the end
      {SDL_SCANCODE_LEFT, L"abc", 2},     {SDL_SCANCODE_LEFT, L"abc", 1},
      {SDL_SCANCODE_BACKSPACE, L"bc", 0}, {SDL_SCANCODE_BACKSPACE, L"bc", 0},  // nothing before the caret
      {SDL_SCANCODE_LEFT, L"bc", 0},                                           // already at the start
      {SDL_SCANCODE_DELETE, L"c", 0},     {SDL_SCANCODE_RIGHT, L"c", 1},
  };
  pressEvents.clear();
  for (const Step& step : steps) {
    fKey(step.key);
    EXPECT_EQ(box->fGetText(), step.text);
    EXPECT_EQ(box->fGetCaret(), step.caret);
  }
  EXPECT_EQ(pressEvents, std::vector<int>(std::size(steps), 0));
  // Typing goes in at the caret.
  fKey(SDL_SCANCODE_LEFT);
  fType("x");
  EXPECT_EQ(box->fGetText(), L"xc");
  EXPECT_EQ(box->fGetCaret(), 1u);
}

TEST_F(LineBoxTest, ACharacterMustLeaveRoomForTwoOfItselfInsideTheArea) {
  MC_GUI_LINEBOX* box = fFocusedBox();
  EXPECT_FLOAT_EQ(box->fGetInputArea()->width, 192.0f);
  fType(std::string(17, 'a'));  // 170 pixels
  fType("W");                   // 170 + 2 * 20 = 210: refused
  EXPECT_EQ(box->fGetText().size(), 17u);
  fType("a");  // 170 + 2 * 10 = 190 < 192: taken
  fType("i");  // 180 + 2 * 4 = 188: taken
  fType("i");  // 184 + 8 = 192 is not inside: refused
  EXPECT_EQ(box->fGetText(), std::wstring(18, L'a') + L"i");
}

TEST_F(LineBoxTest, APressOutsideDropsTheFocusAndTheCaretHidesAtTheNextPass) {
  MC_GUI_LINEBOX* box = fFocusedBox();
  fClick(395, 200);  // on the background's right margin, outside the input area
  EXPECT_EQ(pressEvents, (std::vector<int>{0}));
  EXPECT_FALSE(box->fIsFocused());
  EXPECT_TRUE(box->fIsCaretVisible());
  root.fUpdate();
  EXPECT_FALSE(box->fIsCaretVisible());
  fType("a");
  EXPECT_TRUE(box->fIsEmpty());

  // The always-active mode focuses on every pointer move.
  box->fSetAlwaysActive(true);
  fPushMotion(10, 10);
  fPump();
  EXPECT_EQ(moveEvents.back(), GE_FOCUS);
  EXPECT_TRUE(box->fIsFocused());
}

TEST_F(LineBoxTest, TheCaretBlinksEachPhaseForThePeriodPlusOnePass) {
  MC_GUI_LINEBOX* box = fFocusedBox();
  gFrameStep = 0.125f;
  for (float period : {0.5f, 1.0f}) {
    SCOPED_TRACE(period);
    box->fSetBlinkTime(period);
    const int passes = static_cast<int>(period / 0.125f) + 1;
    std::vector<bool> seen, expected;
    for (int i = 0; i < 2 * passes + 1; ++i) {
      root.fUpdate();
      seen.push_back(box->fIsCaretVisible());
      expected.push_back(i < passes - 1 || i >= 2 * passes - 1);
    }
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(LineBoxTest, SetTextTakesOnlyTextsThatFitAfterTheBuild) {
  auto* early = new MC_GUI_LINEBOX(6, kBox, kPage, kFont);
  root.fAddChild(early);
  early->fSetText(L"abc");  // before the build: ignored
  EXPECT_TRUE(early->fIsEmpty());

  MC_GUI_LINEBOX* box = fMakeBox();
  box->fSetMaxLength(10);
  box->fSetText(L"abcd");
  box->fSetCaret(3);
  struct Case {
    const wchar_t* text;
    const wchar_t* after;
  };
  const Case cases[] = {
      {L"abcdefghijk", L"abcd"},       // longer than the maximum
      {L"WWWWWWWWWW", L"abcd"},        // 200 pixels, wider than the area
      {L"WWWWWWWWWi", L"WWWWWWWWWi"},  // 184 pixels: fits
  };
  for (const Case& c : cases) {
    box->fSetText(c.text);
    EXPECT_EQ(box->fGetText(), c.after);
  }
  EXPECT_EQ(box->fGetCaret(), 0u);
  box->fSetCaret(-4);
  EXPECT_EQ(box->fGetCaret(), 0u);
  box->fSetCaret(99);
  EXPECT_EQ(box->fGetCaret(), 10u);
  box->fClearText();
  EXPECT_TRUE(box->fIsEmpty());
  EXPECT_EQ(box->fGetCaret(), 0u);
}

TEST_F(LineBoxTest, DrawsTheTextWithItsCaretAtTheAlignmentInTheCurrentColour) {
  MC_GUI_LINEBOX* box = fMakeBox();
  box->fSetCaretVisible(false);
  recorder.fReset();
  root.fDraw();
  std::vector<DrawnQuad> quads = recorder.fQuads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].left, 200.0f);  // the background, centred
  EXPECT_FLOAT_EQ(quads[0].top, 180.0f);
  EXPECT_FLOAT_EQ(quads[0].right, 400.0f);

  // The glyphs come in a batch of their own, after the background's.
  box->fSetText(L"ab");
  box->fSetCaretVisible(true);
  root.fDraw();
  quads = recorder.fQuads();
  ASSERT_EQ(quads.size(), 3u);
  // Left aligned: half a nominal character inside the area's left edge, the
  // top one bottom margin above the area's centre line; caret before 'a'.
  EXPECT_FLOAT_EQ(quads[0].u0, textinput::fGlyphU('|'));
  EXPECT_FLOAT_EQ(quads[0].left, 212.0f);
  EXPECT_FLOAT_EQ(quads[1].u0, textinput::fGlyphU('a'));
  EXPECT_FLOAT_EQ(quads[1].left, 214.0f);
  EXPECT_FLOAT_EQ(quads[1].top, 196.0f);
  EXPECT_FLOAT_EQ(quads[2].left, 224.0f);
  EXPECT_EQ(quads[2].color, 0xffffffffu);

  struct Case {
    int code;
    int stored;
    float firstLeft;
  };
  const Case cases[] = {
      {HS_DR, HS_MR, 386.0f},  // ends half a nominal character past the right edge
      {HS_MU, HS_MID, 290.0f},
      {HS_UL, HS_ML, 214.0f},
  };
  box->fSetCaretVisible(false);
  box->textColor = MS_COLOR(0xff20c040u);
  for (const Case& c : cases) {
    box->fSetAlignment(c.code);
    EXPECT_EQ(box->fGetAlignment(), c.stored);
    root.fDraw();
    quads = recorder.fQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].left, c.firstLeft);
    EXPECT_EQ(quads[0].color, 0xff20c040u);
  }
  box->fSetAlignment(9);  // not a hot spot: nothing changes
  EXPECT_EQ(box->fGetAlignment(), HS_ML);
}

TEST_F(LineBoxTest, MarginsShapeTheInputAreaAndTheTextStart) {
  MC_GUI_LINEBOX* box = fMakeBox();
  box->fSetMargins(20.0f, 2.0f, 10.0f, 6.0f);
  EXPECT_FLOAT_EQ(box->fGetInputArea()->width, 170.0f);
  EXPECT_FLOAT_EQ(box->fGetInputArea()->height, 32.0f);
  // The area's transform moved by half the margin differences: 5 right, 2 up.
  const MS_TRANSFORM3 origin = box->fGetTextOrigin()->fGetWorld();
  EXPECT_FLOAT_EQ(origin.position.x, 300.0f + 5.0f - 85.0f + 10.0f);
  EXPECT_FLOAT_EQ(origin.position.y, 198.0f);
  box->fSetMarginsAll(0.0f);
  EXPECT_FLOAT_EQ(box->fGetInputArea()->width, 200.0f);
  EXPECT_FLOAT_EQ(box->fGetWidth(), 200.0f);
  EXPECT_FLOAT_EQ(box->fGetHeight(), 40.0f);
}

TEST_F(LineBoxTest, ResourcesAreTakenOnceAndGivenBackWithoutRebuilding) {
  auto* box = new MC_GUI_LINEBOX(5, kBox, kPage, kFont);
  root.fAddChild(box);
  EXPECT_EQ(box->fGetWidth(), 0.0f);
  box->fSetMargins(8.0f, 8.0f, 8.0f, 8.0f);  // stored for the build
  box->fSetLetterSpacing(2);
  root.fAcquireResources();
  MC_FONT* font = box->fGetFont();
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(box->fOwnsFont());
  EXPECT_EQ(font->letterSpacing, 2);
  EXPECT_FLOAT_EQ(box->fGetInputArea()->width, 184.0f);
  EXPECT_EQ(repository.fReferences(kBox), 1);
  EXPECT_EQ(repository.fReferences(kPage), 1);
  EXPECT_EQ(repository.fReferences(kFont), 0);
  root.fReleaseResources();
  EXPECT_EQ(repository.fReferences(kBox), 0);
  EXPECT_EQ(repository.fReferences(kPage), 0);
  root.fAcquireResources();
  EXPECT_EQ(box->fGetFont(), font);
  EXPECT_EQ(repository.fReferences(kBox), 1);
  EXPECT_EQ(repository.fReferences(kPage), 1);
  root.fReleaseResources();
}

TEST_F(LineBoxTest, ASharedFontIsNeverTakenOver) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(textinput::fTestFontXml().c_str()));
  auto shared = std::make_unique<MC_FONT>(document.child("font"), "font.xml", recorder.page, 600);

  MC_GUI_LINEBOX* box = fMakeBox();
  EXPECT_EQ(repository.fReferences(kPage), 1);
  box->fSetFont(shared.get());
  EXPECT_FALSE(box->fOwnsFont());
  EXPECT_EQ(repository.fReferences(kPage), 0);  // the box's own font gave its page back
  root.fReleaseResources();
  root.fAcquireResources();
  EXPECT_EQ(shared->fGetTexture(), recorder.page);  // the owner's texture stays
  EXPECT_EQ(repository.fReferences(kPage), 0);
  root.fRemove(box);  // must not delete the shared font
  EXPECT_EQ(shared->fGetLineHeight(), 20);

  // The same for a box built on a given font.
  auto* given = new MC_GUI_LINEBOX(8, recorder.page, shared.get());
  root.fAddChild(given);
  EXPECT_TRUE(given->fIsBuilt());
  EXPECT_FALSE(given->fOwnsFont());
  // The input area is the whole background; the text sits at its centre.
  EXPECT_FLOAT_EQ(given->fGetInputArea()->width, 256.0f);
  EXPECT_FLOAT_EQ(given->fGetTextOrigin()->position.x, 0.0f);
  root.fDeleteChildren();
  EXPECT_EQ(shared->fGetLineHeight(), 20);
}

TEST_F(LineBoxTest, WithoutAFontDocumentTheBoxStillTakesText) {
  MC_GUI_LINEBOX* box = fMakeBox("missing.xml");
  ASSERT_NE(box->fGetFont(), nullptr);
  EXPECT_EQ(box->fGetFont()->fGetGlyphCount(), 0);
  fClick(300, 200);
  fType("ab");
  EXPECT_EQ(box->fGetText(), L"ab");
  recorder.fReset();
  root.fDraw();
  std::vector<DrawnQuad> quads = recorder.fQuads();
  ASSERT_EQ(quads.size(), 1u);  // only the background
  EXPECT_FLOAT_EQ(quads[0].right - quads[0].left, 200.0f);
}
