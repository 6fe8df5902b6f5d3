#include "engine/platform/MC_BOX_TAGGER.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/MR_PROGRAM_ICON.h"
#include "engine/platform/MR_VIDEO.h"

namespace MRV {

namespace {

// The screen's events a pass takes at most: the windows among them are
// looked at before more are taken, however many more other programs made.
constexpr int kEventsAPass = 1024;
// The windows a pass looks at at most, all in one wait for the server: as
// many as its events can have made or retitled, so the looks never fall
// behind the events.
constexpr std::size_t kLooksAPass = 2 * kEventsAPass;
// The longest title read, in 32-bit units.
constexpr std::uint32_t kLongestTitle = 4096;

// The class SDL gives the game's window under X11: the variable's value,
// else the program's file name.
std::string fWindowClass() {
  if (const char* chosen = std::getenv("SDL_VIDEO_X11_WMCLASS")) return chosen;
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "SDL_App";
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(program.rfind('/') + 1);
}

xcb_window_t fRoot(xcb_connection_t* connection, int screenNumber) {
  xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screen.rem > 0; ++i) xcb_screen_next(&screen);
  return screen.rem > 0 ? screen.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The event's kind, whether the server made it or another client sent it.
int fKind(const xcb_generic_event_t& event) { return event.response_type & 0x7f; }

// The title as SDL sets it: the UTF-8 name. Empty when the window has none,
// or is gone.
std::string fTitleIn(const xcb_get_property_reply_t* reply) {
  if (reply == nullptr || reply->format != 8) return {};
  const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply));
  return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply)));
}

}  // namespace

MC_BOX_TAGGER::MC_BOX_TAGGER(const std::string& title) : mTitle(title) {
  if (!fConnect()) return;
  try {
    mWatcher = std::thread([this] { fWatch(); });
  } catch (const std::system_error&) {
    fDisconnect();
  }
}

// The watcher sees the stop between two events, however many other
// programs' events wait for it, and closes its connections without reading
// them.
MC_BOX_TAGGER::~MC_BOX_TAGGER() {
  if (mWatcher.joinable()) {
    mStopping.store(true);
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(mStop[1], &stop, 1);
    mWatcher.join();
  }
  fDisconnect();
}

// Watches the screen's top-level windows from before the box is made, so
// that its making is seen.
bool MC_BOX_TAGGER::fConnect() {
  const std::string driver = fGetVideoDriverName();
  if (!driver.empty() && driver != "x11") return false;
  if (::pipe2(mStop, O_CLOEXEC) != 0) return false;
  int screenNumber = 0;
  mScreen = xcb_connect(nullptr, &screenNumber);
  mLooker = xcb_connect(nullptr, nullptr);
  const xcb_window_t root =
      xcb_connection_has_error(mScreen) ? xcb_window_t{XCB_WINDOW_NONE} : fRoot(mScreen, screenNumber);
  if (root == XCB_WINDOW_NONE || xcb_connection_has_error(mLooker) || !fInternAtoms()) {
    fDisconnect();
    return false;
  }
  const std::uint32_t told = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(mScreen, root, XCB_CW_EVENT_MASK, &told);
  std::free(xcb_get_input_focus_reply(mScreen, xcb_get_input_focus(mScreen), nullptr));
  if (xcb_connection_has_error(mScreen)) {
    fDisconnect();
    return false;
  }
  return true;
}

bool MC_BOX_TAGGER::fInternAtoms() {
  std::uint32_t* atoms[] = {&mTitleAtom, &mUtf8Atom, &mIconAtom};
  const std::string names[] = {"_NET_WM_NAME", "UTF8_STRING", "_NET_WM_ICON"};
  xcb_intern_atom_cookie_t asked[3];
  for (int i = 0; i < 3; ++i)
    asked[i] = xcb_intern_atom(mLooker, 0, static_cast<std::uint16_t>(names[i].size()), names[i].c_str());
  bool all = true;
  for (int i = 0; i < 3; ++i) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(mLooker, asked[i], nullptr);
    all = all && reply != nullptr;
    if (reply != nullptr) *atoms[i] = reply->atom;
    std::free(reply);
  }
  return all;
}

// Until the box is tagged, the tagger is done with or the server is gone.
// A window still to be looked at (one past a pass's looks, or one retitled
// since its look) is looked at in the next pass: nothing else need come on
// the screen first, and on a quiet screen nothing would.
void MC_BOX_TAGGER::fWatch() {
  for (;;) {
    bool more = false;
    if (!fTakeEvents(mScreen, &MC_BOX_TAGGER::fNoteScreenEvent, more) || !fLookAtWindows() ||
        !fTakeEvents(mLooker, &MC_BOX_TAGGER::fNoteOwnEvent, more))
      break;
    if (!more && mToLookAt.empty() && !fWaitForMore()) break;
  }
  fLetGo();
}

