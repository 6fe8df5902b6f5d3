#pragma once

#include <string>

#include "framework/gTrophyValue.h"

namespace MRV_GF {

// One value the game reports to a trophy check; the game leaves the name empty.
// Built by the caller and copied into the check.
struct gTrophyEvent {
  std::string name;
  gTrophyValue value;
};

}  // namespace MRV_GF
