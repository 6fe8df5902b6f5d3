#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct xcb_connection_t;
struct xcb_get_keyboard_mapping_reply_t;

namespace MRV {

// Knows, for each key press of the game's window, what its key was mapped to
// at the moment of the press. An X key press carries the key, not its
// letter, and Xlib looks the letter up in the keyboard's mapping as it is
// when the game reads the press, at its next frame: a key mapped for the
// moment of its press only (a tool that types a letter the keyboard lacks
// maps a spare key to it, presses it and maps it back) has lost its letter
// by then. A thread with a connection of its own to the X server hears every
// key press of the window and every change of the mapping as they come, and
// asks the server for each change at once.
//
// The mapping the server answers with may be newer than the press it is
// wanted for: the server tells only which keys changed, and other changes
// may follow before it answers. So the thread places each answer where the
// server made it among the events (by the request's number, which each event
// carries), and takes a press's symbols only from an answer with no change
// of that key between the two; a press it cannot so place stays unknown.
// XCB, not Xlib, so that nothing of the thread's (its errors, its close)
// goes through the program's Xlib handlers. Blocked in `poll` while nothing
// comes; the thread ends with the window (destroyed, or its connection gone
// with the server) and at its owner's stop, which shuts the connection for
// reading. The connection is closed with the watch, without reading what
// the server still holds for it. Does nothing when it cannot connect or when
// no thread can start (at the limit of processes). Made and owned by the
// game's key letters (MC_KEY_LETTERS), which ask it from the thread that
// pumps SDL's events.
class MC_KEY_MAP_WATCH {
 public:
  // What the watch knows of one press.
  struct sPress {
    // The press was heard, and its key's symbols at that moment are known.
    bool known = false;
    std::vector<std::uint32_t> symbols;
    // The key's mapping changed after the press (its symbols now are others,
    // or a change is not yet answered).
    bool remappedSince = false;
  };

  // Watches that window of the display named so (as XDisplayString gives it).
  MC_KEY_MAP_WATCH(const std::string& display, std::uint32_t window);
  ~MC_KEY_MAP_WATCH();
  MC_KEY_MAP_WATCH(const MC_KEY_MAP_WATCH&) = delete;
  MC_KEY_MAP_WATCH& operator=(const MC_KEY_MAP_WATCH&) = delete;

  // The press of that key at that server time, taken out of the record
  // with every press heard before it (presses reach the game in the order
  // they reach the watch). Not known when the watch never heard it.
  sPress fTakePress(std::uint32_t time, std::uint8_t keycode);
  // The key's symbols as of the latest answer the watch has; empty while a
  // change of the key waits for its answer.
  std::vector<std::uint32_t> fSymbolsNow(std::uint8_t keycode) const;

 private:
  // A question for part of the mapping, sent and not yet taken in.
  struct sAsked {
    unsigned int sequence = 0;
    std::uint8_t first = 0;
    int count = 0;
    xcb_get_keyboard_mapping_reply_t* answer = nullptr;
  };
  // A press heard: its key's symbols, once known.
  struct sHeard {
    std::uint32_t time = 0;
    std::uint8_t keycode = 0;
    enum class eState : std::uint8_t { KNOWN, AWAITING, UNKNOWN } state = eState::AWAITING;
    std::vector<std::uint32_t> symbols;
  };

  bool fConnect(const std::string& display);
  void fWatch();
  bool fTakeEvent(const void* event);
  void fNotePress(std::uint32_t time, std::uint8_t keycode);
  void fNoteRemap(std::uint8_t first, int count);
  void fAsk(std::uint8_t first, int count);
  bool fAskedAlready(std::uint8_t first, int count) const;
  bool fTakeAnswersBefore(unsigned int sequence);
  bool fTakeAnswerCome();
  bool fApplyAnswers();
  void fApply(const sAsked& asked);
  bool fWaitForMore();
  void fDisconnect();

  xcb_connection_t* mConnection = nullptr;
  std::uint32_t mWindow = 0;
  // The watch's thread alone.
  std::deque<sAsked> mAsked;
  // Shared with the asking thread, under mGuard.
  mutable std::mutex mGuard;
  std::array<std::vector<std::uint32_t>, 256> mSymbols;
  // The key's symbols are the server's as of the events taken so far: no
  // change of it heard since the last answer.
  std::array<bool, 256> mCurrent{};
  std::deque<sHeard> mHeard;
  std::thread mWatcher;
};

}  // namespace MRV
