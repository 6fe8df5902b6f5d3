#include "tests/support/EndlessFloodScreen.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <vector>

namespace {

constexpr std::uint32_t kRoot = 0x00000100;
constexpr std::uint32_t kColormap = 0x00000020;
constexpr std::uint32_t kVisual = 0x00000021;
// The flood's first window: ids no client of the stand-in uses.
constexpr std::uint32_t kFirstFloodWindow = 0x00800000;
constexpr std::uint32_t kWmClass = 67;  // predefined
constexpr std::uint32_t kSubstructureNotify = 0x00080000;
constexpr std::uint32_t kEventMaskBit = 0x00000800;
// The flood's windows, made and destroyed over and over.
constexpr std::uint32_t kPairsAChunk = 1024;
// As much as the system lets the socket hold: a flooded client that reads
// faster than the stand-in is scheduled still finds more waiting.
constexpr int kSocketBuffer = 8 * 1024 * 1024;
// Once the test's process has grown by this much, the flooded connections
// are dropped, as a server drops a client it cannot write to: a client that
// keeps the flood's events in memory must not take the machine's.
constexpr long kMostGrowth = 1024L * 1024 * 1024;
// The most sent to one client at a time, so that the others are served too.
constexpr std::size_t kMostAtATime = 1024 * 1024;

enum eOpcode : std::uint8_t {
  CHANGE_WINDOW_ATTRIBUTES = 2,
  INTERN_ATOM = 16,
  CHANGE_PROPERTY = 18,
  GET_PROPERTY = 20,
  GET_INPUT_FOCUS = 43,
  QUERY_EXTENSION = 98,
};

// Little-endian numbers, as a client of this machine's byte order speaks.
void fPut(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::uint32_t fGet(const std::string& in, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(in[at + i]);
  return value;
}

std::size_t fPadded(std::size_t bytes) { return (bytes + 3) & ~std::size_t{3}; }

void fPad(std::string& out) { out.resize(fPadded(out.size()), '\0'); }

// Numbers of so many bytes each.
struct sField {
  std::uint32_t value;
  int bytes;
};

void fPut(std::string& out, std::initializer_list<sField> fields) {
  for (const sField& field : fields) fPut(out, field.value, field.bytes);
}

// What the server says of itself and its one screen: 1280x1024, 24 bits.
std::string fSetupReply() {
  const std::string vendor = "stand-in";
  std::string body;
  const auto vendorLength = static_cast<std::uint32_t>(vendor.size());
  // Release, resource ids' base and mask, motion buffer, vendor's length,
  // longest request, one screen and one pixmap format, byte and bit orders,
  // scanline unit and pad, keycodes.
  fPut(body, {{0, 4}, {0x00200000, 4}, {0x001fffff, 4}, {0, 4}, {vendorLength, 2}, {0xffff, 2}});
  fPut(body, {{1, 1}, {1, 1}, {0, 2}, {32, 1}, {32, 1}, {8, 1}, {255, 1}, {0, 4}});
  body += vendor;
  fPad(body);
  fPut(body, {{24, 1}, {32, 1}, {32, 1}, {0, 4}, {0, 1}});  // the pixmap format
  // The screen: root, colormap, white, black, input masks, size in pixels and
  // millimetres, colormaps, root visual, backing store, save-unders, depth,
  // and its one depth with one visual, true colour.
  fPut(body, {{kRoot, 4}, {kColormap, 4}, {0xffffff, 4}, {0, 4}, {0, 4}});
  fPut(body, {{1280, 2}, {1024, 2}, {339, 2}, {271, 2}, {1, 2}, {1, 2}});
  fPut(body, {{kVisual, 4}, {0, 2}, {24, 1}, {1, 1}});
  fPut(body, {{24, 1}, {0, 1}, {1, 2}, {0, 4}});
  fPut(body, {{kVisual, 4}, {4, 1}, {8, 1}, {256, 2}, {0xff0000, 4}, {0x00ff00, 4}, {0x0000ff, 4}, {0, 4}});
  std::string reply;
  fPut(reply, {{1, 1}, {0, 1}, {11, 2}, {0, 2}, {static_cast<std::uint32_t>(body.size() / 4), 2}});
  return reply + body;
}

// A reply: its first byte's data, its sequence number, the 24 bytes after
// the header, and what follows them.
std::string fReply(std::uint8_t data, std::uint16_t sequence, const std::string& fixed,
                   const std::string& extra = {}) {
  std::string reply;
  fPut(reply, {{1, 1}, {data, 1}, {sequence, 2}, {static_cast<std::uint32_t>(fPadded(extra.size()) / 4), 4}});
  std::string body = fixed;
  body.resize(24, '\0');
  reply += body + extra;
  fPad(reply);
  return reply;
}

// The bytes of memory the process holds.
long fResident() {
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

std::string fWindowEvent(std::uint8_t kind, std::uint16_t sequence, std::uint32_t window) {
  std::string event;
  // The parent (made), or the window told (destroyed), then the window.
  fPut(event, {{kind, 1}, {0, 1}, {sequence, 2}, {kRoot, 4}, {window, 4}});
  event.resize(32, '\0');  // place, border, override-redirect: none
  if (kind == 16) {
    event[16] = 1;  // 1x1
    event[18] = 1;
  }
  return event;
}

}  // namespace

struct EndlessFloodScreen::sClient {
  int fd = -1;
  bool setUp = false;
  std::string in;
  std::string out;
  std::uint16_t sequence = 0;
  bool watching = false;
  bool flooded = false;
  // The sequence number the flood's events carry: that of the last request
  // taken before the flood began.
  std::uint16_t stamp = 0;
  std::string held;  // answers behind the flood
  // The flood's events, sent over and over from `chunkAt`.
  std::string chunk;
  std::size_t chunkAt = 0;
};

EndlessFloodScreen::EndlessFloodScreen(const std::string& boxTitle) : mBoxTitle(boxTitle) {
  if (pipe2(mWake, O_CLOEXEC | O_NONBLOCK) != 0) {
    mProblem = "no pipe";
    return;
  }
  // A display number nobody uses, on a socket of the abstract namespace,
  // which clients on Linux try first.
  for (int number = 600; number < 1000 && mDisplayNumber < 0; ++number) {
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(listener, 8) == 0) {
      mListener = listener;
      mDisplayNumber = number;
    } else {
      close(listener);
    }
  }
  if (mDisplayNumber < 0) {
    mProblem = "no free display for the stand-in server";
    return;
  }
  mResidentAtStart = fResident();
  mServer = std::thread([this] { fServe(); });
}

EndlessFloodScreen::~EndlessFloodScreen() {
  if (mServer.joinable()) {
    mStopping.store(true);
    fWake();
    mServer.join();
  }
  for (const int fd : {mListener, mWake[0], mWake[1]})
    if (fd >= 0) close(fd);
}

void EndlessFloodScreen::fStopFlooding() {
  mFlooding.store(false);
  fWake();
}

void EndlessFloodScreen::fWake() {
  const char wake = 1;
  [[maybe_unused]] const ssize_t written = write(mWake[1], &wake, 1);
}

std::string EndlessFloodScreen::fBoxClass() {
  const std::lock_guard<std::mutex> lock(mGuard);
  return mBoxClass;
}

void EndlessFloodScreen::fServe() {
  std::vector<sClient> clients;
  for (;;) {
    std::vector<pollfd> watched = {{mWake[0], POLLIN, 0}, {mListener, POLLIN, 0}};
    for (const sClient& client : clients) {
      const bool toSend = !client.out.empty() || !client.chunk.empty();
      watched.push_back({client.fd, static_cast<short>(POLLIN | (toSend ? POLLOUT : 0)), 0});
    }
    if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) break;
    if (watched[0].revents != 0) {
      char woken[64];
      [[maybe_unused]] const ssize_t taken = read(mWake[0], woken, sizeof woken);
      if (mStopping.load()) break;
    }
    if (watched[1].revents != 0) {
      sClient client;
      client.fd = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (client.fd >= 0) {
        if (setsockopt(client.fd, SOL_SOCKET, SO_SNDBUFFORCE, &kSocketBuffer, sizeof kSocketBuffer) != 0)
          setsockopt(client.fd, SOL_SOCKET, SO_SNDBUF, &kSocketBuffer, sizeof kSocketBuffer);
        clients.push_back(client);
        mConnections.fetch_add(1);
      }
    }
    for (std::size_t i = 0; i + 2 < watched.size(); ++i) {
      if (fServeClient(clients[i], watched[i + 2].revents)) continue;
      close(clients[i].fd);
      clients[i].fd = -1;
      mConnections.fetch_sub(1);
    }
    if (fResident() > mResidentAtStart + kMostGrowth) {
      for (sClient& client : clients) {
        if (!client.flooded || client.fd < 0) continue;
        close(client.fd);
        client.fd = -1;
        mConnections.fetch_sub(1);
      }
    }
    std::erase_if(clients, [](const sClient& client) { return client.fd < 0; });
  }
  for (const sClient& client : clients) close(client.fd);
}

