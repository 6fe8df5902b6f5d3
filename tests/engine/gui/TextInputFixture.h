#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MR_GLOBALS.h"
#include "engine/core/MS_DELEGATE.h"
#include "engine/gui/MC_GUI_ROOT.h"
#include "engine/platform/MC_INPUT.h"
#include "engine/platform/MC_MESSAGE_QUEUE.h"
#include "engine/platform/MC_TIMER.h"
#include "engine/platform/MR_VIDEO.h"
#include "tests/engine/gui/GuiDrawRecorder.h"
#include "tests/engine/gui/GuiTestResources.h"
#include "tests/support/SdlEventPush.h"

// Text-input tests drive the real message pump: pushed SDL key, text and mouse
// events go through the queue and the input state, and the handlers run the
// control tree's passes as the game's handlers do (key down -> press pass,
// key up -> release pass, pointer move -> pointer-move pass).
namespace textinput {

// A font page where every printable ASCII character, 'é' and the caret '|'
// has a glyph 8 x 12 pixels advancing 10, except the wide 'W' (20) and the
// narrow 'i' (4). Each glyph sits at its own place on the page, so a drawn
// quad tells which glyph it was by its texture rectangle; '|' is 2 wide.
inline std::string fTestFontXml() {
  std::string xml = "<font><common lineHeight=\"20\" base=\"16\"/><chars count=\"0\">";
  auto add = [&xml](int code, int width, int advance) {
    const int x = (code % 32) * 8;
    const int y = (code / 32 % 8) * 16;
    xml += "<char id=\"" + std::to_string(code) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" width=\"" + std::to_string(width) +
           "\" height=\"12\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" + std::to_string(advance) + "\"/>";
  };
  for (int code = 32; code < 127; ++code) {
    if (code == '|') continue;
    add(code, 8, code == 'W' ? 20 : code == 'i' ? 4 : 10);
  }
  add('|', 2, 4);
  add(0xe9, 8, 10);  // é
  return xml + "</chars></font>";
}

// The left edge of a glyph's rectangle on the 256-pixel page.
inline float fGlyphU(int code) { return static_cast<float>((code % 32) * 8) / 256.0f; }

class PumpFixture : public ::testing::Test {
 protected:
  static constexpr const char* kBox = "box.png";      // 200 x 40
  static constexpr const char* kPage = "glyphs.png";  // 256 x 128
  static constexpr const char* kFont = "glyphs.xml";

  PumpFixture()
      : repository({{"box.png", "TEX 200 40"},
                    {"glyphs.png", "TEX 256 128"},
                    {"wide.png", "TEX 300 40"},
                    {"glyphs.xml", fTestFontXml().c_str()}}) {}

  void SetUp() override {
    ASSERT_TRUE(MRV::fInitVideo());
    MRV::fGetMessageQueue().fClear();
    MRV::DLG_KEY_DOWN = MRV::fNewDelegate(&PumpFixture::fOnKeyDown, nullptr, this);
    MRV::DLG_KEY_UP = MRV::fNewDelegate(&PumpFixture::fOnKeyUp, nullptr, this);
    MRV::DLG_MOUSE_MOVE = MRV::fNewDelegate(&PumpFixture::fOnMouseMove, nullptr, this);
    MRV::gFrameStep = 1.0f / 60.0f;
  }
  void TearDown() override {
    for (MRV::MS_DELEGATE** slot : {&MRV::DLG_KEY_DOWN, &MRV::DLG_KEY_UP, &MRV::DLG_MOUSE_MOVE}) {
      delete *slot;
      *slot = nullptr;
    }
    MRV::gFrameStep = 0.0f;
  }

  // One frame: the key states age, then the pushed events are pumped.
  void fPump() {
    input.fEndFrame();
    MRV::fPumpMessages(&input, nullptr);
  }

  static void fPushKey(Uint32 type, SDL_Scancode scancode) { sdltest::fPushKey(type, scancode); }
  // A key press with the text it types (none for an empty text).
  static void fPushTyped(SDL_Scancode scancode, const char* utf8 = "") {
    sdltest::fPushKey(SDL_KEYDOWN, scancode);
    if (*utf8 != '\0') sdltest::fPushText(utf8);
  }
  // Letters, digits and a few symbols typed as on a US keyboard.
  static void fPushText(const std::string& ascii) {
    for (char c : ascii) fPushTyped(fScancodeOf(c), std::string(1, c).c_str());
  }
  static SDL_Scancode fScancodeOf(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'A'));
    if (c >= '1' && c <= '9') return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1'));
    if (c == '0') return SDL_SCANCODE_0;
    if (c == ' ') return SDL_SCANCODE_SPACE;
    if (c == '.') return SDL_SCANCODE_PERIOD;
    if (c == '-') return SDL_SCANCODE_MINUS;
    return SDL_SCANCODE_SLASH;
  }
  static void fPushMotion(int x, int y) { sdltest::fPushMotion(x, y); }
  static void fPushButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    sdltest::fPushButton(type, button, x, y);
  }
  // The pointer moves to (x, y) and the left button goes down there in one
  // frame and comes up in the next.
  void fClick(int x, int y) {
    fPushMotion(x, y);
    fPushButton(SDL_MOUSEBUTTONDOWN, x, y);
    fPump();
    fPushButton(SDL_MOUSEBUTTONUP, x, y);
    fPump();
  }

  // Event types the press pass reported, one per key-down (0 = none).
  std::vector<int> pressEvents;
  std::vector<int> moveEvents;

  GuiDrawRecorder recorder;
  guitest::TextureRepository repository;
  MRV::MC_INPUT input;
  MRV::MC_GUI_ROOT root;

 private:
  static int fOnKeyDown(void*, void*);
  static int fOnKeyUp(void*, void*);
  static int fOnMouseMove(void* self, void*);
};

// The key slots receive the key code in both parameters; the fixture is
// found through the delegate slot instead.
inline int PumpFixture::fOnKeyDown(void*, void*) {
  auto* self = static_cast<PumpFixture*>(MRV::DLG_KEY_DOWN->object);
  MRV::MS_GUI_EVENT* event = self->root.fButtonDown();
  self->pressEvents.push_back(event ? event->type : 0);
  return 0;
}

inline int PumpFixture::fOnKeyUp(void*, void*) {
  static_cast<PumpFixture*>(MRV::DLG_KEY_UP->object)->root.fButtonUp();
  return 0;
}

inline int PumpFixture::fOnMouseMove(void* self, void*) {
  auto* fixture = static_cast<PumpFixture*>(self);
  MRV::MS_GUI_EVENT* event = fixture->root.fPointerMove();
  fixture->moveEvents.push_back(event ? event->type : 0);
  return 0;
}

}  // namespace textinput
