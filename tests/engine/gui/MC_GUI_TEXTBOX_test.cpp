#include "engine/gui/MC_GUI_TEXTBOX.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/MC_FONT.h"
#include "tests/engine/gui/TextInputFixture.h"

using namespace MRV;

namespace {

// A text box on a 200 x 40 background centred at (300, 200), with the test
// font (line height 20): at most (200 - 2 * 10) / 20 = 9 characters. Its
// per-frame pass runs after each frame's pump, as a window's update does.
class TextBoxTest : public textinput::PumpFixture {
 protected:
  void SetUp() override {
    PumpFixture::SetUp();
    ASSERT_TRUE(fontDocument.load_string(textinput::fTestFontXml().c_str()));
    box = fMakeBox(kBox);
  }
  MC_GUI_TEXTBOX* fMakeBox(const char* background, const char* xml = nullptr) {
    if (xml) {
      EXPECT_TRUE(fontDocument.load_string(xml));
    }
    textures.push_back(mcREPOSITORY->fGetTexture(background));
    auto* made =
        new MC_GUI_TEXTBOX(3, fontDocument.child("font"), "font.xml", recorder.page, textures.back());
    root.fAddChild(made);
    made->fSetPosition(300.0f, 200.0f);
    return made;
  }
  void TearDown() override {
    root.fDeleteChildren();
    for (MC_TEXTURE* texture : textures) mcREPOSITORY->fReleaseTexture(texture);
    PumpFixture::TearDown();
  }
  // One frame: the pump, then the box's pass; answers what the pass reported.
  int fFrame() {
    fPump();
    MS_GUI_EVENT* event = root.fUpdate();
    return event ? event->type : 0;
  }
  // A key goes down in one frame (with the text it types) and up in the next.
  void fTap(SDL_Scancode scancode, const char* utf8 = "") {
    fPushTyped(scancode, utf8);
    fFrame();
    fPushKey(SDL_KEYUP, scancode);
    fFrame();
  }
  void fTypeText(const std::string& ascii) {
    for (char c : ascii) fTap(fScancodeOf(c), std::string(1, c).c_str());
  }
  int fClickEvents(int x, int y) {
    fPushMotion(x, y);
    fPushButton(SDL_MOUSEBUTTONDOWN, x, y);
    const int down = fFrame();
    fPushButton(SDL_MOUSEBUTTONUP, x, y);
    const int up = fFrame();
    return down * 100 + up;
  }

  pugi::xml_document fontDocument;
  std::vector<MC_TEXTURE*> textures;
  MC_GUI_TEXTBOX* box = nullptr;
};

}  // namespace

TEST_F(TextBoxTest, TakesAsManyCharactersAsItsWidthAllows) {
  EXPECT_EQ(box->fGetKind(), GK_TEXTBOX);
  EXPECT_EQ(box->fGetMaxLength(), 9);
  fTypeText("ab");  // not focused: nothing
  EXPECT_TRUE(box->fGetText().empty());
  EXPECT_EQ(fClickEvents(250, 200), GE_DOWN * 100 + GE_UP);
  fTypeText("Ab1defghij");
  EXPECT_EQ(box->fGetText(), L"Ab1defghi");
  EXPECT_EQ(box->fGetCaret(), 9);
  EXPECT_EQ(box->fAppendChar(L'z'), 1);
  EXPECT_EQ(box->fInsertChar(L'z', 0), 1);
  EXPECT_EQ(box->fGetText(), L"Ab1defghi");

  fTap(SDL_SCANCODE_BACKSPACE);
  fTap(SDL_SCANCODE_2, "\xc3\xa9");
  EXPECT_EQ(box->fGetText(), L"Ab1defgh\u00e9");
  EXPECT_STREQ(box->fGetTextA(), "Ab1defgh\xc3\xa9");
}

// However the text gets in (set, typed, or left over from a wider box) it
// never outgrows the maximum length.
TEST_F(TextBoxTest, TheMaximumLengthHoldsForSetTextAndNarrowerBoxes) {
  box->fSetTextA(std::string(20000, 'x').c_str());
  EXPECT_EQ(box->fGetText(), std::wstring(9, L'x'));
  box->fSetCaret(9);
  box->fSetLetterSpacing(10);  // (200 - 20) div 30 = 6
  EXPECT_EQ(box->fGetMaxLength(), 6);
  EXPECT_EQ(box->fGetText(), std::wstring(6, L'x'));
  EXPECT_EQ(box->fGetCaret(), 6);
  EXPECT_EQ(box->fAppendChar(L'y'), 1);
}