// False once the client is gone.
bool EndlessFloodScreen::fServeClient(sClient& client, short ready) {
  if (!client.chunk.empty() && !mFlooding.load()) fEndFlood(client);
  if ((ready & (POLLIN | POLLHUP | POLLERR)) != 0) {
    char bytes[65536];
    const ssize_t got = read(client.fd, bytes, sizeof bytes);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return false;
    if (got > 0) client.in.append(bytes, static_cast<std::size_t>(got));
    if (!client.setUp && !fSetUp(client)) return true;
    while (client.setUp && client.in.size() >= 4) {
      const std::size_t length = fGet(client.in, 2, 2) * 4u;
      if (length == 0) return false;  // a big request: not spoken here
      if (client.in.size() < length) break;
      ++client.sequence;
      fAnswer(client, static_cast<std::uint8_t>(client.in[0]), client.in.substr(0, length));
      client.in.erase(0, length);
    }
  }
  return fSend(client);
}

// False until the whole setup request has come. Only a client of this
// machine's byte order (little-endian) is served; its authorisation is not
// looked at.
bool EndlessFloodScreen::fSetUp(sClient& client) {
  if (client.in.size() < 12) return false;
  const std::size_t length = 12 + fPadded(fGet(client.in, 6, 2)) + fPadded(fGet(client.in, 8, 2));
  if (client.in.size() < length) return false;
  client.in.erase(0, length);
  client.out += fSetupReply();
  client.setUp = true;
  return true;
}