// A pass's events of one connection, each handed to `note`: false once
// stopped or the server is gone; `more` when events were left.
bool MC_BOX_TAGGER::fTakeEvents(xcb_connection_t* connection, void (MC_BOX_TAGGER::*note)(const void*),
                                bool& more) {
  for (int taken = 0; taken < kEventsAPass; ++taken) {
    if (mStopping.load()) return false;
    xcb_generic_event_t* event = xcb_poll_for_event(connection);
    if (event == nullptr) return xcb_connection_has_error(connection) == 0;
    (this->*note)(event);
    std::free(event);
  }
  more = true;
  return true;
}

// A window destroyed before its turn is surely not the box, and costs no
// look: another program's burst of windows made and destroyed again costs
// two events each. Nor is a menu or a tooltip (override-redirect), which no
// window list shows.
void MC_BOX_TAGGER::fNoteScreenEvent(const void* taken) {
  const auto& event = *static_cast<const xcb_generic_event_t*>(taken);
  if (fKind(event) == XCB_CREATE_NOTIFY) {
    const auto& made = reinterpret_cast<const xcb_create_notify_event_t&>(event);
    if (made.override_redirect == 0 && mStillThere.insert(made.window).second)
      mToLookAt.push_back(made.window);
  } else if (fKind(event) == XCB_DESTROY_NOTIFY) {
    mStillThere.erase(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
  }
}

// Each window is asked to tell of its title's changes, then looked at: all
// the requests go out together and their answers come in one wait, on the
// connection that hears of nothing else. False once the box is tagged (the
// answers left are never read) or the server is gone.
bool MC_BOX_TAGGER::fLookAtWindows() {
  std::vector<std::pair<xcb_window_t, xcb_get_property_cookie_t>> looks;
  while (!mToLookAt.empty() && looks.size() < kLooksAPass) {
    const xcb_window_t window = mToLookAt.front();
    mToLookAt.pop_front();
    if (mStillThere.erase(window) == 0) continue;
    const std::uint32_t told = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(mLooker, window, XCB_CW_EVENT_MASK, &told);
    looks.emplace_back(window, xcb_get_property(mLooker, 0, window, mTitleAtom, mUtf8Atom, 0, kLongestTitle));
  }
  for (const auto& [window, asked] : looks) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(mLooker, asked, nullptr);
    const bool box = fTitleIn(reply) == mTitle;
    std::free(reply);
    if (box) {
      fTag(window);
      return false;
    }
  }
  return xcb_connection_has_error(mLooker) == 0;
}

// A window looked at whose title changes is looked at again. The errors of
// windows gone before their look come here too, and are no concern.
void MC_BOX_TAGGER::fNoteOwnEvent(const void* taken) {
  const auto& event = *static_cast<const xcb_generic_event_t*>(taken);
  if (fKind(event) != XCB_PROPERTY_NOTIFY) return;
  const auto& changed = reinterpret_cast<const xcb_property_notify_event_t&>(event);
  if (changed.atom == mTitleAtom && changed.state == XCB_PROPERTY_NEW_VALUE &&
      mStillThere.insert(changed.window).second) {
    mToLookAt.push_back(changed.window);
  }
}

// The class as a window list reads it (WM_CLASS: the name and the class,
// each ending in a 0 byte), and the icon.
void MC_BOX_TAGGER::fTag(std::uint32_t window) {
  const std::string name = fWindowClass();
  const std::string nameAndClass = name + '\0' + name + '\0';
  xcb_change_property(mLooker, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(nameAndClass.size()), nameAndClass.data());
  const std::vector<unsigned long> icon = fNetWmIcon(fProgramIcon());
  if (!icon.empty()) {
    const std::vector<std::uint32_t> numbers(icon.begin(), icon.end());
    xcb_change_property(mLooker, XCB_PROP_MODE_REPLACE, window, mIconAtom, XCB_ATOM_CARDINAL, 32,
                        static_cast<std::uint32_t>(numbers.size()), numbers.data());
  }
  // Answered once the server has taken the tag in: the connection is closed
  // next, and a connection closed with anything of the server's unread is
  // reset, which drops whatever the server had not read of it yet.
  std::free(xcb_get_input_focus_reply(mLooker, xcb_get_input_focus(mLooker), nullptr));
}

// Nothing is waiting in either connection when this is called (each was
// last asked for an event and had none), and no window waits for its look.
// False at the stop.
bool MC_BOX_TAGGER::fWaitForMore() {
  pollfd watched[3] = {{xcb_get_file_descriptor(mScreen), POLLIN, 0},
                       {xcb_get_file_descriptor(mLooker), POLLIN, 0},
                       {mStop[0], POLLIN, 0}};
  if (::poll(watched, 3, -1) < 0 && errno != EINTR) return false;
  return watched[2].revents == 0;
}

// Closing reads nothing: whatever the server still holds for either
// connection, other programs' windows among it, is dropped with it.
void MC_BOX_TAGGER::fLetGo() {
  xcb_disconnect(mScreen);
  xcb_disconnect(mLooker);
  mScreen = nullptr;
  mLooker = nullptr;
}

void MC_BOX_TAGGER::fDisconnect() {
  fLetGo();
  for (int& end : mStop) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

}  // namespace MRV
