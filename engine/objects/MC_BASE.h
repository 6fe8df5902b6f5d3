#pragma once

#include <cstdint>
#include <string>

namespace MRV {

// Message codes understood by objects driven through MC_BASE::fMessage.
constexpr int MSG_UPDATE = 1;
constexpr int MSG_DRAW = 2;
constexpr int MSG_SET_POSITION = 12;
constexpr int MSG_GET_WIDTH = 23;
constexpr int MSG_GET_HEIGHT = 24;
constexpr int MSG_SET_HOT_SPOT = 25;
constexpr int MSG_SET_PARENT = 32;
constexpr int MSG_SET_DELEGATE = 38;
constexpr int MSG_FINISH = 45;
constexpr int MSG_POINTER_DOWN = 47;
constexpr int MSG_POINTER_UP = 48;
constexpr int MSG_POINTER_MOVE = 49;
constexpr int MSG_LOAD_RESOURCES = 50;
constexpr int MSG_UNLOAD_RESOURCES = 51;
constexpr int MSG_SET_STATE = 52;
constexpr int MSG_REFRESH = 56;
// A press the object holds lost its release: it ends without acting.
constexpr int MSG_CANCEL_PRESS = 57;

// The default id: the bytes 'n', 'o', 'i', 'd' in memory order, read as one
// little-endian 32-bit value.
constexpr std::uint32_t OBJECT_ID_DEFAULT = 0x64696f6eu;

// Base of every object driven by integer messages rather than typed calls:
// animators, page items and list items. An object belongs to the object list
// it was added to (MC_BASE_LIST), which deletes it through the virtual
// destructor.
class MC_BASE {
 public:
  MC_BASE() = default;
  virtual ~MC_BASE() = default;

  MC_BASE(const MC_BASE&) = delete;
  MC_BASE& operator=(const MC_BASE&) = delete;

  // Handles one message; the meaning of a, b, c and param depends on code.
  // -113 means "finished" and -109 "stop the current pass".
  virtual int fMessage(int code, int a, int b, int c, void* param) = 0;

  std::string mName = "nonamed";
  std::string mLastName = "nolastname";
  std::uint32_t mId = OBJECT_ID_DEFAULT;
  float mSortKey = 0.0f;
  int mListTag = 0;
  std::uint8_t mUpdateLayer = 1;
  std::uint8_t mDrawLayer = 1;
};

}  // namespace MRV