void EndlessFloodScreen::fAnswer(sClient& client, std::uint8_t opcode, const std::string& request) {
  std::string answer;
  if (opcode == CHANGE_WINDOW_ATTRIBUTES && request.size() >= 16 && fGet(request, 4, 4) == kRoot) {
    const std::uint32_t mask = fGet(request, 8, 4);
    if ((mask & kEventMaskBit) != 0) {
      const int before = __builtin_popcount(mask & (kEventMaskBit - 1));
      const std::size_t at = 12 + 4 * static_cast<std::size_t>(before);
      client.watching = at + 4 <= request.size() && (fGet(request, at, 4) & kSubstructureNotify) != 0;
    }
  } else if (opcode == INTERN_ATOM) {
    std::string fixed;
    fPut(fixed, fAtom(request.substr(8, fGet(request, 4, 2))), 4);
    answer = fReply(0, client.sequence, fixed);
  } else if (opcode == GET_PROPERTY) {
    const bool title =
        !mBoxTitle.empty() && fGet(request, 4, 4) == kBox && fGet(request, 8, 4) == fAtom("_NET_WM_NAME");
    std::string fixed;
    fPut(fixed, title ? fAtom("UTF8_STRING") : 0, 4);
    fPut(fixed, 0, 4);  // bytes after
    fPut(fixed, title ? static_cast<std::uint32_t>(mBoxTitle.size()) : 0, 4);
    answer = fReply(title ? 8 : 0, client.sequence, fixed, title ? mBoxTitle : std::string());
  } else if (opcode == GET_INPUT_FOCUS || opcode == QUERY_EXTENSION) {
    answer = fReply(0, client.sequence, {});  // no focus; no such extension
  } else if (opcode == CHANGE_PROPERTY && fGet(request, 4, 4) == kBox && fGet(request, 8, 4) == kWmClass) {
    const std::lock_guard<std::mutex> lock(mGuard);
    mBoxClass = request.substr(24, fGet(request, 20, 4));
  }
  if (!client.chunk.empty()) {
    client.held += answer;
    return;
  }
  client.out += answer;
  if (client.flooded) return;
  client.stamp = client.sequence;
  // A watcher is flooded from the first answer it gets after it began to watch.
  if (client.watching && !answer.empty()) fBeginFlood(client);
}

// The same windows made and destroyed over and over: their events are made
// once, and sent as fast as the socket takes them.
void EndlessFloodScreen::fBeginFlood(sClient& client) {
  client.flooded = true;
  if (!mBoxTitle.empty()) client.out += fWindowEvent(16, client.stamp, kBox);
  for (std::uint32_t window = kFirstFloodWindow; window < kFirstFloodWindow + kPairsAChunk; ++window) {
    client.chunk += fWindowEvent(16, client.stamp, window);
    client.chunk += fWindowEvent(17, client.stamp, window);
  }
}

// The event the flood was in the middle of goes out whole, then the answers
// held behind it.
void EndlessFloodScreen::fEndFlood(sClient& client) {
  if (client.chunkAt % 32 != 0) client.out += client.chunk.substr(client.chunkAt, 32 - client.chunkAt % 32);
  client.out += client.held;
  client.held.clear();
  client.chunk.clear();
}

// False once the client is gone.
bool EndlessFloodScreen::fSend(sClient& client) {
  for (std::size_t sentNow = 0; sentNow < kMostAtATime;) {
    const bool answers = !client.out.empty();
    if (!answers && client.chunk.empty()) return true;
    const std::string& from = answers ? client.out : client.chunk;
    const std::size_t at = answers ? 0 : client.chunkAt;
    const ssize_t sent = send(client.fd, from.data() + at, from.size() - at, MSG_NOSIGNAL);
    if (sent < 0) return errno == EAGAIN || errno == EINTR;
    const auto bytes = static_cast<std::size_t>(sent);
    sentNow += bytes;
    if (answers) {
      client.out.erase(0, bytes);
    } else {
      client.chunkAt = (client.chunkAt + bytes) % client.chunk.size();
    }
  }
  return true;
}

std::uint32_t EndlessFloodScreen::fAtom(const std::string& name) {
  if (name == "WM_CLASS") return kWmClass;
  if (name == "STRING") return 31;
  if (name == "CARDINAL") return 6;
  const auto [at, added] = mAtoms.emplace(name, static_cast<std::uint32_t>(300 + mAtoms.size()));
  return at->second;
}
