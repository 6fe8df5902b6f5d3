#pragma once

#include <string>

namespace MRV {

// A delayed notification to the player, as mobile platforms deliver them. The
// game fills one for its heart refill; the desktop has nobody to hand it to.
struct MS_LOCAL_NOTIFICATION {
  double delaySeconds = 0.0;
  int count = 0;
  std::wstring message;

  const std::wstring& fGetMessage() const { return message; }
};

}  // namespace MRV