TEST_F(TextBoxTest, AClickPutsTheCaretUnderThePointer) {
  box->fSetTextA("abcd");
  struct Case {
    int x;
    int caret;
  };
  // (100 + x - 300) div 20, kept inside 0..4.
  const Case cases[] = {{201, 0}, {219, 0}, {220, 1}, {259, 2}, {279, 3}, {395, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(fClickEvents(c.x, 200), GE_DOWN * 100 + GE_UP);
    EXPECT_EQ(box->fGetCaret(), c.caret);
  }
  // A press elsewhere drops the focus; a release over the unfocused box is no click.
  fPushMotion(500, 200);
  fPushButton(SDL_MOUSEBUTTONDOWN, 500, 200);
  EXPECT_EQ(fFrame(), 0);
  EXPECT_FALSE(box->fIsFocused());
  fPushMotion(300, 200);
  fPushButton(SDL_MOUSEBUTTONUP, 300, 200);
  EXPECT_EQ(fFrame(), 0);
  fTypeText("x");
  EXPECT_EQ(box->fGetText(), L"abcd");
}

TEST_F(TextBoxTest, CaretKeysMoveAndEraseAndStopAtTheEnds) {
  fClickEvents(395, 200);
  box->fSetTextA("abc");
  box->fSetCaret(3);
  struct Step {
    SDL_Scancode key;
    const wchar_t* text;
    int caret;
  };
  const Step steps[] = {
      {SDL_SCANCODE_RIGHT, L"abc", 3},   // at the end
      {SDL_SCANCODE_DELETE, L"abc", 3},  // nothing after the caret
      {SDL_SCANCODE_LEFT, L"abc", 2},     {SDL_SCANCODE_BACKSPACE, L"ac", 1},
      {SDL_SCANCODE_LEFT, L"ac", 0},      {SDL_SCANCODE_LEFT, L"ac", 0},  // at the start
      {SDL_SCANCODE_BACKSPACE, L"ac", 0},                                 // nothing before the caret
      {SDL_SCANCODE_DELETE, L"c", 0},     {SDL_SCANCODE_RIGHT, L"c", 1},
  };
  for (const Step& step : steps) {
    fTap(step.key);
    EXPECT_EQ(box->fGetText(), step.text);
    EXPECT_EQ(box->fGetCaret(), step.caret);
  }
  fTap(SDL_SCANCODE_LEFT);
  fTypeText("x");
  EXPECT_EQ(box->fGetText(), L"xc");
  EXPECT_EQ(box->fGetCaret(), 1);
}

TEST_F(TextBoxTest, KeysWithoutTextAndTypingDuringAPressInsertNothing) {
  fClickEvents(250, 200);
  fTap(SDL_SCANCODE_F1);
  fTap(SDL_SCANCODE_LSHIFT);
  EXPECT_TRUE(box->fGetText().empty());
  // A letter typed in the frame a mouse button goes down is not taken.
  fPushButton(SDL_MOUSEBUTTONDOWN, 250, 200, SDL_BUTTON_RIGHT);
  fPushText("q");
  fFrame();
  EXPECT_TRUE(box->fGetText().empty());
  fPushButton(SDL_MOUSEBUTTONUP, 250, 200, SDL_BUTTON_RIGHT);
  fPushText("q");
  fFrame();
  EXPECT_EQ(box->fGetText(), L"q");
}

TEST_F(TextBoxTest, TheCaretBlinksHalfASecondOnAndOffFocusedOrNot) {
  gFrameStep = 0.125f;
  std::vector<bool> seen;
  for (int i = 0; i < 9; ++i) {
    root.fUpdate();
    seen.push_back(box->fIsCaretVisible());
  }
  // The pass that reaches one second only restarts the timer.
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true, false, false, false, false, false, true}));
}

TEST_F(TextBoxTest, DrawsTheTextFromOneMarginInsideWithTheCaretOnlyWhenFocused) {
  box->fSetTextA("ab");
  box->fSetCaret(1);
  recorder.fReset();
  root.fDraw();
  std::vector<DrawnQuad> quads = recorder.fQuads();
  // The background went to the device in a batch of its own; then 'a' and
  // 'b', and no caret without the focus.
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_FLOAT_EQ(quads[0].left, 210.0f);
  EXPECT_FLOAT_EQ(quads[0].top, 200.0f);
  EXPECT_FLOAT_EQ(quads[1].left, 220.0f);

  fClickEvents(221, 200);
  ASSERT_EQ(box->fGetCaret(), 1);
  ASSERT_TRUE(box->fIsCaretVisible());
  root.fDraw();
  quads = recorder.fQuads();
  ASSERT_EQ(quads.size(), 3u);
  // The caret is printed 5 pixels left of the character it precedes, placed
  // as a narrow text with its anchor at the top left.
  EXPECT_FLOAT_EQ(quads[2].u0, textinput::fGlyphU('|'));
  EXPECT_FLOAT_EQ(quads[2].left, 215.0f);
  EXPECT_FLOAT_EQ(quads[2].top, 210.0f);

  box->fSetMarginDivisor(10);  // the text start moves at once
  root.fDraw();
  EXPECT_FLOAT_EQ(recorder.fQuads()[0].left, 220.0f);
  EXPECT_EQ(box->fGetMaxLength(), 9);
}

