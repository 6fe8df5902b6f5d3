#include "engine/platform/MC_KEY_MAP_WATCH.h"

#include <poll.h>
#include <sys/socket.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xproto.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace MRV {

namespace {

// The presses kept for the game to ask about: far more than a frame's
// worth. A press the game never asks about (one an input method took) goes
// when a later one is asked about, or when the record is full.
constexpr std::size_t kHeardKept = 64;

// The event's kind, whether the server made it or another client sent it.
int fKind(const xcb_generic_event_t& event) { return event.response_type & 0x7f; }

// One key's symbols in an answer, without the empty places at the end.
std::vector<std::uint32_t> fRowOf(const xcb_keysym_t* symbols, int perKey, int key) {
  std::vector<std::uint32_t> row(symbols + key * perKey, symbols + (key + 1) * perKey);
  while (!row.empty() && row.back() == XCB_NO_SYMBOL) row.pop_back();
  return row;
}

bool fCovers(int first, int count, int key) { return key >= first && key < first + count; }

}  // namespace

MC_KEY_MAP_WATCH::MC_KEY_MAP_WATCH(const std::string& display, std::uint32_t window) : mWindow(window) {
  if (!fConnect(display)) return;
  try {
    mWatcher = std::thread([this] { fWatch(); });
  } catch (const std::system_error&) {
    fDisconnect();
  }
}

// The connection shut for reading ends the thread's wait, and the
// connection's reading with it; the connection is closed after the thread,
// never by it, so the shutting never meets a closed one.
MC_KEY_MAP_WATCH::~MC_KEY_MAP_WATCH() {
  if (mWatcher.joinable()) {
    ::shutdown(xcb_get_file_descriptor(mConnection), SHUT_RD);
    mWatcher.join();
  }
  fDisconnect();
}

// The window's presses and its end are heard from the moment the server
// takes the selection in; the whole mapping is asked for after it, so that
// a press before the answer waits for it.
bool MC_KEY_MAP_WATCH::fConnect(const std::string& display) {
  mConnection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(mConnection) != 0) {
    fDisconnect();
    return false;
  }
  const std::uint32_t heard = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_generic_error_t* refused = xcb_request_check(
      mConnection, xcb_change_window_attributes_checked(mConnection, mWindow, XCB_CW_EVENT_MASK, &heard));
  const bool taken = refused == nullptr && xcb_connection_has_error(mConnection) == 0;
  std::free(refused);
  if (!taken) {
    fDisconnect();
    return false;
  }
  const xcb_setup_t* setup = xcb_get_setup(mConnection);
  fAsk(setup->min_keycode, setup->max_keycode - setup->min_keycode + 1);
  return true;
}

// Each event is taken after the answers the server gave before it, each
// answer once every event before it is taken: in the order the server made
// them. Ends at the window's end, or with the connection (at the owner's
// stop too).
void MC_KEY_MAP_WATCH::fWatch() {
  for (;;) {
    xcb_generic_event_t* event = xcb_poll_for_event(mConnection);
    if (event == nullptr && fTakeAnswerCome()) continue;
    // Events read with the look for an answer.
    if (event == nullptr) event = xcb_poll_for_queued_event(mConnection);
    if (event != nullptr) {
      const bool going = fTakeAnswersBefore(event->full_sequence) && fTakeEvent(event);
      std::free(event);
      if (!going) break;
      continue;
    }
    if (xcb_connection_has_error(mConnection) != 0) break;
    if (fApplyAnswers()) continue;
    if (!fWaitForMore()) break;
  }
}

// False at the window's end.
bool MC_KEY_MAP_WATCH::fTakeEvent(const void* taken) {
  const auto& event = *static_cast<const xcb_generic_event_t*>(taken);
  switch (fKind(event)) {
    case XCB_KEY_PRESS: {
      const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(event);
      fNotePress(press.time, press.detail);
      return true;
    }
    case XCB_MAPPING_NOTIFY: {
      const auto& changed = reinterpret_cast<const xcb_mapping_notify_event_t&>(event);
      if (changed.request == XCB_MAPPING_KEYBOARD) fNoteRemap(changed.first_keycode, changed.count);
      return true;
    }
    case XCB_DESTROY_NOTIFY:
      return reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window != mWindow;
    default:
      return true;
  }
}

// A key changed since the last answer: its press waits for the next one.
void MC_KEY_MAP_WATCH::fNotePress(std::uint32_t time, std::uint8_t keycode) {
  sHeard heard;
  heard.time = time;
  heard.keycode = keycode;
  const std::lock_guard<std::mutex> lock(mGuard);
  if (mCurrent[keycode]) {
    heard.state = sHeard::eState::KNOWN;
    heard.symbols = mSymbols[keycode];
  }
  mHeard.push_back(std::move(heard));
  if (mHeard.size() > kHeardKept) mHeard.pop_front();
}

// The answer to come is newer than the presses that wait for it: they can
// never be known. Every question not yet answered was answered by the server
// after this change (an answer the server gave before it is taken before
// it), so one that covers the keys tells of this change too.
void MC_KEY_MAP_WATCH::fNoteRemap(std::uint8_t first, int count) {
  {
    const std::lock_guard<std::mutex> lock(mGuard);
    for (int key = first; key < first + count && key < 256; ++key) mCurrent[key] = false;
    for (sHeard& heard : mHeard) {
      if (heard.state == sHeard::eState::AWAITING && fCovers(first, count, heard.keycode))
        heard.state = sHeard::eState::UNKNOWN;
    }
  }
  if (!fAskedAlready(first, count)) fAsk(first, count);
}

