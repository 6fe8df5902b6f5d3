#include "framework/G_GAMEPLAY.h"

namespace MRV_GF {

// Defined here so the interface's type information lives in the framework.
G_GAMEPLAY::~G_GAMEPLAY() = default;

}  // namespace MRV_GF