TEST_F(TextBoxTest, ResizingRaisesTheLimitButClicksKeepTheBuiltRectangle) {
  box->fSetSize(300, 0);
  EXPECT_FLOAT_EQ(box->fGetWidth(), 300.0f);
  EXPECT_FLOAT_EQ(box->fGetHeight(), 40.0f);
  EXPECT_EQ(box->fGetMaxLength(), 13);  // (300 - 30) div 20
  // The picture now spans 150..450; the hit rectangle is still 200 wide
  // from the new left edge.
  EXPECT_EQ(fClickEvents(420, 200), 0);
  EXPECT_EQ(fClickEvents(340, 200), GE_DOWN * 100 + GE_UP);
  box->fSetLetterSpacing(10);
  EXPECT_EQ(box->fGetMaxLength(), 9);  // (300 - 30) div 30
}

TEST_F(TextBoxTest, TextCopiesAreSharedByAllBoxesAndEmptyTextGivesNull) {
  EXPECT_EQ(box->fGetTextA(), nullptr);
  EXPECT_EQ(box->fGetTextW(), nullptr);
  MC_GUI_TEXTBOX* other = fMakeBox(kBox);
  box->fSetTextA("one");
  other->fSetTextA("\xc3\xa9t\xc3\xa9");  // UTF-8 in, one wide character each
  EXPECT_EQ(other->fGetText(), L"\u00e9t\u00e9");
  const char* first = box->fGetTextA();
  const char* second = other->fGetTextA();
  EXPECT_EQ(first, second);
  EXPECT_STREQ(second, "\xc3\xa9t\xc3\xa9");
  EXPECT_EQ(box->fGetTextW(), other->fGetTextW());
  EXPECT_STREQ(other->fGetTextW(), L"\u00e9t\u00e9");

  other->fSetCaret(3);
  other->fSetTextA("ab  ");
  EXPECT_EQ(other->fGetCaret(), 3);
  other->fTrimRight();
  EXPECT_EQ(other->fGetText(), L"ab");
  EXPECT_EQ(other->fGetCaret(), 2);
  other->fClear();
  EXPECT_EQ(other->fGetTextA(), nullptr);
  EXPECT_EQ(other->fGetCaret(), 0);
}

TEST_F(TextBoxTest, AFontWithoutLineHeightOrAZeroDivisorDividesByNothing) {
  MC_GUI_TEXTBOX* flat = fMakeBox(kBox, "<font><chars><char id=\"97\" xadvance=\"6\"/></chars></font>");
  EXPECT_EQ(flat->fGetMaxLength(), 180);  // each character counts one pixel
  root.fRemove(box);
  fClickEvents(299, 200);
  EXPECT_EQ(flat->fGetCaret(), 0);
  flat->fSetMarginDivisor(0);
  flat->fSetLetterSpacing(0);
  EXPECT_EQ(flat->fGetMaxLength(), 0);  // the margins take the whole width
  root.fDraw();
}

TEST_F(TextBoxTest, ASetFontIsNeverOwned) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(textinput::fTestFontXml().c_str()));
  auto shared = std::make_unique<MC_FONT>(document.child("font"), "font.xml", recorder.page, 600);
  shared->letterSpacing = 0;
  box->fSetFont(shared.get());  // the box's own font goes
  EXPECT_EQ(box->fGetFont(), shared.get());
  EXPECT_EQ(box->fSetTextColor(0xff00ff00), -1);
  box->fSetTextScale(2.0f);
  EXPECT_FLOAT_EQ(shared->fGetSprite()->fGetTransform()->scale.x, 2.0f);

  auto* given = new MC_GUI_TEXTBOX(4, shared.get(), textures.front());
  root.fAddChild(given);
  EXPECT_EQ(given->fGetKind(), GK_OBJECT);
  EXPECT_EQ(given->fGetMaxLength(), 9);
  root.fDeleteChildren();  // neither box deletes the shared font
  EXPECT_EQ(shared->fGetLineHeight(), 20);
}