void MC_KEY_MAP_WATCH::fAsk(std::uint8_t first, int count) {
  sAsked asked;
  asked.sequence = xcb_get_keyboard_mapping(mConnection, first, static_cast<std::uint8_t>(count)).sequence;
  asked.first = first;
  asked.count = count;
  mAsked.push_back(asked);
  xcb_flush(mConnection);
}

bool MC_KEY_MAP_WATCH::fAskedAlready(std::uint8_t first, int count) const {
  return std::any_of(mAsked.begin(), mAsked.end(), [first, count](const sAsked& asked) {
    return asked.first <= first && asked.first + asked.count >= first + count;
  });
}

// The answers the server gave before an event it made after the request
// numbered so: read already, before the event.
bool MC_KEY_MAP_WATCH::fTakeAnswersBefore(unsigned int sequence) {
  while (!mAsked.empty() && mAsked.front().sequence <= sequence) {
    sAsked asked = mAsked.front();
    mAsked.pop_front();
    if (asked.answer == nullptr)
      asked.answer = xcb_get_keyboard_mapping_reply(mConnection, {asked.sequence}, nullptr);
    fApply(asked);
    std::free(asked.answer);
  }
  return xcb_connection_has_error(mConnection) == 0;
}

// Reads the oldest question's answer when it has come, and keeps it until
// every event before it is taken; true when one came.
bool MC_KEY_MAP_WATCH::fTakeAnswerCome() {
  const auto waiting =
      std::find_if(mAsked.begin(), mAsked.end(), [](const sAsked& asked) { return asked.answer == nullptr; });
  if (waiting == mAsked.end()) return false;
  void* answer = nullptr;
  xcb_generic_error_t* error = nullptr;
  if (xcb_poll_for_reply(mConnection, waiting->sequence, &answer, &error) == 0) return false;
  std::free(error);
  if (answer == nullptr) {
    // Refused, or the connection is gone: the keys stay unknown.
    mAsked.erase(waiting);
    return true;
  }
  waiting->answer = static_cast<xcb_get_keyboard_mapping_reply_t*>(answer);
  return true;
}

// With no event left to take, every answer read so far is in its place.
bool MC_KEY_MAP_WATCH::fApplyAnswers() {
  bool applied = false;
  while (!mAsked.empty() && mAsked.front().answer != nullptr) {
    fApply(mAsked.front());
    std::free(mAsked.front().answer);
    mAsked.pop_front();
    applied = true;
  }
  return applied;
}

// The keys' symbols as of the answer; the presses that waited for it take
// them, as no change of their key came between.
void MC_KEY_MAP_WATCH::fApply(const sAsked& asked) {
  if (asked.answer == nullptr) return;
  const int perKey = asked.answer->keysyms_per_keycode;
  const int answered = perKey > 0 ? xcb_get_keyboard_mapping_keysyms_length(asked.answer) / perKey : 0;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(asked.answer);
  const std::lock_guard<std::mutex> lock(mGuard);
  for (int i = 0; i < std::min(asked.count, answered) && asked.first + i < 256; ++i) {
    const int key = asked.first + i;
    mSymbols[key] = fRowOf(symbols, perKey, i);
    mCurrent[key] = true;
  }
  for (sHeard& heard : mHeard) {
    if (heard.state != sHeard::eState::AWAITING || !mCurrent[heard.keycode]) continue;
    heard.state = sHeard::eState::KNOWN;
    heard.symbols = mSymbols[heard.keycode];
  }
}

// Nothing is waiting on the connection when this is called: it was last
// asked for an event and an answer and had neither.
bool MC_KEY_MAP_WATCH::fWaitForMore() {
  pollfd watched{xcb_get_file_descriptor(mConnection), POLLIN, 0};
  return ::poll(&watched, 1, -1) >= 0 || errno == EINTR;
}

MC_KEY_MAP_WATCH::sPress MC_KEY_MAP_WATCH::fTakePress(std::uint32_t time, std::uint8_t keycode) {
  const std::lock_guard<std::mutex> lock(mGuard);
  const auto heard = std::find_if(mHeard.begin(), mHeard.end(), [time, keycode](const sHeard& press) {
    return press.time == time && press.keycode == keycode;
  });
  sPress press;
  if (heard == mHeard.end()) return press;
  press.known = heard->state == sHeard::eState::KNOWN;
  press.symbols = heard->symbols;
  press.remappedSince = !mCurrent[keycode] || mSymbols[keycode] != press.symbols;
  mHeard.erase(mHeard.begin(), heard + 1);
  return press;
}

std::vector<std::uint32_t> MC_KEY_MAP_WATCH::fSymbolsNow(std::uint8_t keycode) const {
  const std::lock_guard<std::mutex> lock(mGuard);
  return mCurrent[keycode] ? mSymbols[keycode] : std::vector<std::uint32_t>{};
}

// Closing reads nothing: whatever the server still holds for the
// connection is dropped with it.
void MC_KEY_MAP_WATCH::fDisconnect() {
  for (sAsked& asked : mAsked) std::free(asked.answer);
  mAsked.clear();
  if (mConnection != nullptr) xcb_disconnect(mConnection);
  mConnection = nullptr;
}

}  // namespace MRV
